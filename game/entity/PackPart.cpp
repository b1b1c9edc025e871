/*
 * Keeps the player's goods in two containers and moves their stacks to and from the goods region
 * of the save record. The container type is both the slot index here and the type byte of an
 * entry, so loading can route a stack straight to its container. Create has to run before a load,
 * because entries for a missing container are skipped.
 */
#include "game/entity/PackPart.h"

#include "game/entity/Container.h"
#include "game/entity/DBContext.h"
#include "game/entity/GoodPack.h"

namespace {
constexpr int kGoodsEnd = dbcontext::GOODS_OFFSET + dbcontext::GOODS_COUNT * dbcontext::GOODS_ENTRY_SIZE;
}

CPackPart::~CPackPart() {
    for (CContainer*& container : m_pContainers) {
        if (container) container->Release();
        container = nullptr;
    }
}

int CPackPart::Create(ISL_Object* pOwner, void*, int) {
    m_pOwner = pOwner;
    for (int i = 0; i < kContainers; ++i) {
        if (!m_pContainers[i]) m_pContainers[i] = new CContainer();
        m_pContainers[i]->Create(static_cast<eContainerType>(i));
    }
    return 1;
}

IContainer* CPackPart::GetContainer(eContainerType type) {
    int index = static_cast<int>(type);
    if (index < 0 || index >= kContainers) return nullptr;
    return m_pContainers[index];
}

int CPackPart::ExportDBContext(char* pRecord, int nLen) {
    if (!pRecord || nLen < kGoodsEnd) return 0;
    // The entry number runs on across both containers without a gap: with 3 stacks in container 0,
    // the first stack of container 1 is entry 3, at GOODS_OFFSET + 27.
    int entry = 0;
    for (CContainer* container : m_pContainers) {
        if (!container) continue;
        for (auto& goods : container->Goods()) {
            if (entry >= dbcontext::GOODS_COUNT) return 1;
            int offset = dbcontext::GOODS_OFFSET + entry * dbcontext::GOODS_ENTRY_SIZE;
            dbcontext::writeUInt8(pRecord, offset, static_cast<uint8_t>(container->GetType()));
            dbcontext::writeInt32(pRecord, offset + 1, goods.first);
            dbcontext::writeInt32(pRecord, offset + 5, goods.second->GetNum());
            ++entry;
        }
    }
    return 1;
}

int CPackPart::OnSetDBContext(const char* pRecord, int nLen) {
    if (!pRecord || nLen < kGoodsEnd) return 0;
    for (int entry = 0; entry < dbcontext::GOODS_COUNT; ++entry) {
        int offset = dbcontext::GOODS_OFFSET + entry * dbcontext::GOODS_ENTRY_SIZE;
        int type = dbcontext::readUInt8(pRecord, offset);
        int id = dbcontext::readInt32(pRecord, offset + 1);
        // An unused entry is all zero, so its type byte reads as container 0; the id of 0 is what
        // marks it empty.
        if (type >= kContainers || id == 0 || !m_pContainers[type]) continue;
        m_pContainers[type]->SetGoods(id, dbcontext::readInt32(pRecord, offset + 5));
    }
    return 1;
}
