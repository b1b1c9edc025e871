/*
 * Fills the profile panel from the social engine and the player's level just before each show, so
 * the labels follow the latest values.
 */
#include "game/screens/UI_Com_FbInfo.h"

#include "game/entity/EntityDefine.h"
#include "game/fight/FightAccess.h"
#include "game/platform/IFacebookEngine.h"
#include "game/screens/ScreenAccess.h"
#include "game/screens/ScreenFlow.h"

const std::vector<std::string>& CUI_Com_FbInfo::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Bt_Close", "BtInvite", "Lb_FbId", "LbNick", "Lb_Level"};
    return names;
}

bool CUI_Com_FbInfo::OnLoadWiget() {
    screens::BindRelease(GetNode("Bt_Close"), [this]() { Hide(); });
    // Captures nothing, and asks for the engine at each press instead of keeping a pointer from
    // load time.
    screens::BindRelease(GetNode("BtInvite"), []() {
        if (IFacebookEngine* social = screens::SocialEngine()) social->inviteFriends();
    });
    return true;
}

void CUI_Com_FbInfo::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    IFacebookEngine* social = screens::SocialEngine();
    // Without an engine a default record is written, replacing the text of an earlier show.
    const sFbInfo info = social ? social->getFbInfo() : sFbInfo();
    screens::SetText(GetNode("Lb_FbId"), info.id);
    screens::SetText(GetNode("LbNick"), info.name);
    // At level 12 the label reads Level_12.
    screens::SetText(GetNode("Lb_Level"), "Level_" + std::to_string(fight::Prop(PROP_CUR_LEVEL)));
}
