#pragma once
// CBaseCore: the process-wide service core (see IBaseCore), reached with GetBaseCore().
// It has no state; the services it makes belong to whoever asked for them.
#include "game/core/IBaseCore.h"

class CBaseCore : public IBaseCore {
public:
    void Release() override;
    bool Create() override;
    bool CreateTimerAxis(ITimerAxis** out) override;
    bool CreateEventEngine(IEventEngine** out) override;
    bool CreateFrameListener(IFrameListener** out) override;
    bool CreateScriptLoader(IScriptLoader** out) override;
    bool CreateTrusteeshipEngine(ITrusteeshipEngine** out) override;
    bool CreateAsynManage(IAsynManage** out) override;
    bool CreateAudioEngine(IAudioEngine** out) override;
    ~CBaseCore() override = default;
};

// The singleton, created (and Create-d) on first use; null only if that fails.
CBaseCore* GetBaseCore();
