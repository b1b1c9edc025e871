#pragma once
// The service core: the factory of the core services the client global owns. Each
// Create... builds a new service, calls its Create and, on success, hands it out
// through the out-parameter (the caller owns it and frees it with its Release); on
// failure the half-made service is released, false is returned and *out is left
// unchanged.
class ITimerAxis;
class IEventEngine;
class IFrameListener;
class IScriptLoader;
class ITrusteeshipEngine;
class IAsynManage;
class IAudioEngine;

class IBaseCore {
public:
    // Clears the singleton and frees the core.
    virtual void Release() = 0;
    virtual bool Create() = 0;
    virtual bool CreateTimerAxis(ITimerAxis** out) = 0;
    virtual bool CreateEventEngine(IEventEngine** out) = 0;
    virtual bool CreateFrameListener(IFrameListener** out) = 0;
    virtual bool CreateScriptLoader(IScriptLoader** out) = 0;
    virtual bool CreateTrusteeshipEngine(ITrusteeshipEngine** out) = 0;
    virtual bool CreateAsynManage(IAsynManage** out) = 0;
    virtual bool CreateAudioEngine(IAudioEngine** out) = 0;
    virtual ~IBaseCore() = default;
};
