/*
 * Routes the in-game menu's buttons to other windows or back to the home layout. Opening the
 * chapter list or the settings does not hide the menu here; a level start heard between show and
 * hide does. Going home is the one staged path: the loading curtain is shown, a delay lets it
 * cover the screen, and EnterHome then switches the layout and may offer a login.
 */
#include "game/screens/UI_Fight_Menu.h"

#include <cstdlib>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "game/core/EventDefine.h"
#include "game/entity/EntityDefine.h"
#include "game/fight/FightAccess.h"
#include "game/screens/ScreenAccess.h"
#include "game/screens/ScreenFlow.h"
#include "game/ui/TipsInfo.h"

// Covers a menu destroyed while still shown, before OnHideEnd could unsubscribe it.
CUI_Fight_Menu::~CUI_Fight_Menu() { screens::Unsubscribe(this, EVENT_ENTER_LEVEL); }

const std::vector<std::string>& CUI_Fight_Menu::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Bt_Close",   "Bt_Resume",  "Bt_Home",
                                                   "Bt_Chapter", "Bt_Setting", "imgBg"};
    return names;
}

bool CUI_Fight_Menu::OnLoadWiget() {
    screens::BindRelease(GetNode("Bt_Close"), [this]() { OnClickClose(); });
    screens::BindRelease(GetNode("Bt_Resume"), [this]() { Hide(); });
    screens::BindRelease(GetNode("Bt_Home"), [this]() { OnClickHome(); });
    screens::BindRelease(GetNode("Bt_Chapter"), [this]() { showChapter(); });
    screens::BindRelease(GetNode("Bt_Setting"), [this]() { onClickSeting(); });
    return true;
}

void CUI_Fight_Menu::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    screens::Subscribe(this, EVENT_ENTER_LEVEL, "CUI_Fight_Menu");
    screens::PopIn(GetNode("imgBg"));
    screens::AdAfterOpening(GetRootNode());
}

void CUI_Fight_Menu::OnHideEnd() { screens::Unsubscribe(this, EVENT_ENTER_LEVEL); }

void CUI_Fight_Menu::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                               int nLen) {
    (void)dwSrcID;
    (void)pData;
    (void)nLen;
    if (wEventID == EVENT_ENTER_LEVEL && bSrcType == SOURCE_TYPE_GAME) Hide();
}

void CUI_Fight_Menu::OnClickClose() { Hide(); }

void CUI_Fight_Menu::OnClickHome() {
    screens::ShowWnd("UI_Com_Loading", nullptr);
    engine::Node* root = GetRootNode();
    if (!root) return;
    // The wait is an action of the root node, while EnterHome uses no menu object, hence the empty
    // capture.
    root->runAction(engine::Sequence::create(engine::DelayTime::create(screens::kCurtainCovered),
                                             engine::CallFunc::create([]() { EnterHome(); })));
}

// For r from 0 up to but not including 1 and a whole kPromptRange, the cast cuts the product down
// to 0 .. kPromptRange - 1, so the chance is kPromptBelow in kPromptRange. The draw is left to the
// caller, which makes the result depend on r alone.
bool CUI_Fight_Menu::PromptsLogin(double r) { return static_cast<int>(r * kPromptRange) < kPromptBelow; }

void CUI_Fight_Menu::EnterHome() {
    screens::PlayAd(1, 1);
    screens::ShowLayout("MainLayout");
    // Once the login reward is recorded the offer is skipped and no random number is drawn.
    if (fight::Prop(PROP_FB_LOGIN_REWARDED) != 0) return;
    if (!PromptsLogin(drand48())) return;
    sTipsInfo tips;
    tips.text = "Login to facebook,get 500 coins?";
    tips.buttonText = "Login";
    tips.mode = TIPS_MODE_LOGIN;
    screens::ShowWnd("UI_Com_Tips", &tips);
}

void CUI_Fight_Menu::showChapter() { screens::ShowWnd("UI_Fight_Chapter", nullptr); }

void CUI_Fight_Menu::onClickSeting() { screens::ShowWnd("UI_Com_Setting", nullptr); }
