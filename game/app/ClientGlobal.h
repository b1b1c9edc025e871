#pragma once
// CClientGlobal: the registry behind IClientGlobal. It owns every service of the
// game and the game's systems (tables, player) for the life of the process.
//
// Create builds them in a fixed order, because later services use earlier ones
// while they are made: the core services through the service core (event engine,
// frame listener, timer axis, script loader, action channels, task manager,
// audio), then the game data center (which loads every table through the script
// loader) and the entity system. The global pointer is set before Create runs, so
// the tables and systems can already reach the registry while they are made.
// Main thread only.
#include <map>
#include <string>

#include "game/app/IClientGlobal.h"

class CClientGlobal : public IClientGlobal {
public:
    CClientGlobal() = default;
    CClientGlobal(const CClientGlobal&) = delete;
    CClientGlobal& operator=(const CClientGlobal&) = delete;

    // Releases, in order: the cached INI readers, the entity system, the platform
    // system, the game data center, the audio engine, the event engine, the timer
    // axis, the frame listener, the script loader, the action channels and the task
    // manager; then frees the registry. Saves nothing.
    void Release() override;

    IScriptLoader* GetScriptLoader() override { return m_pScriptLoader; }
    IEventEngine* GetEventEngine() override { return m_pEventEngine; }
    ITimerAxis* GetTimerAxis() override { return m_pTimerAxis; }
    IFrameListener* GetFrameListener() override { return m_pFrameListener; }
    ITrusteeshipEngine* GetTrusteeshipEngine() override { return m_pTrusteeshipEngine; }
    IAsynManage* GetAsynManage() override { return m_pAsynManage; }
    IAudioEngine* GetAudioEngine() override { return m_pAudioEngine; }
    IGameDataCenter* GetGameDataCenter() override { return m_pGameDataCenter; }
    IEntitySystem* GetEntitySystem() override { return m_pEntitySystem; }
    CIniReader* GetIniConfig(std::string fileName) override;
    IPlatformSystem* GetPlatformSystem() override { return m_pPlatformSystem; }

    // Builds the services and systems in order; false at the first that fails
    // (the caller then releases the registry).
    bool Create();
    // The per-frame work, in order: frame listener, timer axis, task manager.
    void UpDate(float dt);

private:
    ~CClientGlobal() override = default;

    IScriptLoader* m_pScriptLoader = nullptr;
    IEventEngine* m_pEventEngine = nullptr;
    ITimerAxis* m_pTimerAxis = nullptr;
    IFrameListener* m_pFrameListener = nullptr;
    ITrusteeshipEngine* m_pTrusteeshipEngine = nullptr;
    IAsynManage* m_pAsynManage = nullptr;
    IGameDataCenter* m_pGameDataCenter = nullptr;
    IPlatformSystem* m_pPlatformSystem = nullptr;
    IEntitySystem* m_pEntitySystem = nullptr;
    IAudioEngine* m_pAudioEngine = nullptr;
    std::map<std::string, CIniReader*> m_mapIni;
};

// The registry, made and Create-d on first call; null (and nothing kept) when
// Create fails. Later calls return the same registry.
CClientGlobal* CreateClientGlobal();
// The registry, or null before CreateClientGlobal has succeeded.
CClientGlobal* GetClientGlobal();
// Releases the registry and clears the global pointer, so that a test or a tool
// can build a fresh one; the running game never calls it.
void DestroyClientGlobal();
