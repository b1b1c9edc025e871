#pragma once
// CPlatformSystem: the platform system (see IPlatformSystem), one instance made
// by CreatePlatformSystem. Holds the payment, ads and social engines by value.
#include "game/platform/FacebookEngine.h"
#include "game/platform/IPlatformSystem.h"
#include "game/platform/OssEngine.h"
#include "game/platform/PayEngine.h"

class CPlatformSystem : public IPlatformSystem {
public:
    CPlatformSystem() = default;
    CPlatformSystem(const CPlatformSystem&) = delete;
    CPlatformSystem& operator=(const CPlatformSystem&) = delete;

    void Release() override;
    IPayEngine* GetPayEngine() override { return &m_payEngine; }
    IOssEngine* GetOssEngine() override { return &m_ossEngine; }
    IFacebookEngine* GetFacceBookEngine() override { return &m_facebookEngine; }
    int Create() override;

    // The engines as their classes, for the host's answers in tests and tools.
    COssEngine& OssEngine() { return m_ossEngine; }
    CFacebookEngine& FacebookEngine() { return m_facebookEngine; }

private:
    ~CPlatformSystem() override = default;

    CPayEngine m_payEngine;
    COssEngine m_ossEngine;
    CFacebookEngine m_facebookEngine;
};
