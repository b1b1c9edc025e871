#pragma once
// IEntitySystem: owner of the one player; hands out entity ids and keeps an
// id-to-object map (not owning). Reached through the client global.
class ISL_Object;
class ISL_Player;

class IEntitySystem {
public:
    // Releases the main player, clears the map, drops the singleton, frees itself.
    virtual void Release() = 0;
    virtual ISL_Object* GetEntity(long long id) = 0;
    virtual ISL_Player* GetMainPlayer() = 0;
    // Creates the player, loads its save and activates it; non-zero on success.
    virtual int CreateMainPlayer() = 0;
    virtual void ReleaseMainPlayer() = 0;
    virtual void Clear() = 0;
    virtual void InsertEntity(ISL_Object* object) = 0;
    virtual void RemoveEntity(ISL_Object* object) = 0;
    virtual int Create() = 0;
    virtual long long GenerateUID() = 0;

protected:
    virtual ~IEntitySystem() = default;
};

// The entity system, made on first call (the existing one afterwards); null when
// its creation fails.
IEntitySystem* CreateEntitySystem();
