/*
 * Builds, drives and tears down the single registry through which the game reaches its services.
 * createRegistry publishes the global pointer and calls Create, which makes the services and then,
 * for the game only, starts the update, input and scene. From then on the scheduler calls UpDate
 * and the dispatcher calls OnKeyReleased, both on a bare this, so Release cuts these two ties
 * before it frees a service. Failed starts go through the same Release, which therefore copes with
 * a half-built registry.
 */
#include "game/app/ClientGlobal.h"

#include <cstdlib>

#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "game/app/GameScene.h"
#include "game/core/BaseCore.h"
#include "game/core/IAsynManage.h"
#include "game/core/IAudioEngine.h"
#include "game/core/IEventEngine.h"
#include "game/core/IFrameListener.h"
#include "game/core/ITimerAxis.h"
#include "game/core/ITrusteeshipEngine.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/TableRules.h"
#include "game/entity/IEntitySystem.h"
#include "game/platform/IPlatformSystem.h"
#include "game/script/BasicPath.h"
#include "game/script/IScriptLoader.h"
#include "game/script/IniReader.h"
#include "game/script/MathUtil.h"
#include "game/ui/TipsInfo.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace {
CClientGlobal* g_pClientGlobal = nullptr;

const char* const kUpdateKey = "UpDataKey";
// Just under the 1/60 s (about 0.0167 s) frame interval that CAppDelegate sets.
constexpr float kUpdateInterval = 0.016f;
constexpr int kBackKeyCode = static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK);

template <typename T>
void releaseService(T*& service) {
    // Null is skipped, so services that a failed Create never reached do no harm. The pointer is
    // cleared only after Release returns: a service can still be found while it is being released,
    // and those released later read null for it.
    if (service) service->Release();
    service = nullptr;
}
}  // namespace

bool CClientGlobal::Create() {
    // Each step names what it makes, so a failed start says which one failed.
    auto failed = [](const char* step) {
        engine::logf(engine::LogLevel::Error, "the game's registry could not create its %s", step);
        return false;
    };
    // A failing step returns at once and leaves the earlier services in their members; the
    // caller's Release frees them.
    CBaseCore* core = GetBaseCore();
    if (!core) return failed("service core");
    if (!core->CreateEventEngine(&m_pEventEngine)) return failed("event engine");
    if (!core->CreateFrameListener(&m_pFrameListener)) return failed("frame listener");
    if (!core->CreateTimerAxis(&m_pTimerAxis)) return failed("timer axis");
    if (!core->CreateScriptLoader(&m_pScriptLoader)) return failed("script loader");
    if (!core->CreateTrusteeshipEngine(&m_pTrusteeshipEngine)) return failed("action channels");
    if (!core->CreateAsynManage(&m_pAsynManage)) return failed("task manager");
    if (!core->CreateAudioEngine(&m_pAudioEngine)) return failed("audio engine");

    m_pGameDataCenter = CreateGameDataCenter();
    if (!m_pGameDataCenter) return failed("game data center");
    m_pPlatformSystem = CreatePlatformSystem();
    if (!m_pPlatformSystem) return failed("platform system");
    m_pEntitySystem = CreateEntitySystem();
    if (!m_pEntitySystem) return failed("entity system");

    // Readers cached while the systems were made are dropped, so pointers to them end here and the
    // next GetIniConfig reads the file again.
    for (auto& entry : m_mapIni) delete entry.second;
    m_mapIni.clear();
    if (!m_bStartGame) return true;

    // A table or config.ini that is missing, empty or malformed still starts the
    // game (its loader falls back to nothing or to a default), so the start says
    // what is wrong, one line per problem, as `wordlink tables check` finds it.
    // The level rules are left to that tool: they read every level's board layout.
    for (const tablerules::TableProblem& problem : tablerules::checkTables(*m_pGameDataCenter))
        engine::logMessage(engine::LogLevel::Warning, tablerules::describe(problem));

    engine::Director::getInstance().getScheduler().schedule([this](float dt) { UpDate(dt); }, this,
                                                             kUpdateInterval, false, kUpdateKey);
    // Seeding comes before the scene is made, so random draws made during its creation already use
    // the new seed.
    InitHelper();
    m_saveNotice.Start(m_pEventEngine);
    CreateGameScene();
    // Waits until after CreateGameScene, because the scene builds the layouts.
    m_saveNotice.ShowPending();
    m_pEventEngine->FireExecute(EVENT_CLIENT_CREATED, SOURCE_TYPE_SYSTEM, 0, nullptr, 0);
    m_pEventEngine->FireExecute(EVENT_PLAYER_LOGIN, SOURCE_TYPE_SYSTEM, 0, nullptr, 0);
    return true;
}

