/*
 * Holds the next step of the game as a callback until the player continues, and offers a timed
 * rating reward meanwhile. OnShowPre takes the callback, restarts the decorations and decides
 * whether the rating button appears. OnClickRate starts the timer and OnTimer pays, while
 * OnHidePre, OnFreeWiget and the destructor cancel it. PROP_RATED is the lasting mark that links
 * the offer to the payment.
 */
#include "game/fight/UI_Fight_Pass.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/app/IClientGlobal.h"
#include "game/core/ITimerAxis.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/fight/FightAccess.h"
#include "game/screens/ScreenAccess.h"
#include "game/ui/CommonTips.h"

namespace {
ITimerAxis* TimerAxis() {
    IClientGlobal* global = GetClientGlobal();
    return global ? global->GetTimerAxis() : nullptr;
}
}  // namespace

CUI_Fight_Pass::~CUI_Fight_Pass() {
    if (ITimerAxis* timers = TimerAxis()) timers->KillTimer(kRateTimer, this);
}

const std::vector<std::string>& CUI_Fight_Pass::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Bt_continue", "Bt_Rate", "imgGuang", "ImgStar", "ImgLogo"};
    return names;
}

bool CUI_Fight_Pass::OnLoadWiget() {
    screens::BindRelease(GetNode("Bt_continue"), [this]() { OnClickContinue(); });
    screens::BindRelease(GetNode("Bt_Rate"), [this]() { OnClickRate(); });
    return true;
}

void CUI_Fight_Pass::SetTouch(const char* name, bool enabled) {
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(GetNode(name))) widget->setTouchEnabled(enabled);
}

void CUI_Fight_Pass::OnShowPre(void* callback, int len) {
    (void)len;
    // A show without a callback must not run the one of an earlier level.
    m_continue = callback ? *static_cast<const std::function<void()>*>(callback) : std::function<void()>();

    if (engine::Node* glow = GetNode("imgGuang")) {
        // A negative order draws the glow behind siblings that have order 0 or more.
        glow->setLocalZOrder(-1);
        glow->stopAllActions();
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(10.f, 360.f)));
    }
    if (engine::Node* star = GetNode("ImgStar")) {
        star->setLocalZOrder(-1);
        star->stopAllActions();
        star->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
    }
    // OnHidePre turned both buttons off, so a second show has to turn this one on again. The
    // rating button stays off unless the test below passes.
    SetTouch("Bt_continue", true);
    SetTouch("Bt_Rate", false);
    if (engine::Node* logo = GetNode("ImgLogo")) {
        logo->stopAllActions();
        logo->setScale(0.1f);
        logo->runAction(engine::EaseIn::create(engine::ScaleTo::create(0.3f, 1.f), 0.3f));
    }
    if (engine::Node* rate = GetNode("Bt_Rate")) {
        rate->setVisible(false);
        // The property has already moved on when the window opens: passing level 5 makes it 6 and
        // brings the first offer, while passing level 4 gives 5 and no button.
        if (fight::Prop(PROP_CUR_LEVEL) >= kRateFromLevel && fight::Prop(PROP_RATED) == 0) {
            SetTouch("Bt_Rate", true);
            rate->setVisible(true);
        }
    }
    screens::AdAfterOpening(GetRootNode());
}

void CUI_Fight_Pass::OnHidePre() {
    // Hiding before the wait is over gives up this reward, but PROP_RATED stays 0, so a later
    // level can offer it again.
    if (ITimerAxis* timers = TimerAxis()) timers->KillTimer(kRateTimer, this);
    SetTouch("Bt_continue", false);
    SetTouch("Bt_Rate", false);
}

void CUI_Fight_Pass::OnFreeWiget() {
    if (ITimerAxis* timers = TimerAxis()) timers->KillTimer(kRateTimer, this);
}

void CUI_Fight_Pass::OnTimer(unsigned int id) {
    if (id != kRateTimer) return;
    IContainer* coins = fight::MainContainer();
    // Without a container nothing is paid and the mark stays unset, so the reward is not used up.
    if (fight::Prop(PROP_RATED) != 0 || !coins) return;
    sCommonTips tips;
    tips.rewards[GOODS_COIN] = kRateReward;
    tips.creditPending = 1;
    screens::ShowWnd("UI_CommonRewardTips", &tips);
    coins->AddGoods(GOODS_COIN, kRateReward);
    // Saved after the mark too, so a restart cannot pay the reward again.
    fight::SetProp(PROP_RATED, 1);
    fight::SavePlayer();
    if (ITimerAxis* timers = TimerAxis()) timers->KillTimer(kRateTimer, this);
}

void CUI_Fight_Pass::OnClickContinue() {
    // The callback moves to a local because running it may free this window along with m_continue.
    // Clearing the member first also means a second tap finds nothing to run.
    std::function<void()> next = std::move(m_continue);
    m_continue = nullptr;
    Hide();
    if (next) next();
}

void CUI_Fight_Pass::OnClickRate() {
    screens::RateUs();
    if (ITimerAxis* timers = TimerAxis()) timers->SetTimer(kRateTimer, kRateWaitMs, this, 0, "rate reward");
    // With the button off, further taps in this show cannot open the page again or restart the
    // wait.
    SetTouch("Bt_Rate", false);
}
