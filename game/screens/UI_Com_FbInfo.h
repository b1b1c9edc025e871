#pragma once
// CUI_Com_FbInfo, the social profile panel "UI_Com_FbInfo" of the common
// layout, shown by the social engine each time the host reports a signed-in
// user: the user's id ("Lb_FbId") and name ("LbNick"), the player's current
// level ("Lb_Level", "Level_N") and an invite button ("BtInvite", which sends an
// invitation each time and leaves the panel open). The name comes from the
// social network and may be in any script: the texts draw it glyph by glyph
// from the fonts that have it. "ImgIcon" is the picture slot, left as laid out.
// It hides with a random tile effect. Main thread only; keeps no data.
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

class CUI_Com_FbInfo : public CUIBase {
public:
    CUI_Com_FbInfo() : CUIBase("UI_Com_FbInfo", "UI_Com_FbInfo.json", true) {}

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* param, int len) override;
};
