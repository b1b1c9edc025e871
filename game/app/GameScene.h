#pragma once
// CGameScene: the one scene of the running game. Building it creates the main
// player (which loads the save) and the three layouts, in the order main (z 0),
// play (z 2), common (z 10); it shows the common layout at once and then the home
// screen for a returning player or the play screen for a brand-new one (player
// property PROP_START_COINS_GIVEN still 0).
//
// Ownership: the scene keeps the three layouts and releases them (with their
// windows) when it is destroyed; in the running game that never happens. Main
// thread only; init runs the layouts' show hooks (and so the windows' hooks).
#include "engine/scene/Scene.h"

class CMainLayout;
class CFightLayout;
class CCommonLayout;

class CGameScene : public engine::Scene {
public:
    // Autoreleased; null (and nothing kept) when init fails.
    static CGameScene* create();
    ~CGameScene() override;
    bool init() override;
    // The scene's end (replaced, or ended, shown or not) hides the layouts that
    // still show, while their widgets and listeners are alive, so what their shows
    // made (the play layout's puzzle unit) is released as a hide releases it.
    void cleanup() override;

    CMainLayout* GetMainLayout() const { return m_pMainLayout; }
    CFightLayout* GetFightLayout() const { return m_pFightLayout; }
    CCommonLayout* GetCommonLayout() const { return m_pCommonLayout; }

protected:
    CGameScene() = default;

private:
    CMainLayout* m_pMainLayout = nullptr;
    CFightLayout* m_pFightLayout = nullptr;
    CCommonLayout* m_pCommonLayout = nullptr;
};
