#pragma once
// CUI_Com_Loading, the curtain "UI_Com_Loading" of the common layout: it covers
// the screen while the game switches between the home and play layouts. Its two
// halves start off the screen, "Img2" at the left and "Img1" at the right; each
// show moves them together by half the visible width (0.5 s), keeps them closed
// (0.8 s), opens them again (0.5 s) and hides the window, 1.8 s in all. The
// callers switch layouts 0.6 s after the show, behind the closed curtain.
// A show while it is up is ignored (the window base's rule), so a second
// request cannot tear it open early. Main thread only; keeps no data.
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

class CUI_Com_Loading : public CUIBase {
public:
    static constexpr float kCloseSeconds = 0.5f;
    static constexpr float kClosedSeconds = 0.8f;
    static constexpr float kOpenSeconds = 0.5f;

    CUI_Com_Loading() : CUIBase("UI_Com_Loading", "UI_Com_Loading.json") {}

    const std::vector<std::string>& GetWidgetNames() const override;
    void OnShowPre(void* param, int len) override;
};
