// The prize box and the bonus-word list over the whole game on the shipped
// data: found bonus words wait in the box until ten of them are paid out.
#include "game/fight/UI_Fight_Prize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/fight/UI_Fight_Bonus.h"
#include "game/screens/UI_CommonRewardTips.h"
#include "tests/support/WindowFixture.h"

namespace {

// The tests share one bookkeeping: a bonus word exists as a coin record in the container, an entry
// in the waiting list and a step of the found count. The box and the list only read right when all
// three agree, so words are added through FindBonus alone.
class PrizeTest : public windowtest::WindowTest {
protected:
    CUI_Fight_Prize* Box() { return Wnd<CUI_Fight_Prize>("UI_Fight_PrizeBox"); }
    CUI_Fight_Bonus* List() { return Wnd<CUI_Fight_Bonus>("UI_Fight_BonusWords"); }
    // Gives null when the node is missing or is no widget. Callers use the result unchecked, so a
    // renamed node crashes the test instead of failing an expectation.
    engine::ui::Widget* In(CUIBase* wnd, const char* name) { return dynamic_cast<engine::ui::Widget*>(wnd->GetNode(name)); }
    const sLevelData* Level(int id) { return GetClientGlobal()->GetGameDataCenter()->GetLevelConf()->GetLevelConfig(id); }

    // A bonus word found as the puzzle books one: its record of `coins` in the
    // bonus container, its place in the waiting list, the found count.
    void FindBonus(int level, int index, int coins) {
        // Read once before anything changes, since the record id and the new count must be the
        // same number: with 3 words found, the next one becomes record 4 and the count becomes 4.
        const int found = Player()->GetNumProp(PROP_BONUS_FOUND);
        Container(CONTAINER_BONUS)->AddGoods(found + 1, coins);
        Levels()->addOtherToVec(level, index);
        SetProp(PROP_BONUS_FOUND, found + 1);
    }
    // Words 1 .. n of the first level with that many bonus words, worth 1, 2, ... coins.
    void FindBonusWords(int n) {
        // The search ends at the first id without a level, so it relies on the shipped levels
        // being numbered from 1 without gaps.
        for (int id = 1; const sLevelData* level = Level(id); ++id) {
            if (static_cast<int>(level->bonusAnswer.size()) < n) continue;
            // Index i is worth i + 1 coins, so on a fresh player record id and coin value are
            // equal, which makes the sums below easy to check.
            for (int i = 0; i < n; ++i) FindBonus(id, i, i + 1);
            return;
        }
        // FAIL leaves only this helper; the calling test goes on with no words booked, and its own
        // expectations fail after it.
        FAIL() << "no shipped level has " << n << " bonus words";
    }
};

TEST_F(PrizeTest, NineWaitingWordsCannotBeCollected) {
    SetCoins(100);
    FindBonusWords(9);
    ASSERT_TRUE(Box()->Show(nullptr, 0));
    EXPECT_EQ(TextOf(Box(), "Text_Percent"), "9/10");
    // The sum of nine records, 1 + 2 + ... + 9 = 45, shown although it cannot be collected yet.
    EXPECT_EQ(TextOf(Box(), "Text_GoldNum"), "45");
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LoadingBar*>(Box()->GetNode("Bar_Loading"))->getPercent(), 90.f);
    EXPECT_FALSE(In(Box(), "Bt_Collect")->isBright());
    EXPECT_FALSE(In(Box(), "Bt_Collect")->isTouchEnabled());

    // The disabled button would swallow a tap, so the method is called directly to show that it
    // refuses on its own with fewer than ten words.
    Box()->CollectRewards();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Levels()->getNumOfOthers(), 9);
    EXPECT_EQ(Player()->GetNumProp(PROP_BONUS_COLLECTED), 0);
}

