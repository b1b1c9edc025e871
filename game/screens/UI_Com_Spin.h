#pragma once
// CUI_Com_Spin, the spin window "UI_Common_Spin" of the common layout: three
// digit reels (units "Panel_nNum", tens "Panel_nTen", hundreds "Panel_nHundred")
// that roll, when "Bt_Go" is pressed, and stop on the digits of the prize the
// caller chose (an sSpinData; the window draws nothing at random). Then the coins
// are credited (with the reward popup), PROP_LAST_SPIN_DAY becomes today, the
// player is saved and the window hides; once hidden it opens the chapter list
// when its title was the chapter-end one (text 9) and runs the caller's onClosed.
// It has no close button: the only way out is to spin.
//
// Reels: each reel panel is twelve digit cells tall, seen through a one-cell
// window; moved up by k cells from its start it shows digit k - 1 (k = 1 ... 10),
// and moved up by ten it looks as at the start, so a roll jumps back unseen.
// Reel i waits i x 0.2 s, rolls i + 1 full turns of 1 s and moves on to its digit,
// all eased out; the units stop first, the hundreds last.
//
// Main thread only. onClosed runs last in OnHideEnd and may show this window again.
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "game/ui/CommonTips.h"
#include "game/ui/UIBase.h"

namespace engine {
class Node;
}

class CUI_Com_Spin : public CUIBase {
public:
    static constexpr int kReels = 3;
    static constexpr int kCellsPerReel = 12;
    // The title of the spin after the last level of a chapter.
    static constexpr int kChapterEndTitle = 9;

    CUI_Com_Spin() : CUIBase("UI_Common_Spin", "UI_Common_Spin.json") {}

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* spinData, int len) override;
    void OnHideEnd() override;
    void OnFreeWiget() override;
    void spinRun();
    void getRewards();

    // The digits of a reward in reel order: units, tens, hundreds.
    static std::vector<int> ReelDigits(int reward);
    const sSpinData& GetSpinData() const { return m_data; }
    float GetStep() const { return m_fStep; }
    engine::Node* GetReel(int i) const { return i >= 0 && i < kReels ? m_reels[i] : nullptr; }
    const engine::Vec2& GetReelStart(int i) const { return m_starts[i]; }

private:
    engine::Node* m_reels[kReels] = {nullptr, nullptr, nullptr};  // owned by the tree
    engine::Vec2 m_starts[kReels];
    float m_fStep = 0.f;
    engine::Vec2 m_bodyRest;  // where "imgBg" ends its rise
    sSpinData m_data;
};
