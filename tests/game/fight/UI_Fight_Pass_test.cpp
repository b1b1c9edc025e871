/*
 * Runs the window shown after a finished level through its two buttons, with the player properties
 * set before each show. One counter, raised by the callback given to Show, tells how often the
 * next level was started, while the host call log and the coin total show the ad request and the
 * rating reward. The delayed effects are checked by stepping the clock to just before and just
 * after they fall due.
 */
#include "game/fight/UI_Fight_Pass.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Widget.h"
#include "game/screens/UI_CommonRewardTips.h"
#include "tests/support/WindowFixture.h"

namespace {

using windowtest::WindowTest;

class PassTest : public WindowTest {
protected:
    CUI_Fight_Pass* Pass() { return Wnd<CUI_Fight_Pass>("UI_Fight_Pass"); }
    engine::ui::Widget* Button(const char* name) {
        return dynamic_cast<engine::ui::Widget*>(Pass()->GetNode(name));
    }
    // Shown as the puzzle unit shows it, with a callback that counts its runs.
    void ShowPass() {
        // The window gets the address of a local that ends with this helper, while the tap comes
        // later, so a window that kept only the pointer would call a dead object.
        std::function<void()> next = [this]() { ++nextLevels_; };
        ASSERT_TRUE(Pass()->Show(&next, 0));
    }
    int nextLevels_ = 0;
};

TEST_F(PassTest, TheRatingIsOfferedFromLevelSixUntilThePlayerRated) {
    struct Case {
        int currentLevel, rated;
        bool offered;
    };
    // Levels 5 and 6 stand on both sides of the border, and the last case shows that the rated
    // flag wins over a level that is high enough.
    for (const Case& c : {Case{5, 0, false}, Case{6, 0, true}, Case{40, 0, true}, Case{6, 1, false}}) {
        SCOPED_TRACE(c.currentLevel);
        SetProp(PROP_CUR_LEVEL, c.currentLevel);
        SetProp(PROP_RATED, c.rated);
        ShowPass();
        EXPECT_EQ(Button("Bt_Rate")->isVisible(), c.offered);
        EXPECT_EQ(Button("Bt_Rate")->isTouchEnabled(), c.offered);
        EXPECT_TRUE(Button("Bt_continue")->isTouchEnabled());
        Pass()->Hide();
    }
}

TEST_F(PassTest, ContinueHidesAndStartsTheNextLevelOnce) {
    SetProp(PROP_CUR_LEVEL, 2);
    ShowPass();
    StepSeconds(0.9);
    EXPECT_EQ(HostCount("playAd(1,1)"), 0);
    StepSeconds(0.2);
    EXPECT_EQ(HostCount("playAd(1,1)"), 1) << "an ad is asked for a second after the show";

    Tap(Button("Bt_continue"));
    EXPECT_FALSE(Pass()->IsVisable());
    EXPECT_EQ(nextLevels_, 1);
    EXPECT_EQ(Effects(), std::vector<std::string>{"click.mp3"});
    EXPECT_FALSE(Button("Bt_continue")->isTouchEnabled());

    // A later show without a callback runs none of the earlier one.
    ASSERT_TRUE(Pass()->Show(nullptr, 0));
    // Called directly because the window now has no callback: the count staying at 1 shows that
    // the second show dropped the first one's.
    Pass()->OnClickContinue();
    EXPECT_EQ(nextLevels_, 1);
}

TEST_F(PassTest, RatingPaysOnceAfterFiveSecondsOnTheWindow) {
    SetProp(PROP_CUR_LEVEL, 6);
    SetCoins(100);
    ShowPass();
    Tap(Button("Bt_Rate"));
    EXPECT_EQ(HostCount("goDdiscuss()"), 1);
    EXPECT_EQ(HostCount("ossEvent(Function,Rate Us,Begin)"), 1);
    EXPECT_FALSE(Button("Bt_Rate")->isTouchEnabled()) << "one click";
    StepSeconds(4.8);
    EXPECT_EQ(Coins(), 100);
    StepSeconds(0.4);
    // At 5.2 s the reward is in: 100 + 240 = 340.
    EXPECT_EQ(Coins(), 340);
    EXPECT_EQ(Player()->GetNumProp(PROP_RATED), 1);
    auto* popup = Wnd<CUI_CommonRewardTips>("UI_CommonRewardTips");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsVisable());
    StepSeconds(10);
    EXPECT_EQ(Coins(), 340) << "paid once";

    // Leaving before the five seconds pays nothing.
    Pass()->Hide();
    // With the flag still at 1 the button would not be offered, and the second half could not
    // click it.
    SetProp(PROP_RATED, 0);
    ShowPass();
    Tap(Button("Bt_Rate"));
    StepSeconds(2);
    Tap(Button("Bt_continue"));
    // That makes 8 s since the click, well past the five at which the first round paid.
    StepSeconds(6);
    EXPECT_EQ(Coins(), 340);
    EXPECT_EQ(Player()->GetNumProp(PROP_RATED), 0);
}

}  // namespace
