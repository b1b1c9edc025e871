/*
 * Copies the caller's record into members on show and, when the action button is pressed, branches
 * on the stored mode. Each branch hides the dialog first and then acts, so whatever it opens is
 * not covered by it. Quitting is the one delayed branch, run as an action on the root node.
 */
#include "game/screens/UI_Com_Tips.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "game/fight/FightAccess.h"
#include "game/platform/HostBridge.h"
#include "game/platform/IFacebookEngine.h"
#include "game/screens/ScreenAccess.h"
#include "game/ui/TipsInfo.h"

const std::vector<std::string>& CUI_Com_Tips::GetWidgetNames() const {
    static const std::vector<std::string> names = {"BtClose", "BtShare", "LbTips", "imgBg"};
    return names;
}

bool CUI_Com_Tips::OnLoadWiget() {
    screens::BindRelease(GetNode("BtClose"), [this]() { Hide(); });
    screens::BindRelease(GetNode("BtShare"), [this]() { onClikYes(); });
    return true;
}

void CUI_Com_Tips::OnShowPre(void* info, int len) {
    (void)len;
    // A null record gives the default one, so text and mode from an earlier show do not linger.
    const sTipsInfo record = info ? *static_cast<const sTipsInfo*>(info) : sTipsInfo();
    m_callback = record.callback;
    m_nMode = record.mode;
    m_strButtonText = record.buttonText;
    m_strSecondText = record.secondText;
    m_strText = record.text;
    screens::SetText(GetNode("LbTips"), m_strText);
    screens::SetText(GetNode("BtShare"), m_strButtonText);
    screens::PopIn(GetNode("imgBg"));
}

void CUI_Com_Tips::onClikYes() {
    switch (m_nMode) {
    case TIPS_MODE_QUIT:
        Hide();
        screens::PlayAd(1, 1);
        if (engine::Node* root = GetRootNode()) {
            root->runAction(engine::Sequence::create(engine::DelayTime::create(kQuitDelay),
                                                     engine::CallFunc::create([this]() { onExit(); })));
        }
        break;
    case TIPS_MODE_LOGIN:
        Hide();
        onFacebook();
        break;
    case TIPS_MODE_INVITE:
        Hide();
        onInvite();
        break;
    default:
        // A plain notice: its one button is the player's "got it".
        Hide();
        break;
    }
}

void CUI_Com_Tips::onExit() {
    // Drops whatever is still queued on the root, so no second exit follows.
    if (engine::Node* root = GetRootNode()) root->stopAllActions();
    // Must come before the exit call, after which the app may have no chance to save.
    fight::SavePlayer();
    Helper_ExitGame();
}

void CUI_Com_Tips::onFacebook() {
    // Without a social engine the button only closes the dialog.
    if (IFacebookEngine* social = screens::Social()) social->login();
}

void CUI_Com_Tips::onInvite() {
    if (IFacebookEngine* social = screens::Social()) social->inviteFriends();
}
