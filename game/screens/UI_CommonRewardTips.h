#pragma once
// CUI_CommonRewardTips, the reward popup "UI_CommonRewardTips" of the common
// layout (above every other common window): whenever the player receives coins
// it plays the gift animation, shows the amount, flies five coins to its coin
// counter, counts the counter up to the new balance and closes itself 4.5 s
// after it opened. Once hidden it runs the caller's callback and fires
// EVENT_REWARD_TIPS_CLOSED.
//
// Shown with an sCommonTips: rewards (goods id -> amount; the amount of the last
// entry is shown), creditPending (1: the caller adds the coins after the show, so
// the counter starts at the balance; 0: they were added before, so it starts at
// the balance minus the amount) and callback. The popup never adds goods; it
// saves the player when it opens. A reward shown while the popup is still open
// closes the earlier one first (its callback runs, its event fires), then shows
// the new one, so no callback and no amount is lost. A record without rewards
// closes the popup on the next frame (callback and event as usual).
//
// Timeline after the show: the armature "ani_gift" plays "play"; at its frame
// event "coins" a pile of coins appears at the screen's centre and five coins
// fly (from 0.2 s to 0.6 s after the event, 1 s each) to "Img_Coin"; when the
// first lands the counter starts; the pile goes at 0.6 s. From 4.0 s the popup
// fades for 0.5 s, then hides; the counting stops at the hide.
//
// Owns its counting label (bound to "lbCoins" while shown, unbound and off the
// frame listener once hidden) and the armature (a child of "Panel_Box").
// Main thread only; the callback runs last but one in OnHideEnd and may show the
// popup again.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "game/ui/RunWidget.h"
#include "game/ui/UIBase.h"

namespace engine {
class Armature;
class Bone;
}

class CUI_CommonRewardTips : public CUIBase {
public:
    static constexpr float kCloseDelay = 4.f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kFlyingCoins = 5;

    CUI_CommonRewardTips() : CUIBase("UI_CommonRewardTips", "UI_CommonRewardTips.json") {}
    ~CUI_CommonRewardTips() override;

    const std::vector<std::string>& GetWidgetNames() const override;
    bool Show(void* param, int len) override;
    bool OnLoadWiget() override;
    void OnFreeWiget() override;
    void OnShowPre(void* tips, int len) override;
    void OnHideEnd() override;
    void InitShow();
    void onFrameEvent(engine::Bone* bone, const std::string& eventName, int originFrame, int currentFrame);

    const CRunText& GetCounter() const { return m_counter; }
    engine::Armature* GetGift() const { return m_pGift; }
    // The control points and end of a flying coin's curve from p to t.
    static void CoinCurve(const engine::Vec2& p, const engine::Vec2& t, engine::Vec2& c1, engine::Vec2& c2);

private:
    // Lays the popup's coin counter (pill, coin, count) over the counter of the
    // screen beneath, so the player sees one count rolling up in place; where no
    // screen shows one, the layout's places.
    void PlaceCounter();
    void StartCounting();
    void StopCounter();

    CRunText m_counter;
    engine::Armature* m_pGift = nullptr;  // a child of "Panel_Box" while loaded
    std::map<int, int> m_rewards;
    int m_nLastAmount = 0;
    int m_nStartBalance = 0;
    std::function<void()> m_callback;
    int m_nCreditPending = 1;
    bool m_bCounting = false;  // the counter is on the frame listener
    struct Spot {
        engine::Vec2 position;
        engine::Size size;
    };
    std::array<Spot, 3> m_layoutSpots{};  // the counter's places in the layout
    std::pair<float, engine::Color4B> m_layoutFont{};  // the count's font size and colour there
    bool m_bLayoutKept = false;
};
