// The spin window over the whole game on the shipped data: the reels stop on
// the prize's digits, the prize is paid once with the reward popup, and the
// caller hears of the close.
#include "game/screens/UI_Com_Spin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/screens/UI_CommonRewardTips.h"
#include "tests/support/WindowFixture.h"

namespace {

constexpr int kToday = 19675;  // the fixture's clock, 2023-11-14

class SpinTest : public windowtest::WindowTest {
protected:
    CUI_Com_Spin* Spin() { return Wnd<CUI_Com_Spin>("UI_Common_Spin"); }
    engine::ui::Button* Go() { return dynamic_cast<engine::ui::Button*>(Spin()->GetNode("Bt_Go")); }
    // Shown as the puzzle unit shows it after a level, counting its closes.
    void ShowSpin(int reward, int title = 3) {
        sSpinData data;
        data.reward = reward;
        data.titleTextId = title;
        data.buttonTextId = 4;
        data.extra = 5;
        data.flag = false;
        data.onClosed = [this]() { ++closes_; };
        ASSERT_TRUE(Spin()->Show(&data, 0));
    }
    // How many digit cells reel i stands above its start.
    float CellsUp(int i) {
        return (Spin()->GetReel(i)->getPositionY() - Spin()->GetReelStart(i).y) / Spin()->GetStep();
    }
    int closes_ = 0;
};

TEST_F(SpinTest, TheDigitsOfAPrizeInReelOrder) {
    struct Case {
        int reward;
        std::vector<int> digits;
    };
    for (const Case& c : {Case{95, {5, 9, 0}}, Case{100, {0, 0, 1}}, Case{7, {7, 0, 0}}, Case{999, {9, 9, 9}}}) {
        EXPECT_EQ(CUI_Com_Spin::ReelDigits(c.reward), c.digits) << c.reward;
    }
}

TEST_F(SpinTest, TheReelsStopOnThePrizeWhichIsPaidOnceAndTheCallerHearsOfTheClose) {
    SetCoins(100);
    ShowSpin(95);
    EXPECT_EQ(TextOf(Spin(), "Text_Title"), "Level complete!\nSpin for bonus coins");
    EXPECT_EQ(Go()->getTitleText(), "Spin");
    EXPECT_EQ(HostCount("playAd(2,1)"), 1);
    StepSeconds(0.6);  // the body has risen

    Tap(Go());
    EXPECT_FALSE(Go()->isTouchEnabled());
    Tap(Go());  // a second press while the reels roll
    StepSeconds(3.6);
    // The units stop first, the hundreds last, each on its digit (k cells up shows k - 1).
    EXPECT_EQ(Effects(), (std::vector<std::string>{"click.mp3", "spin_num1.mp3", "spin_num2.mp3", "spin_num3.mp3"}));
    EXPECT_NEAR(CellsUp(0), 6, 0.01);
    EXPECT_NEAR(CellsUp(1), 10, 0.01);
    EXPECT_NEAR(CellsUp(2), 1, 0.01);
    EXPECT_EQ(Coins(), 100) << "paid half a second after the last reel";

    StepSeconds(0.6);
    EXPECT_EQ(Coins(), 195);
    EXPECT_EQ(Player()->GetNumProp(PROP_LAST_SPIN_DAY), kToday);
    EXPECT_TRUE(Wnd<CUI_CommonRewardTips>("UI_CommonRewardTips")->IsVisable());
    StepSeconds(1);
    EXPECT_FALSE(Spin()->IsVisable());
    EXPECT_EQ(closes_, 1);
    StepSeconds(10);
    EXPECT_EQ(Coins(), 195);
    EXPECT_EQ(closes_, 1);

    // Opened again: the reels are back at their start and the button works.
    ShowSpin(12);
    for (int i = 0; i < CUI_Com_Spin::kReels; ++i) EXPECT_NEAR(CellsUp(i), 0, 0.01) << i;
    EXPECT_TRUE(Go()->isTouchEnabled());
}

TEST_F(SpinTest, TheChapterEndSpinIsTitledSoAndStillCallsBack) {
    ShowSpin(50, CUI_Com_Spin::kChapterEndTitle);
    EXPECT_EQ(TextOf(Spin(), "Text_Title"), "Chapter complete!\nSpin for bonus coins");
    StepSeconds(0.6);
    Tap(Go());
    StepSeconds(6);
    EXPECT_FALSE(Spin()->IsVisable());
    EXPECT_EQ(closes_, 1) << "the caller hears of the close after the chapter list is asked for";
}

}  // namespace
