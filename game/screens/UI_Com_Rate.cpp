/*
 * Opens the store page and pays a one-time reward when a delayed timer fires. onClikYes arms the
 * timer and locks the button; OnTimer pays if the player is not yet marked as rated, then hides
 * the window. The hide hook and the destructor both kill the timer.
 */
#include "game/screens/UI_Com_Rate.h"

#include "engine/ui/Widget.h"
#include "game/core/ITimerAxis.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/fight/FightAccess.h"
#include "game/platform/IOssEngine.h"
#include "game/screens/ScreenAccess.h"
#include "game/ui/CommonTips.h"

// The timer was set with a pointer to this object, so it must not outlive it.
CUI_Com_Rate::~CUI_Com_Rate() { KillRewardTimer(); }

const std::vector<std::string>& CUI_Com_Rate::GetWidgetNames() const {
    static const std::vector<std::string> names = {"BtClose", "BtOk", "imgBg"};
    return names;
}

bool CUI_Com_Rate::OnLoadWiget() {
    screens::BindRelease(GetNode("BtClose"), [this]() { Hide(); });
    screens::BindRelease(GetNode("BtOk"), [this]() { onClikYes(); });
    return true;
}

void CUI_Com_Rate::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    // Undoes the lock that onClikYes left on the button in an earlier show.
    if (auto* ok = dynamic_cast<engine::ui::Widget*>(GetNode("BtOk"))) ok->setTouchEnabled(true);
    screens::PopIn(GetNode("imgBg"));
}

void CUI_Com_Rate::onClikYes() {
    screens::RateUs();
    if (ITimerAxis* timers = screens::Timers())
        timers->SetTimer(kRewardTimer, kRewardDelayMs, this, 0, "CUI_Com_Rate reward");
    // A second press during the wait would open the page again and set the timer anew.
    if (auto* ok = dynamic_cast<engine::ui::Widget*>(GetNode("BtOk"))) ok->setTouchEnabled(false);
}

void CUI_Com_Rate::OnTimer(unsigned int id) {
    if (id != kRewardTimer) return;
    IContainer* coins = fight::MainContainer();
    if (!coins) return;
    // Read when the timer fires, not at the press. A player already rated skips the payment, but
    // the window still hides and the event is still sent.
    if (fight::Prop(PROP_RATED) == 0) {
        sCommonTips tips;
        tips.rewards[GOODS_COIN] = kRewardCoins;
        tips.creditPending = 1;
        screens::ShowWnd("UI_CommonRewardTips", &tips);
        coins->AddGoods(GOODS_COIN, kRewardCoins);
        fight::SetProp(PROP_RATED, 1);
        fight::SavePlayer();
    }
    Hide();
    if (IOssEngine* ads = screens::Ads()) ads->OssEvent("Function", "Rate Us", "Success");
}

void CUI_Com_Rate::OnHidePre() { KillRewardTimer(); }

void CUI_Com_Rate::KillRewardTimer() {
    if (ITimerAxis* timers = screens::Timers()) timers->KillTimer(kRewardTimer, this);
}
