/*
 * Creates the three platform engines in a fixed order and keeps the one running system in a
 * file-level pointer.
 */
#include "game/platform/PlatformSystem.h"

namespace {
CPlatformSystem* g_pPlatformSystem = nullptr;
}  // namespace

int CPlatformSystem::Create() {
    g_pPlatformSystem = this;
    // A failure here leaves the later engines uncreated, yet Release still calls Close on each
    // engine.
    if (!m_payEngine.Create()) return 0;
    if (!m_ossEngine.Create()) return 0;
    if (!m_facebookEngine.Create()) return 0;
    return 1;
}

void CPlatformSystem::Release() {
    m_payEngine.Close();
    m_ossEngine.Close();
    m_facebookEngine.Close();
    // Clearing the pointer lets CreatePlatformSystem build a fresh system afterwards.
    if (g_pPlatformSystem == this) g_pPlatformSystem = nullptr;
    delete this;
}

IPlatformSystem* CreatePlatformSystem() {
    if (g_pPlatformSystem) return g_pPlatformSystem;
    auto* system = new CPlatformSystem();
    if (!system->Create()) {
        system->Release();
        return nullptr;
    }
    return system;
}
