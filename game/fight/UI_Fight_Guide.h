#pragma once
// CUI_Fight_Guide, the window "UI_Fight_Guide" of the play layout: the tutorial
// hand. Shown by CFightGuide with an sGuideData (FightGuide.h): in the drag mode
// the hand presses on the first point, slides to the second (and third, when
// there are exactly three), lifts and starts over; in the other modes it taps the
// one point and fades, for ever.
//
// Touches pass through the window to the play screen below. A tap on it (or on
// the hand) hides it, and 2 s later timer 10 fires EVENT_GUIDE_TIMEOUT, on which
// the puzzle unit asks the guide logic again, so the hand comes back if it still
// applies. Other parts hide it directly (a drag on the ring, a level start, a
// completed level). Main thread only.
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "game/core/TimerHandler.h"
#include "game/ui/UIBase.h"

class CUI_Fight_Guide : public CUIBase, public TimerHandler {
public:
    static constexpr unsigned kReturnTimer = 10;
    static constexpr unsigned kReturnMs = 2000;

    CUI_Fight_Guide() : CUIBase("UI_Fight_Guide", "UI_Fight_Guide.json") {}
    ~CUI_Fight_Guide() override;

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* request, int len) override;
    void OnFreeWiget() override;
    void OnTimer(unsigned int id) override;
    void OnClick();
    void actionPoint();
    void actionMove();
    void OnUIActionCall() {}

    int GetMode() const { return m_nMode; }
    const std::vector<engine::Vec2>& GetPoints() const { return m_points; }

private:
    // A point of the request in the hand's parent's space.
    engine::Vec2 Local(const engine::Vec2& world);
    void ShowFrame(const char* frame);

    int m_nMode = 0;
    std::vector<engine::Vec2> m_points;
};
