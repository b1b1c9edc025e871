#pragma once
// CUI_Com_Rate, the rating dialog "UI_Com_Rate" of the common layout: "BtOk"
// sends the player to the store's rating page and, 5 s later, pays 240 coins
// (with the reward popup), saves, sets PROP_RATED and closes; "BtClose" closes
// it, and closing during the wait cancels the reward. The reward is paid once:
// a player already rated gets the page but no second payment.
//
// It hides with a random tile effect. Its timer 1 runs only during the wait.
// Main thread only. The buttons act on release and then play "click.mp3".
#include <string>
#include <vector>

#include "game/core/TimerHandler.h"
#include "game/ui/UIBase.h"

class CUI_Com_Rate : public CUIBase, public TimerHandler {
public:
    static constexpr unsigned int kRewardTimer = 1;
    static constexpr unsigned int kRewardDelayMs = 5000;
    static constexpr int kRewardCoins = 240;

    CUI_Com_Rate() : CUIBase("UI_Com_Rate", "UI_Com_Rate.json", true) {}
    ~CUI_Com_Rate() override;

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* param, int len) override;
    void OnHidePre() override;
    void OnTimer(unsigned int id) override;

    void onClikYes();

private:
    void KillRewardTimer();
};
