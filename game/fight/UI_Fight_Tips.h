#pragma once
// CUI_Fight_Tips, the window "UI_Fight_Tips" of the play layout: a short message
// that flashes one language-table text over the play screen ("You already found
// that word") and hides itself 1.6 s after it is shown.
//
// Shown with an sCommonTips whose param is the text id. A message shown while
// another still flashes replaces it and starts its own 1.6 s, so the player reads
// the latest one. Its own actions hide it; it binds no widget to a touch.
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

class CUI_Fight_Tips : public CUIBase {
public:
    CUI_Fight_Tips() : CUIBase("UI_Fight_Tips", "UI_Fight_Tips.json") {}

    const std::vector<std::string>& GetWidgetNames() const override;
    bool Show(void* param, int len) override;
    bool OnLoadWiget() override { return true; }
    void OnShowPre(void* tips, int len) override;
    void OnUIActionCall() {}
    // Hides the window; no widget calls it.
    void OnClickContinue() { Hide(); }
};
