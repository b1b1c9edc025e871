#pragma once
// CClientGlobal: the registry behind IClientGlobal. It owns every service of the
// game and the game's systems (tables, player) for the life of the process.
//
// Create builds them in a fixed order, because later services use earlier ones
// while they are made: the core services through the service core (event engine,
// frame listener, timer axis, script loader, action channels, task manager,
// audio), then the game data center (which loads every table through the script
// loader), the platform system (payments, ads, social) and the entity system.
// The global pointer is set before Create runs, so the tables and systems can
// already reach the registry while they are made.
// Then it schedules its own update with the engine (key "UpDataKey", every
// 0.016 s), seeds the game's random generator, listens to key releases, builds
// the game scene (which creates the main player and the layouts) and fires
// EVENT_CLIENT_CREATED and EVENT_PLAYER_LOGIN, in that order, so everything that
// listens to the login already exists when it is fired.
//
// It is an engine Ref only because it is the target of its scheduled update;
// Release frees it whatever its count. Main thread only. The key handler fires an
// event and may show the quit dialog; nothing else here calls back.
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "game/app/IClientGlobal.h"
#include "game/app/SaveFailureNotice.h"

namespace engine {
class EventListenerKeyboard;
}

class CClientGlobal : public IClientGlobal, public engine::Ref {
public:
    // bStartGame false: the registry of the tools (CreateClientGlobalForTools).
    explicit CClientGlobal(bool bStartGame = true) : m_bStartGame(bStartGame) {}
    CClientGlobal(const CClientGlobal&) = delete;
    CClientGlobal& operator=(const CClientGlobal&) = delete;

    // Releases, in order: the scheduled update, the key listener, the cached INI
    // readers, the entity system, the platform system, the game data center, the
    // audio engine, the event engine, the timer axis, the frame listener, the
    // script loader, the action channels and the task manager; then frees the
    // registry. Saves nothing.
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

    // Builds the services and systems in order, then starts the game (see above);
    // false at the first step that fails (the caller then releases the registry).
    bool Create();
    // The per-frame work, in order: frame listener, timer axis, task manager.
    void UpDate(float dt);
    // Seeds lrand48 with the engine clock's seconds (or a repeatable run's fixed
    // seed, see CMathUtil::SeedRandom) and registers the key listener: every key release fires EVENT_KEY_RELEASED with the 4-byte key code, and the
    // back key (code 6) then opens "UI_Com_Tips" in its quit mode.
    void InitHelper();
    // Makes the game scene and runs it (replacing the running scene); when its
    // initialisation fails the scene is dropped and the current one stays.
    static void CreateGameScene();

private:
    ~CClientGlobal() override = default;
    void OnKeyReleased(int keyCode);

    engine::EventListenerKeyboard* m_pKeyboardListener = nullptr;  // retained
    // False for a registry made for the tools: services and systems only.
    bool m_bStartGame = true;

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
    // The player's word of a failed save, from the game's start to its release.
    CSaveFailureNotice m_saveNotice;
};

// The registry, made and Create-d on first call; null (and nothing kept) when
// Create fails. Later calls return the same registry.
CClientGlobal* CreateClientGlobal();
// The services and systems of the registry without the start of the game: no
// scheduled update, key listener, random seed, game scene (so no main player)
// or login events. For the data tools and for tests of the systems themselves,
// which read the tables and make the player themselves. The same singleton:
// an existing registry is returned as it is.
CClientGlobal* CreateClientGlobalForTools();
// Releases the registry and clears the global pointer, so that a test or a tool
// can build a fresh one; the running game never calls it.
void DestroyClientGlobal();
