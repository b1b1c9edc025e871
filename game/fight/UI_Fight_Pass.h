#pragma once
// CUI_Fight_Pass, the level-complete window "UI_Fight_Pass" of the play layout.
// The puzzle unit shows it once per passed level with a pointer to a
// std::function<void()> that starts the next level; "Bt_continue" hides the
// window and runs that callback once. From level 6 on, until the player has
// rated the game (PROP_RATED), "Bt_Rate" opens the store's rating page and, if
// the window is still open 5 s later, pays 240 coins once (with the reward popup).
//
// Timer 1 (the rating reward) runs from the rating click until it pays or the
// window hides. Main thread only; the continue callback may hide this layout and
// free the window, so the window touches nothing after running it.
#include <functional>
#include <string>
#include <vector>

#include "game/core/TimerHandler.h"
#include "game/ui/UIBase.h"

class CUI_Fight_Pass : public CUIBase, public TimerHandler {
public:
    static constexpr unsigned kRateTimer = 1;
    static constexpr unsigned kRateWaitMs = 5000;
    static constexpr int kRateReward = 240;
    // The first current level (already the next one) that offers the rating.
    static constexpr int kRateFromLevel = 6;

    CUI_Fight_Pass() : CUIBase("UI_Fight_Pass", "UI_Fight_Pass.json") {}
    ~CUI_Fight_Pass() override;

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* callback, int len) override;
    void OnHidePre() override;
    void OnFreeWiget() override;
    void OnTimer(unsigned int id) override;
    void OnClickContinue();
    void OnClickRate();
    void OnUIActionCall() {}

private:
    void SetTouch(const char* name, bool enabled);
    std::function<void()> m_continue;
};
