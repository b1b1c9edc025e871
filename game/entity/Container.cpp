/*
 * Keeps one stack per goods id in a map and turns count changes into pack events. AddGoods and
 * RemoveGoods read the count before and after the change, then hand both to FireChanged as their
 * last step, so a subscriber sees the finished state. SetGoods, CreateGoods and FreeAll change the
 * map silently. A pointer from GetGoods or CreateGoods dies once its stack is removed, replaced or
 * freed.
 */
#include "game/entity/Container.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "game/app/IClientGlobal.h"
#include "game/core/IEventEngine.h"
#include "game/entity/DBContext.h"
#include "game/entity/GoodPack.h"

CContainer::~CContainer() { FreeAll(); }

eContainerType CContainer::GetType() { return m_eType; }

int CContainer::Create(eContainerType type) {
    m_eType = type;
    FreeAll();
    return 1;
}

void CContainer::Release() { delete this; }

void CContainer::FreeAll() {
    for (auto& entry : m_mapGoods) entry.second->Release();
    m_mapGoods.clear();
}

CGoodPack* CContainer::CreateGoods(int nID) {
    auto* pack = new CGoodPack();
    pack->Create(nID);
    auto found = m_mapGoods.find(nID);
    if (found != m_mapGoods.end()) {
        // The old stack is freed here, so pointers to it taken earlier must not be used again.
        found->second->Release();
        found->second = pack;
    } else {
        m_mapGoods[nID] = pack;
    }
    return pack;
}

CGoodPack* CContainer::GetGoods(int nID) {
    auto found = m_mapGoods.find(nID);
    return found == m_mapGoods.end() ? nullptr : found->second;
}

int CContainer::AddGoods(int nID, int nCount) {
    if (nCount == 0) return 0;
    CGoodPack* pack = GetGoods(nID);
    if (!pack) pack = CreateGoods(nID);
    int nOld = pack->GetNum();
    pack->AddNum(nCount);
    // Nothing touches pack after this call, because a subscriber may remove the stack. A first add
    // of 50 reports 0 and 50.
    FireChanged(nID, nOld, pack->GetNum());
    return 1;
}

int CContainer::RemoveGoods(int nID, int nCount) {
    if (nCount <= 0) return 0;
    auto found = m_mapGoods.find(nID);
    if (found == m_mapGoods.end()) return 0;
    CGoodPack* pack = found->second;
    int nOld = pack->GetNum();
    // nCount is positive here, so negating it cannot overflow. Taking 8 from a stack of 5 clamps
    // to 0, and the event then reports 5 and 0, not the 8 asked for.
    pack->AddNum(-nCount);
    int nNew = pack->GetNum();
    // The stack is gone before subscribers hear of it, so they read the new state.
    if (nNew == 0) {
        pack->Release();
        m_mapGoods.erase(found);
    }
    FireChanged(nID, nOld, nNew);
    return 1;
}

int CContainer::SetGoods(int nID, int nCount) {
    if (nCount == 0) return 0;
    // A negative count is refused before a stack is made, so a bad count from a
    // save record leaves no empty stack behind.
    if (nCount < 0) return 0;
    CGoodPack* pack = GetGoods(nID);
    if (!pack) pack = CreateGoods(nID);
    return pack->SetNum(nCount);
}

int CContainer::GetGoodsNum(int nID) {
    CGoodPack* pack = GetGoods(nID);
    return pack ? pack->GetNum() : 0;
}

int CContainer::GetAllGoodsNum() {
    // Summed in 64 bits, since two stacks can already exceed an int: 2147483647 + 1 is held
    // exactly, then returned as 2147483647.
    int64_t sum = 0;
    for (auto& entry : m_mapGoods) sum += entry.second->GetNum();
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

int CContainer::RemoveAllGoods() {
    // Subscribers of the pack event may change the map, so the ids are taken first.
    std::vector<int> ids;
    for (auto& entry : m_mapGoods) ids.push_back(entry.first);
    for (int nID : ids) {
        if (!RemoveGoods(nID, GetGoodsNum(nID))) return 0;
    }
    return 1;
}

int CContainer::GetAllGoods(std::set<int>& ids) {
    ids.clear();
    for (auto& entry : m_mapGoods) ids.insert(entry.first);
    return static_cast<int>(ids.size());
}

void CContainer::FireChanged(int nID, int nOld, int nNew) {
    IClientGlobal* global = GetClientGlobal();
    IEventEngine* events = global ? global->GetEventEngine() : nullptr;
    if (!events) return;
    char payload[16];
    // Four little-endian int32 fields at offsets 0, 4, 8 and 12 fill the 16 bytes exactly;
    // subscribers depend on this order.
    dbcontext::writeInt32(payload, 0, static_cast<int32_t>(m_eType));
    dbcontext::writeInt32(payload, 4, nID);
    dbcontext::writeInt32(payload, 8, nOld);
    dbcontext::writeInt32(payload, 12, nNew);
    events->FireExecute(EVENT_PACK_CHANGED, SOURCE_TYPE_GAME, 0, payload, sizeof(payload));
}
