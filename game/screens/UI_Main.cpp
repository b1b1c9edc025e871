/*
 * Drives the home screen from two sources: the logo animation and the event engine. OnLoadWiget
 * wires the buttons and builds both armatures, and OnShowPre then subscribes, fills the view,
 * locks the start button and plays the logo. The logo's marker returns through onFrameEvent to
 * showSpin, which may offer the spin and unlocks start. Game events arrive in OnExecute and lead
 * to updateView or animationAddCoin. The armature pointers are borrowed from the widget tree, so
 * they are tested before each use after loading.
 */
#include "game/screens/UI_Main.h"

#include <cstdlib>

#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/ui/Widget.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "game/entity/EntityDefine.h"
#include "game/fight/FightAccess.h"
#include "game/platform/IFacebookEngine.h"
#include "game/screens/ScreenAccess.h"
#include "game/script/TimerUtil.h"
#include "game/ui/CommonTips.h"
#include "game/ui/ILayoutBase.h"
#include "game/ui/LayoutMgr.h"

namespace {
const char* const kLogoFile = "ani_logo.ExportJson";
const char* const kLogoArmature = "ani_logo";
const char* const kCoinsFile = "UI_coins.ExportJson";
const char* const kCoinsArmature = "UI_coins";
const char* const kMovement = "play";
// Must match the event name stored in the logo animation: showSpin hangs on it, and with another
// name the start button would stay locked.
const char* const kLogoMarker = "d";
constexpr int kSpinTitle = 6;
constexpr int kSpinButton = 4;
constexpr int kSpinExtra = 5;

// dynamic_cast yields null both for a null node and for a node that is no widget, so either case
// is skipped.
void SetStartTouch(engine::Node* node, bool on) {
    if (auto* start = dynamic_cast<engine::ui::Widget*>(node)) start->setTouchEnabled(on);
}
}  // namespace

// Covers a window destroyed without a hide; after OnHideEnd the flag is already down and this does
// nothing.
CUI_Main::~CUI_Main() { Unsubscribe(); }

const std::vector<std::string>& CUI_Main::GetWidgetNames() const {
    static const std::vector<std::string> names = {"btStar",     "Bt_Shop", "Bt_AddCoin", "Bt_Setting",
                                                   "Bt_Limited", "imgGuang", "Bt_AppWall", "BtHow",
                                                   "BtFb",       "panelLogo", "lbCoins"};
    return names;
}

bool CUI_Main::OnLoadWiget() {
    screens::BindRelease(GetNode("btStar"), [this]() { onClickStart(); });
    screens::BindRelease(GetNode("Bt_Shop"), [this]() { onClickShop(); });
    screens::BindRelease(GetNode("Bt_AddCoin"), [this]() { onClickShop(); });
    screens::BindRelease(GetNode("Bt_Setting"), [this]() { onClickSetting(); });
    screens::BindRelease(GetNode("Bt_Limited"), [this]() { onClickNew(); });
    screens::BindRelease(GetNode("Bt_AppWall"), [this]() { onClickAppWall(); });
    screens::BindRelease(GetNode("BtHow"), [this]() { onClickHow(); });
    screens::BindRelease(GetNode("BtFb"), [this]() { onClickFb(); });

    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::getInstance();
    if (engine::Node* panel = GetNode("panelLogo")) {
        // The file has to be registered first, because create looks the armature up by name in the
        // loaded data.
        armatures.addArmatureFileInfo(kLogoFile);
        m_pLogo = engine::Armature::create(kLogoArmature);
        const engine::Size& size = panel->getContentSize();
        m_pLogo->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        panel->addChild(m_pLogo);
        fight::PlayEffect("logo_bg.mp3");
        // Set at load, before OnShowPre starts the movement, so the marker cannot pass unheard.
        m_pLogo->getAnimation()->setFrameEventCallFunc(
            [this](engine::Bone* bone, const std::string& name, int origin, int current) {
                onFrameEvent(bone, name, origin, current);
            });
    }
    if (engine::Node* coin = GetNode("Bt_AddCoin")) {
        armatures.addArmatureFileInfo(kCoinsFile);
        m_pCoins = engine::Armature::create(kCoinsArmature);
        // Stays hidden until animationAddCoin shows it for one run.
        m_pCoins->setVisible(false);
        const engine::Size& size = coin->getContentSize();
        m_pCoins->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        coin->addChild(m_pCoins);
        // The burst covers the coin button only while it plays.
        m_pCoins->getAnimation()->setMovementEventCallFunc(
            [](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
                if (type == engine::MovementEventType::COMPLETE) armature->setVisible(false);
            });
    }
    return true;
}

void CUI_Main::OnFreeWiget() {
    m_pLogo = nullptr;  // they go with the tree
    m_pCoins = nullptr;
}

