/*
 * Earns activity points through the achievement part and checks how the activity window shows them
 * and pays for them. Recorded tasks raise the points, the points open the boxes, and a tap on an
 * open box pays its coins and marks it claimed. The window is tested both when it is shown after
 * the points were earned and when they arrive while it is open. One test restarts the game to read
 * the claim back from the save file.
 */
#include "game/screens/UI_Com_Huoyue.h"

#include <gtest/gtest.h>

#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/data/IAchieveLoader.h"
#include "game/data/IGameDataCenter.h"
#include "game/entity/IAchievePart.h"
#include "game/screens/UI_Com_HuoyueItem.h"
#include "tests/support/WindowFixture.h"

namespace {

class ActivityTest : public windowtest::WindowTest {
protected:
    CUI_Com_Huoyue* Activity() { return Wnd<CUI_Com_Huoyue>("UI_Com_Huoyue"); }
    IAchievePart* Tasks() { return dynamic_cast<IAchievePart*>(Player()->GetPart(PART_ACHIEVE)); }
    // The five boxes use the same child names, so the search starts at the box's own node,
    // "ImgItem1" to "ImgItem5", and not at the window's root.
    engine::Node* BoxPart(int box, const char* name) {
        return CUIBase::SeekNodeFromRootNode(Activity()->GetNode("ImgItem" + std::to_string(box)), name);
    }
    engine::ui::Widget* Coin(int box) { return dynamic_cast<engine::ui::Widget*>(BoxPart(box, "BtCoin")); }
    bool Shows(int box, const char* name) { return BoxPart(box, name)->isVisible(); }
    std::string RowText(size_t row, const char* name) {
        // Rows count from 0, unlike the boxes, which count from 1.
        auto* text = dynamic_cast<engine::ui::Text*>(
            CUIBase::SeekNodeFromRootNode(Activity()->GetRows()[row]->GetRowNode(), name));
        return text ? text->getString() : "<none>";
    }
    // 45 points: a hint (20) and twenty board words (25).
    void Earn45() {
        Tasks()->RecordAchieve(ACHIEVE_USE_TIPS, 1, 1, 1);
        Tasks()->RecordAchieve(ACHIEVE_FIND_WORD, 20, 1, 1);
        ASSERT_EQ(Tasks()->GetHuoyueValue(), 45);
    }
};

TEST_F(ActivityTest, FortyFivePointsOpenTheFirstTwoBoxesAndFillTheBarSo) {
    Earn45();
    ASSERT_TRUE(Activity()->Show(nullptr, 0));
    // Time for the pulse to begin; the scale of an open box is above 1 by then.
    StepSeconds(0.3);
    for (int box = 1; box <= 5; ++box) {
        SCOPED_TRACE(box);
        const bool open = box <= 2;
        EXPECT_EQ(Coin(box)->isTouchEnabled(), open);
        EXPECT_EQ(Shows(box, "ImgLingqu"), open);
        EXPECT_FALSE(Shows(box, "ImgHave"));
        EXPECT_EQ(Coin(box)->getScale() > 1.f, open) << "an open box pulses";
    }
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(Activity()->GetNode("Progress"));
    ASSERT_NE(bar, nullptr);
    // The bar's percentage equals the points, 45 for 45.
    EXPECT_FLOAT_EQ(bar->getPercent(), 45.f);
}

TEST_F(ActivityTest, OpeningABoxPaysItsCoinsOnceAndMarksItClaimed) {
    Earn45();
    // Set after the points are earned, so the sums below start from exactly 100: box 2 adds 80 and
    // gives 180.
    SetCoins(100);
    ASSERT_TRUE(Activity()->Show(nullptr, 0));
    // Lets the window finish opening before the button is tapped.
    StepSeconds(0.6);
    Tap(Coin(2));
    EXPECT_EQ(Coins(), 180);
    EXPECT_EQ(Tasks()->GetHuoyueState(2), HUOYUE_GOT);
    EXPECT_TRUE(Wnd<CUIBase>("UI_CommonRewardTips")->IsVisable());
    EXPECT_EQ(HostCount("ossEvent(Function,Activity,id:2)"), 1);
    EXPECT_TRUE(Shows(2, "ImgHave"));
    EXPECT_FALSE(Coin(2)->isTouchEnabled());
    EXPECT_TRUE(Coin(1)->isTouchEnabled()) << "box 1 is still to claim";
    EXPECT_TRUE(Shows(1, "ImgLingqu"));

    Tap(Coin(2));
    EXPECT_EQ(Coins(), 180) << "a claimed box pays nothing more";
}

TEST_F(ActivityTest, TheClaimReachesTheSaveFileAtOnce) {
    Earn45();
    SetCoins(100);
    ASSERT_TRUE(Activity()->Show(nullptr, 0));
    StepSeconds(0.6);
    Tap(Coin(1));
    // A new game, the same day, reads what the file holds.
    EndGameProcessState();
    // The clock is handed over again before the new game is created, so that it starts on the same
    // day and the claim still counts.
    engine::Director::getInstance().setVirtualClock(clock_.get());
    ASSERT_NE(CreateClientGlobal(), nullptr);
    StepFrames(2);
    // 100 coins and the 50 of box 1. The helpers look the player up on each call, so they read the
    // new game.
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(Tasks()->GetHuoyueState(1), HUOYUE_GOT);
}

TEST_F(ActivityTest, EveryTaskHasARowThatFollowsItsCount) {
    ASSERT_TRUE(Activity()->Show(nullptr, 0));
    std::vector<int> ids;
    GetClientGlobal()->GetGameDataCenter()->GetAchieveLoader()->GetAllAchieve(ids);
    ASSERT_EQ(Activity()->GetRows().size(), ids.size());
    EXPECT_EQ(RowText(2, "lbName"), "Level climber");
    EXPECT_EQ(RowText(2, "lbTips"), "Pass 3 levels");
    EXPECT_EQ(RowText(2, "LbValue"), "+30");
    EXPECT_EQ(RowText(2, "lbJindu"), "0/3");
    // Kept across the record below: the same node must change, so the row is updated in place and
    // not built again.
    engine::Node* done = CUIBase::SeekNodeFromRootNode(Activity()->GetRows()[2]->GetRowNode(), "Img_OK");
    EXPECT_FALSE(done->isVisible());

    // Three passed levels fill the task from 0/3 to 3/3, and its 30 points are enough for box 1.
    // The window is not shown again in between.
    Tasks()->RecordAchieve(ACHIEVE_PASS_LEVEL, 3, 1, 1);
    EXPECT_EQ(RowText(2, "lbJindu"), "3/3");
    EXPECT_TRUE(done->isVisible());
    EXPECT_TRUE(Coin(1)->isTouchEnabled()) << "30 points open box 1 while the window is open";
}

TEST_F(ActivityTest, CloseShrinksTheBodyAwayThenHides) {
    ASSERT_TRUE(Activity()->Show(nullptr, 0));
    StepSeconds(0.6);
    Tap(Activity()->GetNode("BtClose"));
    // The tap only starts the shrinking; the window stays visible until that ends, within 0.35 s.
    EXPECT_TRUE(Activity()->IsVisable());
    StepSeconds(0.35);
    EXPECT_FALSE(Activity()->IsVisable());
    // Freed, the rows are gone with their subscriptions.
    Activity()->FreeWiget();
    EXPECT_TRUE(Activity()->GetRows().empty());
    // No expectation follows: a row still subscribed would be called here after it was freed.
    Tasks()->RecordAchieve(ACHIEVE_USE_TIPS, 1, 1, 1);
}

}  // namespace
