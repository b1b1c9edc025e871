#pragma once
// CUI_Com_Tips, the message dialog "UI_Com_Tips" of the common layout: a text
// ("LbTips") with a close button ("BtClose") and one action button ("BtShare")
// whose effect is chosen by the caller's sTipsInfo mode: quit the game (the back
// key's question), log in to the social network, invite friends, or, for any
// other mode, close the dialog (a plain notice, such as a save that could not be
// written, whose button is the player's "OK").
//
// Shown with an sTipsInfo; the dialog copies its members. The record's callback is
// kept until the next show and never run. Quitting hides the dialog, asks for an
// advert and, 0.5 s later, saves the player and asks the host to end the app.
//
// Main thread only. The buttons act on release and then play "click.mp3".
#include <functional>
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

class CUI_Com_Tips : public CUIBase {
public:
    static constexpr float kQuitDelay = 0.5f;

    CUI_Com_Tips() : CUIBase("UI_Com_Tips", "UI_Main_Tips.json") {}

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* info, int len) override;

    void onClikYes();
    void onExit();
    void onFacebook();
    void onInvite();

    int GetMode() const { return m_nMode; }
    const std::string& GetText() const { return m_strText; }

private:
    std::string m_strText;
    std::function<void()> m_callback;
    std::string m_strButtonText;
    std::string m_strSecondText;
    int m_nMode = 0;
};
