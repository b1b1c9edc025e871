#pragma once
// CUI_Com_GM, the developer's test panel "UI_Com_GM" of the common layout: a
// level number typed into "tfInput" and "BtLevel" mark levels 1 to n passed and
// make n the current level (n stops at the table's last level; below 1 it does
// nothing); "BtClose" hides it. Nothing a player can touch opens it: a
// developer build (WORDLINK_DEVELOPER) opens it when the menu key is released,
// and the headless runner with `open UI_Com_GM`. Main thread only; keeps no
// data; in a developer build it hears the key events from Create to Release.
#include <string>
#include <vector>

#include "game/core/IEventExecuteSink.h"
#include "game/ui/UIBase.h"

class CUI_Com_GM : public CUIBase, public IEventExecuteSink {
public:
    // Whether this build opens the panel from the menu key.
    static const bool kOpensFromKey;

    CUI_Com_GM() : CUIBase("UI_Com_GM", "UI_Com_GM.json") {}

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnCreate() override;
    void OnRelease() override;
    bool OnLoadWiget() override;
    // EVENT_KEY_RELEASED with the menu key shows the panel.
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;
    void onClickLevel();
    // The leading decimal integer of text (after spaces, with a sign), 0 when none.
    static int LeadingNumber(const std::string& text);
};
