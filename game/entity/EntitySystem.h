#pragma once
// CEntitySystem: the one entity system of the game. It owns the main player,
// hands out 64-bit entity ids (1, 2, 3, ...) and keeps a map from id to object,
// which does not own its entries: an object leaves it in its own Release.
//
// CreateEntitySystem() makes the singleton (the client global keeps it);
// Instance() only reports it. Release releases the main player, then every
// object still in the map, then drops the singleton. Objects call
// InsertEntity / RemoveEntity from their Create / Release, so those two may be
// reached from inside CreateMainPlayer, Clear and Release. Main thread only.
#include <cstdint>
#include <map>

#include "game/entity/IEntitySystem.h"

class CEntitySystem : public IEntitySystem {
public:
    void Release() override;
    ISL_Object* GetEntity(long long id) override;
    ISL_Player* GetMainPlayer() override { return m_pMainPlayer; }
    // Builds the player (parts, id), loads its save record and activates it. A
    // main player made earlier is released first, so its subscriptions and
    // timers never run twice. 0 (and no main player) when any step fails.
    int CreateMainPlayer() override;
    void ReleaseMainPlayer() override;
    // Removes every object from the map and releases it (the main player too,
    // when it is there).
    void Clear() override;
    void InsertEntity(ISL_Object* object) override;
    void RemoveEntity(ISL_Object* object) override;
    int Create() override { return 1; }
    long long GenerateUID() override;

    // The singleton, or null when none has been made; never creates one.
    static CEntitySystem* Instance();

private:
    friend IEntitySystem* CreateEntitySystem();
    CEntitySystem() = default;
    ~CEntitySystem() override = default;

    std::map<long long, ISL_Object*> m_mapEntity;
    ISL_Player* m_pMainPlayer = nullptr;
    uint64_t m_uIdCounter = 0;
};
