#pragma once
// CUI_Com_HowToPlay, the how-to-play pages "UI_Common_HowToPlay" of the common
// layout: a paged view ("PageView", pages "Page1" ...) of instructions, arrows
// ("Bt_Left", "Bt_Right") that turn one page, a close button ("Bt_Close") and a
// row of indicator dots ("Img1" ... "Img6") with the current-page marker "Img0".
//
// Page i's title and text are the language texts 2i + 101 and 2i + 102. Shown
// with an sCommonTips whose param is the 1-based page to open (1 from home and
// the settings, 4 for bonus words); a number the set does not have opens page 1
// with its arrows and marker.
//
// Main thread only. The buttons act on release and then play "click.mp3".
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "game/ui/UIBase.h"

namespace engine::ui {
class PageView;
}

class CUI_Com_HowToPlay : public CUIBase {
public:
    static constexpr int kMaxDots = 6;
    static constexpr int kFirstTextId = 101;

    CUI_Com_HowToPlay() : CUIBase("UI_Common_HowToPlay", "UI_Common_HowToPlay.json") {}

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* tips, int len) override;
    void OnHideEnd() override {}

    void pageViewEvent(int type);
    void onClose() { Hide(); }
    void turnLeft();
    void turnRight();

    const std::vector<engine::Vec2>& GetDots() const { return m_dots; }

private:
    engine::ui::PageView* Pages();
    void ShowArrows(bool left, bool right);
    void MoveMarker(int page);

    engine::Vec2 m_bodyRest;  // where "imgBg" ends its rise
    std::vector<engine::Vec2> m_dots;
};
