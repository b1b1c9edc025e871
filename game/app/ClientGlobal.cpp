#include "game/app/ClientGlobal.h"

#include "game/core/BaseCore.h"
#include "game/core/IAsynManage.h"
#include "game/core/IAudioEngine.h"
#include "game/core/IEventEngine.h"
#include "game/core/IFrameListener.h"
#include "game/core/ITimerAxis.h"
#include "game/core/ITrusteeshipEngine.h"
#include "game/data/IGameDataCenter.h"
#include "game/entity/IEntitySystem.h"
#include "game/script/BasicPath.h"
#include "game/script/IScriptLoader.h"
#include "game/script/IniReader.h"

namespace {
CClientGlobal* g_pClientGlobal = nullptr;

template <typename T>
void releaseService(T*& service) {
    if (service) service->Release();
    service = nullptr;
}
}  // namespace

bool CClientGlobal::Create() {
    CBaseCore* core = GetBaseCore();
    if (!core) return false;
    if (!core->CreateEventEngine(&m_pEventEngine)) return false;
    if (!core->CreateFrameListener(&m_pFrameListener)) return false;
    if (!core->CreateTimerAxis(&m_pTimerAxis)) return false;
    if (!core->CreateScriptLoader(&m_pScriptLoader)) return false;
    if (!core->CreateTrusteeshipEngine(&m_pTrusteeshipEngine)) return false;
    if (!core->CreateAsynManage(&m_pAsynManage)) return false;
    if (!core->CreateAudioEngine(&m_pAudioEngine)) return false;

    m_pGameDataCenter = CreateGameDataCenter();
    if (!m_pGameDataCenter) return false;
    m_pEntitySystem = CreateEntitySystem();
    if (!m_pEntitySystem) return false;

    for (auto& entry : m_mapIni) delete entry.second;
    m_mapIni.clear();
    return true;
}

void CClientGlobal::UpDate(float dt) {
    if (m_pFrameListener) m_pFrameListener->OnFrame(dt);
    if (m_pTimerAxis) m_pTimerAxis->CheckTimer();
    if (m_pAsynManage) m_pAsynManage->OnEngineCallBack();
}

CIniReader* CClientGlobal::GetIniConfig(std::string fileName) {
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
    for (auto& entry : m_mapIni) delete entry.second;
    m_mapIni.clear();
    releaseService(m_pEntitySystem);
    // The platform system joins the registry with the payment engine.
    m_pPlatformSystem = nullptr;
    releaseService(m_pGameDataCenter);
    releaseService(m_pAudioEngine);
    releaseService(m_pEventEngine);
    releaseService(m_pTimerAxis);
    releaseService(m_pFrameListener);
    releaseService(m_pScriptLoader);
    releaseService(m_pTrusteeshipEngine);
    releaseService(m_pAsynManage);
    delete this;
}

CClientGlobal* CreateClientGlobal() {
    if (g_pClientGlobal) return g_pClientGlobal;
    g_pClientGlobal = new CClientGlobal();
    if (!g_pClientGlobal->Create()) {
        CClientGlobal* failed = g_pClientGlobal;
        g_pClientGlobal = nullptr;
        failed->Release();
        return nullptr;
    }
    return g_pClientGlobal;
}

CClientGlobal* GetClientGlobal() { return g_pClientGlobal; }

void DestroyClientGlobal() {
    // The systems still reach the registry while they are released (to unsubscribe
    // and stop their timers), so the pointer is cleared only afterwards.
    if (g_pClientGlobal) g_pClientGlobal->Release();
    g_pClientGlobal = nullptr;
}
