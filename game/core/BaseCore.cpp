/*
 * Makes the game's services through one template, so each service follows the same path:
 * construct, run its Create, then store the pointer. GetBaseCore builds the core on demand and
 * keeps it in g_pBaseCore; Release clears that pointer, so a later GetBaseCore builds a new core.
 */
#include "game/core/BaseCore.h"

#include "game/core/AsynManage.h"
#include "game/core/AudioEngine.h"
#include "game/core/EventEngine.h"
#include "game/core/FrameListener.h"
#include "game/core/TimerAxis.h"
#include "game/core/TrusteeshipEngine.h"
#include "game/script/ScriptLoader.h"

namespace {
CBaseCore* g_pBaseCore = nullptr;

// Builds a service, runs its Create and hands it out only when that succeeded.
template <class TService, class TInterface>
bool MakeService(TInterface** out) {
    // Refused before anything is built, so there is nothing to free.
    if (out == nullptr) return false;
    TService* service = new TService();
    // Works for bool and int results alike: CAudioEngine returns 1, and 0 would count as failure.
    // On failure *out is left untouched, so its earlier value remains.
    if (!service->Create()) {
        service->Release();
        return false;
    }
    *out = service;
    return true;
}
}  // namespace

CBaseCore* GetBaseCore() {
    if (g_pBaseCore) return g_pBaseCore;
    g_pBaseCore = new CBaseCore();
    if (!g_pBaseCore->Create()) {
        CBaseCore* failed = g_pBaseCore;
        g_pBaseCore = nullptr;
        delete failed;
        return nullptr;
    }
    return g_pBaseCore;
}

void CBaseCore::Release() {
    // Releasing a core other than the shared one leaves the shared pointer in place.
    if (g_pBaseCore == this) g_pBaseCore = nullptr;
    delete this;
}

bool CBaseCore::Create() { return true; }

bool CBaseCore::CreateTimerAxis(ITimerAxis** out) { return MakeService<TimerAxis>(out); }
bool CBaseCore::CreateEventEngine(IEventEngine** out) { return MakeService<CEventEngine>(out); }
bool CBaseCore::CreateFrameListener(IFrameListener** out) { return MakeService<CFrameListener>(out); }
bool CBaseCore::CreateScriptLoader(IScriptLoader** out) { return MakeService<CScriptLoader>(out); }
bool CBaseCore::CreateTrusteeshipEngine(ITrusteeshipEngine** out) { return MakeService<CTrusteeshipEngine>(out); }
bool CBaseCore::CreateAsynManage(IAsynManage** out) { return MakeService<CAsynManage>(out); }
bool CBaseCore::CreateAudioEngine(IAudioEngine** out) { return MakeService<CAudioEngine>(out); }
