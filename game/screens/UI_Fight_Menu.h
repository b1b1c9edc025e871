#pragma once
// CUI_Fight_Menu, the in-game menu "UI_Fight_Menu" of the play layout, opened by
// the play screen's menu button: resume ("Bt_Resume", or "Bt_Close"), home
// ("Bt_Home": the curtain at once, the home layout 0.6 s later), the chapter list
// ("Bt_Chapter") and the settings ("Bt_Setting"), which open over the menu. The
// body "imgBg" pops in on every show, and an ad is asked for 1 s after it; the
// menu hides with a random tile effect.
//
// Choosing a level anywhere (EVENT_ENTER_LEVEL, heard from show to hide) closes
// the menu. Going home, a player who has never had the social-login reward is
// asked, with a chance of 21 in 101, to log in for it ("UI_Com_Tips").
//
// Main thread only. Entering home frees this window with the play layout, so
// EnterHome touches nothing of the window after the layout switch.
#include <string>
#include <vector>

#include "game/core/IEventExecuteSink.h"
#include "game/ui/UIBase.h"

class CUI_Fight_Menu : public CUIBase, public IEventExecuteSink {
public:
    // The login prompt shows when floor(r x kPromptRange) < kPromptBelow, r in [0, 1).
    static constexpr int kPromptRange = 101;
    static constexpr int kPromptBelow = 21;

    CUI_Fight_Menu() : CUIBase("UI_Fight_Menu", "UI_Fight_Menu.json", true) {}
    ~CUI_Fight_Menu() override;

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* param, int len) override;
    void OnHideEnd() override;
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;

    void OnClickClose();
    void OnClickHome();
    static void EnterHome();
    void showChapter();
    void onClickSeting();
    // Whether a draw r in [0, 1) asks for the login.
    static bool PromptsLogin(double r);
};
