#pragma once
// CContainer: a goods container of the pack (see IContainer). It owns its stacks
// (CGoodPack), ordered by goods id, and frees them when they reach 0 through
// RemoveGoods and when the container is released. Events go to the registry's
// event engine; with no registry or event engine nothing is fired, so the
// container also works on its own (tools, tests).
#include <map>

#include "game/entity/IContainer.h"

class CContainer : public IContainer {
public:
    CContainer() = default;
    CContainer(const CContainer&) = delete;
    CContainer& operator=(const CContainer&) = delete;

    eContainerType GetType() override;
    int AddGoods(int nID, int nCount) override;
    int RemoveGoods(int nID, int nCount) override;
    int GetGoodsNum(int nID) override;
    int GetAllGoodsNum() override;
    int RemoveAllGoods() override;
    CGoodPack* GetGoods(int nID) override;
    int GetAllGoods(std::set<int>& ids) override;
    ~CContainer() override;
    int Create(eContainerType type) override;
    void Release() override;
    int SetGoods(int nID, int nCount) override;
    CGoodPack* CreateGoods(int nID) override;

    // The stacks in ascending goods id, for the save record.
    const std::map<int, CGoodPack*>& Goods() const { return m_mapGoods; }

private:
    void FreeAll();
    void FireChanged(int nID, int nOld, int nNew);

    eContainerType m_eType = CONTAINER_MAIN;
    std::map<int, CGoodPack*> m_mapGoods;
};
