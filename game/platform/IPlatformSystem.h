#pragma once
// IPlatformSystem: the game's door to the host application's store, ads,
// analytics and social network, grouping three engines (payments, ads and
// analytics, social). Reached as GetClientGlobal()->GetPlatformSystem(); the
// registry creates it between the game data center and the entity system and
// releases it between them. The engines belong to the system; callers never
// release them. Main thread only.
//
// "GetFacceBookEngine" is the system's own spelling.
class IPayEngine;
class IOssEngine;
class IFacebookEngine;

class IPlatformSystem {
public:
    // Closes the payment, ads and social engines in that order (each removes its
    // host listeners), forgets the instance and frees it.
    virtual void Release() = 0;
    virtual IPayEngine* GetPayEngine() = 0;
    virtual IOssEngine* GetOssEngine() = 0;
    virtual IFacebookEngine* GetFacceBookEngine() = 0;
    // Registers the instance, then creates the payment, ads and social engines in
    // that order (each registers its host listeners); 1.
    virtual int Create() = 0;

protected:
    virtual ~IPlatformSystem() = default;
};

// The platform system, made and created on first call (the existing one
// afterwards); null when its creation fails.
IPlatformSystem* CreatePlatformSystem();