TEST_F(PrizeTest, CollectingPaysTheTenOldestAndLeavesTheRestWaiting) {
    SetCoins(100);
    FindBonusWords(13);
    ASSERT_TRUE(Box()->Show(nullptr, 0));
    StepSeconds(0.5);  // the show animation
    EXPECT_EQ(TextOf(Box(), "Text_Percent"), "13/10");
    EXPECT_EQ(TextOf(Box(), "Text_GoldNum"), "91") << "every waiting record, 1 + 2 + ... + 13";
    EXPECT_TRUE(In(Box(), "Bt_Collect")->isBright());

    Tap(In(Box(), "Bt_Collect"));
    // 100 + (1 + 2 + ... + 10) = 155; the 91 shown before also counted records 11 to 13, which are
    // not paid yet.
    EXPECT_EQ(Coins(), 155) << "records 1 .. 10";
    EXPECT_EQ(Player()->GetNumProp(PROP_BONUS_COLLECTED), 10);
    EXPECT_EQ(Levels()->getNumOfOthers(), 3);
    for (int id = 1; id <= 10; ++id) EXPECT_EQ(Container(CONTAINER_BONUS)->GetGoodsNum(id), 0) << id;
    // The first record beyond the ten keeps its 11 coins, so the payout went by age and stopped in
    // time.
    EXPECT_EQ(Container(CONTAINER_BONUS)->GetGoodsNum(11), 11);
    auto* popup = Wnd<CUI_CommonRewardTips>("UI_CommonRewardTips");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsVisable());
    StepSeconds(1);
    EXPECT_FALSE(Box()->IsVisable());
    const auto sounds = Effects();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "click.mp3"), sounds.end());

    // The three left are the next box's first.
    ASSERT_TRUE(Box()->Show(nullptr, 0));
    EXPECT_EQ(TextOf(Box(), "Text_Percent"), "3/10");
    // Records 11, 12 and 13 are left: 11 + 12 + 13 = 36.
    EXPECT_EQ(TextOf(Box(), "Text_GoldNum"), "36");
    EXPECT_FALSE(In(Box(), "Bt_Collect")->isTouchEnabled());
}

TEST_F(PrizeTest, TheBonusListNamesTheWaitingWordsOrSaysThereAreNone) {
    ASSERT_TRUE(List()->Show(nullptr, 0));
    EXPECT_TRUE(In(List(), "Text_Tips")->isVisible());
    EXPECT_FALSE(In(List(), "Text_Words")->isVisible());
    // Only the first 18 characters, the length of the expected text, are compared, so the rest of
    // the message may change freely.
    EXPECT_EQ(TextOf(List(), "Text_Tips").substr(0, 18), "No bonus words yet");
    EXPECT_EQ(dynamic_cast<engine::ui::Button*>(List()->GetNode("Bt_OK"))->getTitleText(), "OK");
    Tap(In(List(), "Bt_OK"));
    StepSeconds(1);
    EXPECT_FALSE(List()->IsVisable());

    FindBonusWords(2);
    const sLevelData* level = nullptr;
    // Repeats the search of FindBonusWords(2) to land on the same level. The body is empty because
    // the loop header does all the work, and the pointer ends null if the levels run out.
    for (int id = 1; (level = Level(id)) && level->bonusAnswer.size() < 2; ++id) {
    }
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(List()->Show(nullptr, 0));
    EXPECT_FALSE(In(List(), "Text_Tips")->isVisible());
    EXPECT_TRUE(In(List(), "Text_Words")->isVisible());
    // Two spaces follow each word, the last one included.
    EXPECT_EQ(TextOf(List(), "Text_Words"), level->bonusAnswer[0] + "  " + level->bonusAnswer[1] + "  ");
    Tap(In(List(), "Bt_Close"));
    StepSeconds(1);
    EXPECT_FALSE(List()->IsVisable());
}

TEST_F(PrizeTest, TheBoxOpensTheBonusListWithoutASound) {
    ASSERT_TRUE(Box()->Show(nullptr, 0));
    StepSeconds(0.5);
    // Cleared after the show has settled, so that the empty log below speaks for the tap alone.
    audio_.clearLog();
    Tap(In(Box(), "Bt_Bonus"));
    EXPECT_TRUE(List()->IsVisable());
    EXPECT_TRUE(Effects().empty());
    Tap(In(Box(), "Bt_Esc"));
    StepSeconds(1);
    EXPECT_FALSE(Box()->IsVisable());
}

}  // namespace
