#pragma once
// IClientGlobal: the one registry of the game's services, reached with
// GetClientGlobal() below (the registry itself is CClientGlobal, ClientGlobal.h,
// which only the application's start and the tools need). Every part of the game finds the event
// engine, the tables, the player and the rest through these getters; each returns
// the stored pointer unchanged, which is null until the registry has created it.
// The registry owns every service it hands out (callers never release them);
// the getters call nothing back. Main thread only.
#include <string>

class IScriptLoader;
class IEventEngine;
class ITimerAxis;
class IFrameListener;
class ITrusteeshipEngine;
class IAsynManage;
class IAudioEngine;
class IGameDataCenter;
class IEntitySystem;
class IPlatformSystem;
class CIniReader;

class IClientGlobal {
public:
    virtual ~IClientGlobal() = default;
    // Releases every service and frees the registry (see CClientGlobal::Release).
    virtual void Release() = 0;
    virtual IScriptLoader* GetScriptLoader() = 0;
    virtual IEventEngine* GetEventEngine() = 0;
    virtual ITimerAxis* GetTimerAxis() = 0;
    virtual IFrameListener* GetFrameListener() = 0;
    virtual ITrusteeshipEngine* GetTrusteeshipEngine() = 0;
    virtual IAsynManage* GetAsynManage() = 0;
    virtual IAudioEngine* GetAudioEngine() = 0;
    virtual IGameDataCenter* GetGameDataCenter() = 0;
    virtual IEntitySystem* GetEntitySystem() = 0;
    // The reader of an INI file, read on first success and kept for the whole run;
    // null while the file cannot be read (the next call tries again).
    virtual CIniReader* GetIniConfig(std::string fileName) = 0;
    virtual IPlatformSystem* GetPlatformSystem() = 0;
};

// The registry, or null before CreateClientGlobal (ClientGlobal.h) has succeeded.
IClientGlobal* GetClientGlobal();