void CClientGlobal::InitHelper() {
    // The one seed of every random draw of the game (lrand48 and drand48 share it).
    engine::WallTime now;
    // If the clock gives no time, the generator is left as it was.
    if (engine::Clock::current().now(now)) CMathUtil::SeedRandom(static_cast<long>(now.seconds));

    if (m_pKeyboardListener) return;
    m_pKeyboardListener = engine::EventListenerKeyboard::create();
    // The member is a raw pointer, so it needs its own reference; Release gives it back.
    m_pKeyboardListener->retain();
    m_pKeyboardListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        OnKeyReleased(static_cast<int>(code));
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(m_pKeyboardListener, 1);
}

void CClientGlobal::OnKeyReleased(int keyCode) {
    if (m_pEventEngine) {
        // The payload points at this local, so a listener that needs the code after the call must
        // copy it.
        int code = keyCode;
        m_pEventEngine->FireExecute(EVENT_KEY_RELEASED, SOURCE_TYPE_SYSTEM, 0, reinterpret_cast<char*>(&code),
                                    static_cast<int>(sizeof(code)));
    }
    if (keyCode != kBackKeyCode) return;
    CUIBase* tips = CUIMgr::getInstance()->GetWnd("UI_Com_Tips");
    if (!tips) return;
    sTipsInfo info;
    info.text = "Do you really want to quit?";
    info.buttonText = "Yes";
    info.mode = TIPS_MODE_QUIT;
    tips->Show(&info, static_cast<int>(sizeof(info)));
}

void CClientGlobal::CreateGameScene() {
    CGameScene* scene = CGameScene::create();
    if (!scene) return;
    engine::Director& director = engine::Director::getInstance();
    // A scene may be queued but not yet running, so both are checked before choosing runWithScene.
    if (director.getRunningScene() || director.getNextScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
}

void CClientGlobal::UpDate(float dt) {
    if (m_pFrameListener) m_pFrameListener->OnFrame(dt);
    if (m_pTimerAxis) m_pTimerAxis->CheckTimer();
    if (m_pAsynManage) m_pAsynManage->OnEngineCallBack();
}

CIniReader* CClientGlobal::GetIniConfig(std::string fileName) {
    // The cache key is the name as passed, before normalize, so two spellings of one path get two
    // readers. A failed read is not cached and is tried again on the next call. The registry owns
    // the reader; callers must not delete it.
    auto found = m_mapIni.find(fileName);
    if (found != m_mapIni.end()) return found->second;
    auto* reader = new CIniReader();
    basic_path<char> path(fileName.c_str());
    path.normalize();
    if (!reader->ReadFile(path)) {
        delete reader;
        return nullptr;
    }
    m_mapIni[fileName] = reader;
    return reader;
}

void CClientGlobal::Release() {
    if (engine::Director* director = engine::Director::peekInstance()) {
        // Stopped first, so UpDate cannot run on services that are already gone. The key and
        // target must match those given to schedule.
        director->getScheduler().unschedule(kUpdateKey, this);
        if (m_pKeyboardListener) director->getEventDispatcher().removeEventListener(m_pKeyboardListener);
    }
    if (m_pKeyboardListener) m_pKeyboardListener->release();
    m_pKeyboardListener = nullptr;
    for (auto& entry : m_mapIni) delete entry.second;
    m_mapIni.clear();
    // Comes before the event engine is released, since the notice was started with that engine.
    m_saveNotice.Stop();
    releaseService(m_pEntitySystem);
    releaseService(m_pPlatformSystem);
    releaseService(m_pGameDataCenter);
    releaseService(m_pAudioEngine);
    releaseService(m_pEventEngine);
    releaseService(m_pTimerAxis);
    releaseService(m_pFrameListener);
    releaseService(m_pScriptLoader);
    releaseService(m_pTrusteeshipEngine);
    releaseService(m_pAsynManage);
    // Has to be last, as no member may be touched afterwards; the registry must therefore come
    // from new.
    delete this;
}

namespace {
CClientGlobal* createRegistry(bool startGame) {
    // startGame counts only for the first registry: if the tools made one, CreateClientGlobal
    // returns it without starting the game.
    if (g_pClientGlobal) return g_pClientGlobal;
    g_pClientGlobal = new CClientGlobal(startGame);
    if (!g_pClientGlobal->Create()) {
        CClientGlobal* failed = g_pClientGlobal;
        g_pClientGlobal = nullptr;
        failed->Release();
        return nullptr;
    }
    return g_pClientGlobal;
}
}  // namespace

CClientGlobal* CreateClientGlobal() { return createRegistry(true); }

CClientGlobal* CreateClientGlobalForTools() { return createRegistry(false); }

// Already set while Create runs, so getters for later services can still give null:
// GetEntitySystem does so while the data center is being made.
IClientGlobal* GetClientGlobal() { return g_pClientGlobal; }

void DestroyClientGlobal() {
    // The systems still reach the registry while they are released (to unsubscribe
    // and stop their timers), so the pointer is cleared only afterwards.
    if (g_pClientGlobal) g_pClientGlobal->Release();
    g_pClientGlobal = nullptr;
}
