#pragma once
// CPackPart: the pack part (see IPackPart). It owns the two containers, made by
// Create and freed by Release. Its save-record region is the goods list
// (dbcontext::GOODS_OFFSET): container 0's stacks in ascending goods id, then
// container 1's, in consecutive 9-byte entries; stacks beyond the 200 entries
// are not saved. Loading sets counts without EVENT_PACK_CHANGED.
#include "game/entity/EntityDefine.h"
#include "game/entity/IPackPart.h"
#include "game/entity/TEntityPart.h"

class CContainer;

class CPackPart : public TEntityPart<IPackPart, PART_PACK> {
public:
    int Create(ISL_Object* pOwner, void* pContext, int nLen) override;
    // 0 when the record is missing or shorter than the goods region.
    int OnSetDBContext(const char* pRecord, int nLen) override;
    int ExportDBContext(char* pRecord, int nLen) override;

    IContainer* GetContainer(eContainerType type) override;

private:
    ~CPackPart() override;

    static constexpr int kContainers = 2;
    CContainer* m_pContainers[kContainers] = {nullptr, nullptr};
};
