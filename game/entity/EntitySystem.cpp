/*
 * Manages the lifetime of the single entity system and its main player. Pointers are cleared
 * before the object behind them is released, so calls coming back in during a release neither find
 * it nor release it twice.
 */
#include "game/entity/EntitySystem.h"

#include "game/entity/Player.h"

namespace {
CEntitySystem* g_pEntitySystem = nullptr;
}  // namespace

IEntitySystem* CreateEntitySystem() {
    if (g_pEntitySystem) return g_pEntitySystem;
    auto* system = new CEntitySystem();
    // Published before Create runs, so Instance already works inside it; a failure takes the
    // pointer back.
    g_pEntitySystem = system;
    if (!system->Create()) {
        g_pEntitySystem = nullptr;
        delete system;
        return nullptr;
    }
    return system;
}

CEntitySystem* CEntitySystem::Instance() { return g_pEntitySystem; }

void CEntitySystem::Release() {
    // The singleton pointer is dropped only after both steps, so objects being released can still
    // reach the system through Instance.
    ReleaseMainPlayer();
    Clear();
    if (g_pEntitySystem == this) g_pEntitySystem = nullptr;
    delete this;
}

ISL_Object* CEntitySystem::GetEntity(long long id) {
    auto found = m_mapEntity.find(id);
    return found == m_mapEntity.end() ? nullptr : found->second;
}

int CEntitySystem::CreateMainPlayer() {
    ReleaseMainPlayer();
    auto* player = new CPlayer();
    if (!player->Create(nullptr, 0)) {
        player->Release();
        return 0;
    }
    if (!player->Load("PLAYERDB")) {
        player->Release();
        return 0;
    }
    // Set only once the load has succeeded, but before Active, so GetMainPlayer already returns
    // the player during activation.
    m_pMainPlayer = player;
    const int result = player->Active(nullptr, 0);
    if (!result) ReleaseMainPlayer();
    return result;
}

void CEntitySystem::ReleaseMainPlayer() {
    if (!m_pMainPlayer) return;
    ISL_Player* player = m_pMainPlayer;
    m_pMainPlayer = nullptr;
    player->Release();
}

void CEntitySystem::Clear() {
    // Each Release calls RemoveEntity; the entry is already gone by then.
    while (!m_mapEntity.empty()) {
        // Starts from begin() each round, as a Release may erase other entries and invalidate a
        // kept iterator.
        auto first = m_mapEntity.begin();
        ISL_Object* object = first->second;
        m_mapEntity.erase(first);
        if (object == m_pMainPlayer) m_pMainPlayer = nullptr;
        if (object) object->Release();
    }
}

void CEntitySystem::InsertEntity(ISL_Object* object) {
    if (object) m_mapEntity[object->GetUID()] = object;
}

void CEntitySystem::RemoveEntity(ISL_Object* object) {
    if (!object) return;
    auto found = m_mapEntity.find(object->GetUID());
    // Only the object's own entry: another object inserted under the same id stays.
    if (found != m_mapEntity.end() && found->second == object) m_mapEntity.erase(found);
}

// Incremented before use, so the first id is 1 and 0 is not handed out.
long long CEntitySystem::GenerateUID() { return static_cast<long long>(++m_uIdCounter); }