void CUI_Main::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    // The events report only later changes, so updateView is also called directly to fill in the
    // current balance.
    IEventEngine* events = screens::Events();
    if (events) events->Subscibe(this, EVENT_PACK_CHANGED, SOURCE_TYPE_GAME, 0, "CUI_Main coins");
    updateView();
    if (engine::Node* glow = GetNode("imgGuang")) {
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.f, 360.f)));
    }
    if (engine::Node* offer = GetNode("Bt_Limited")) {
        // A jump with no displacement ends where it began, so repeating it forever does not make
        // the button drift; three hops in 2 s take about 0.67 s each.
        offer->runAction(engine::RepeatForever::create(engine::JumpBy::create(2.f, engine::Vec2(), 10.f, 3)));
    }
    // Locked before the logo plays: the marker's handler unlocks the button, and a later lock
    // would undo that.
    SetStartTouch(GetNode("btStar"), false);
    if (m_pLogo) m_pLogo->getAnimation()->play(kMovement);
    if (events) events->Subscibe(this, EVENT_REWARD_TIPS_CLOSED, SOURCE_TYPE_GAME, 0, "CUI_Main reward");
    // Stays false without an event engine, so Unsubscribe has nothing to take back.
    m_bSubscribed = events != nullptr;
}

void CUI_Main::OnHideEnd() { Unsubscribe(); }

void CUI_Main::Unsubscribe() {
    if (!m_bSubscribed) return;
    m_bSubscribed = false;
    if (IEventEngine* events = screens::Events()) {
        // Event, source type and source id repeat those given in OnShowPre, since together they
        // name the subscription.
        events->UnSubscibe(this, EVENT_PACK_CHANGED, SOURCE_TYPE_GAME, 0);
        events->UnSubscibe(this, EVENT_REWARD_TIPS_CLOSED, SOURCE_TYPE_GAME, 0);
    }
}

void CUI_Main::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                         int nLen) {
    (void)bSrcType;
    (void)dwSrcID;
    (void)pData;
    (void)nLen;
    if (wEventID == EVENT_PACK_CHANGED) updateView();
    if (wEventID == EVENT_REWARD_TIPS_CLOSED) animationAddCoin();
}

void CUI_Main::updateView() {
    // Without the pack part there is no balance to read, so the label and the offer keep their
    // state.
    if (!fight::PackPart()) return;
    screens::SetText(GetNode("lbCoins"), std::to_string(fight::Coins()));
    // Hiding is one-way here: nothing in this class shows the offer again during the same visit.
    if (fight::Prop(PROP_NEW_PACKAGE_BOUGHT) > 0) {
        if (engine::Node* glow = GetNode("imgGuang")) glow->setVisible(false);
        if (engine::Node* offer = GetNode("Bt_Limited")) offer->setVisible(false);
    }
}

void CUI_Main::onFrameEvent(engine::Bone* bone, const std::string& eventName, int originFrame, int currentFrame) {
    (void)bone;
    (void)originFrame;
    (void)currentFrame;
    if (eventName != kLogoMarker) return;
    fight::PlayEffect("logo_end.mp3");
    showSpin();
}

// The cast drops the fraction: r = 0 gives 80, 0.5 gives 80 + 10 = 90, and 0.999 gives 80 + 20 =
// 100. A draw of exactly 1 would give 101, so r must stay below 1.
int CUI_Main::SpinReward(double r) { return kSpinMin + static_cast<int>(kSpinSpread * r); }

void CUI_Main::showSpin() {
    // The strict comparison refuses a second spin on the same day and also when the clock was set
    // back: a stored day 45001 passes on 45002, but not on 45001 or 45000. The stored day is only
    // read here, not advanced.
    if (fight::Prop(PROP_LAST_SPIN_DAY) < CTimerUtil::GetDaysSince1900()) {
        sSpinData spin;
        // lrand48 returns 0 to 2147483647, so dividing by 2^31 keeps the draw below 1.
        spin.reward = SpinReward(static_cast<double>(lrand48()) / 2147483648.0);
        spin.titleTextId = kSpinTitle;
        spin.buttonTextId = kSpinButton;
        spin.extra = kSpinExtra;
        spin.flag = true;
        // spin lives on this stack frame, so the pointer is good only until showSpin returns.
        screens::ShowWnd("UI_Common_Spin", &spin);
    }
    // Outside the condition, so start opens on days without a spin too.
    SetStartTouch(GetNode("btStar"), true);
}

void CUI_Main::onClickStart() {
    screens::ShowWnd("UI_Com_Loading", nullptr);
    engine::Node* root = GetRootNode();
    if (!root) return;
    // The callback captures nothing of this window, because showing the play layout can free it.
    root->runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelay), engine::CallFunc::create([]() {
        if (ILayoutBase* play = CLayoutMgr::getInstance()->GetLayout("FightLayout")) play->Show(nullptr, 0);
    })));
}

void CUI_Main::onClickShop() { screens::ShowWnd("UI_Com_Shop", nullptr); }

void CUI_Main::onClickSetting() { screens::ShowWnd("UI_Com_Setting", nullptr); }

void CUI_Main::onClickNew() { screens::ShowWnd("UI_Com_NewPackage", nullptr); }

void CUI_Main::onClickHow() {
    sCommonTips tips;
    tips.param = 1;
    screens::ShowWnd("UI_Common_HowToPlay", &tips);
}

void CUI_Main::onClickAppWall() {
    screens::PlayAd(3, 1);
    screens::PlayAd(1, 2);
}

void CUI_Main::onClickFb() {
    if (IFacebookEngine* social = screens::Social()) social->login();
}

void CUI_Main::animationAddCoin() {
    // Null when the coin button was not found or the tree has been freed.
    if (!m_pCoins) return;
    m_pCoins->setVisible(true);
    m_pCoins->getAnimation()->play(kMovement);
}
