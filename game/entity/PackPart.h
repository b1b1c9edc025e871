#pragma once
// CPackPart: the pack part (see IPackPart). It owns the two containers, made by
// Create and freed by Release. Its save-record region is the goods list
// (dbcontext::GOODS_OFFSET): container 0's stacks in ascending goods id, then
// container 1's, in consecutive 9-byte entries; stacks beyond the 200 entries
// are not saved. Loading sets counts without EVENT_PACK_CHANGED.
#include "game/entity/IPackPart.h"

class CContainer;

class CPackPart : public IPackPart {
public:
    CPackPart() = default;
    CPackPart(const CPackPart&) = delete;
    CPackPart& operator=(const CPackPart&) = delete;

    int Create(ISL_Object* pOwner, void* pContext, int nLen) override;
    void Release() override;
    int Active(const char* pData, int nLen) override;
    ISL_Object* GetEntity() override;
    // 0 when the record is missing or shorter than the goods region.
    int OnSetDBContext(const char* pRecord, int nLen) override;
    int ExportDBContext(char* pRecord, int nLen) override;
    int OnFirstLogin() override;
    int GetType() override;

    IContainer* GetContainer(eContainerType type) override;

private:
    ~CPackPart() override;

    static constexpr int kContainers = 2;
    ISL_Object* m_pOwner = nullptr;
    CContainer* m_pContainers[kContainers] = {nullptr, nullptr};
};
