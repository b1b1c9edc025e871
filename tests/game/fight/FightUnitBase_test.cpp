// The puzzle rules: judging spelled words, the bookkeeping of found board and
// bonus words, completion with its prize wheel, ads and saves, resuming, and the
// way home past the last level.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "tests/support/FightFixture.h"
#include "tests/support/EventSpy.h"

namespace fighttest {
namespace {

class FightUnitTest : public FightTest {};

TEST_F(FightUnitTest, ANewPlayerStartsLevelOneWithItsBoardAndRing) {
    ASSERT_NE(Unit()->GetLevelData(), nullptr);
    EXPECT_EQ(Unit()->GetLevelData()->Id, 1);
    EXPECT_TRUE(Unit()->IsArmed());
    EXPECT_EQ(Progress()->getLevelState(1), LEVEL_STATE_OPEN);
    EXPECT_EQ(host_.Count("ossLevel(Level_1,1)"), 1);
    ASSERT_NE(Screen()->GetWordPanel(0), nullptr);
    ASSERT_NE(Screen()->GetWordPanel(1), nullptr);
    EXPECT_EQ(Screen()->GetWordPanel(2), nullptr) << "two board words, two panels";
    // A button's action tag is its ring position counted from 0. The spelling tests pass the same
    // positions to checkTopic() and SpelledText().
    for (int p = 0; p < 3; ++p) {
        ASSERT_NE(Screen()->GetRingButton(p), nullptr);
        EXPECT_EQ(Screen()->GetRingButton(p)->getActionTag(), p);
    }
}

// The steps share one running level, so their order matters: the second "cat" gives 3 because the
// first was booked, and the later rows still expect word 0 in the found list.
TEST_F(FightUnitTest, EachSpelledWordIsJudgedAndBookedInTurn) {
    struct Step {
        const char* word;
        int verdict;
        int warning;  // text id shown, 0 for none
        const char* sound;
        std::vector<int> found;
        int bonusFound;
    };
    const Step steps[] = {
        {"cat", 1, 0, "wright.mp3", {0}, 0},
        {"cat", 3, 2, "wright.mp3", {0}, 0},   // again: already found
        {"ca", 2, 1, "wrong.mp3", {0}, 0},     // no board word has two letters
        {"tac", 2, 0, "wrong.mp3", {0}, 0},    // board words have three letters
        {"", 2, 0, "wrong.mp3", {0}, 0},       // a tap on no letter
        {"ta", 1, 0, "wright.mp3", {0}, 1},    // a bonus word
        {"ta", 3, 2, "wright.mp3", {0}, 1},    // the same bonus word again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.word);
        // Shows and sounds add up over the whole test, so each step is measured against the count
        // just before it.
        const int tipsBefore = tips_->shows;
        const int soundBefore = SoundCount(s.sound);
        EXPECT_EQ(Spell(s.word), s.verdict);
        // A repeat plays the same sound as a new word; the verdict and the warning tell the two
        // apart.
        EXPECT_EQ(SoundCount(s.sound), soundBefore + 1);
        if (s.warning) {
            ASSERT_EQ(tips_->shows, tipsBefore + 1);
            EXPECT_EQ(tips_->tips.back().param, s.warning);
        } else {
            EXPECT_EQ(tips_->shows, tipsBefore);
        }
        // The list holds indexes into the level's board words, so {0} stands for "cat". Bonus
        // words stay out of it and are counted in PROP_BONUS_FOUND.
        std::vector<int> found;
        Unit()->GetFinsh(found);
        EXPECT_EQ(found, s.found);
        std::vector<int> stored;
        Progress()->getLevelFinsh(1, stored);
        EXPECT_EQ(stored, s.found) << "found words are stored at once";
        EXPECT_EQ(Prop(PROP_BONUS_FOUND), s.bonusFound);
    }
    // The bonus word's record: goods 1 of container 1 worth the level's 2 coins.
    EXPECT_EQ(Container(CONTAINER_BONUS)->GetGoodsNum(1), 2);
    // Bonus words are stored by their own index, apart from the board words: "ta" is bonus word 0
    // of level 1. Spelling it twice leaves one entry and one word waiting for the prize box.
    std::vector<int> others;
    Progress()->getLevelOther(1, others);
    EXPECT_EQ(others, std::vector<int>{0});
    EXPECT_EQ(Progress()->getNumOfOthers(), 1);
}

// The save record keeps 30 found bonus words a level, 100 words waiting for the
// prize box and 200 goods entries. A bonus word past one of them is neither paid
// nor kept, with the reason shown; once the box frees room it counts again.
TEST_F(FightUnitTest, ABonusWordPastWhatTheSaveKeepsIsNeitherPaidNorKept) {
    // The fill brings the save exactly to one limit, so that the next bonus word is the first one
    // too many.
    struct Case {
        const char* limit;
        std::function<void()> fill;
        int warning;
    };
    const Case cases[] = {
        {"30 found on the level", [] { Progress()->setLevelOther(2, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                                                     18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}); },
         5},
        {"100 waiting for the box", [] { for (int i = 0; i < 100; ++i) Progress()->addOtherToVec(1, 0); }, 7},
        {"200 goods entries", [] {
             // Entries of the main container count towards the 200, so the fill makes up the
             // difference. With 3 entries there, ids 1000 to 1196 add 197 and the total is 200.
             // Ids from 1000 up keep clear of the low ids that bonus records take.
             std::set<int> ids;
             const int main = Container(CONTAINER_MAIN)->GetAllGoods(ids);
             for (int id = 1000; id < 1000 + 200 - main; ++id) Container(CONTAINER_BONUS)->AddGoods(id, 1);
         }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // The fill runs on a level that has already started, so the limit is met in the middle of
        // play and not at loading.
        StartLevel(2);
        SettleLevelStart();
        c.fill();
        std::vector<int> before;
        Progress()->getLevelOther(2, before);
        // These counts are taken after the fill, so a difference later on can come from the
        // spelled word alone.
        const int pending = Progress()->getNumOfOthers(), records = Prop(PROP_BONUS_FOUND);
        const int tipsBefore = tips_->shows;
        EXPECT_EQ(Spell("top"), 4);
        ASSERT_EQ(tips_->shows, tipsBefore + 1);
        EXPECT_EQ(tips_->tips.back().param, c.warning);
        std::vector<int> after;
        Progress()->getLevelOther(2, after);
        EXPECT_EQ(after, before) << "the word is not kept";
        EXPECT_EQ(Progress()->getNumOfOthers(), pending);
        EXPECT_EQ(Prop(PROP_BONUS_FOUND), records) << "nor paid";
        // A bonus record takes the goods id that follows the number already found: with 0 found,
        // the first record is goods 1. That next id must still be empty here.
        EXPECT_EQ(Container(CONTAINER_BONUS)->GetGoodsNum(records + 1), 0);
        // Clear the fill for the next case.
        Progress()->setLevelOther(2, {});
        while (Progress()->getNumOfOthers() > 0) Progress()->removeTenWords();
        // Goods left over from this case would count towards the 200 entries in the next one, and
        // in the final check that the word is accepted again.
        Container(CONTAINER_BONUS)->RemoveAllGoods();
    }
    // With room again the same word counts.
    EXPECT_EQ(Spell("top"), 1);
    // One waiting word shows both that the loop above emptied the queue and that the refused
    // attempts added nothing to it.
    EXPECT_EQ(Progress()->getNumOfOthers(), 1);
}

// The bonus list wins over the board: the word pays as a bonus and its board panel stays unfilled,
// so the panel's letters must come from another spelling or a hint if at all.
TEST_F(FightUnitTest, AWordThatIsBothABoardAndABonusWordCountsAsBonus) {
    StartLevel(3);
    EXPECT_EQ(Spell("god"), 1);
    std::vector<int> found;
    Unit()->GetFinsh(found);
    EXPECT_TRUE(found.empty()) << "the board is not filled";
    EXPECT_EQ(Prop(PROP_BONUS_FOUND), 1);
}

// The warning depends on length: "spt" has three letters where the board words have four. A wrong
// word of a fitting length, such as "tac" on level 1, gets verdict 2 without a warning.
TEST_F(FightUnitTest, ANonWordOfALengthNoBoardWordHasIsWarnedAbout) {
    StartLevel(2);  // board words of four letters
    EXPECT_EQ(Spell("spt"), 2);
    ASSERT_EQ(tips_->tips.size(), 1u);
    EXPECT_EQ(tips_->tips[0].param, 1);
    EXPECT_EQ(Spell("s"), 2) << "a single letter is never warned about";
    EXPECT_EQ(tips_->tips.size(), 1u);
}

// Traced: "stop" makes 1, its repeat leaves 1, the bonus word "top" makes 2, "pots" makes 3 and
// the miss "xx" sets 0. Board and bonus words feed the same count.
TEST_F(FightUnitTest, TheComboCountsNewWordsInARowAndAMissStartsItAgain) {
    StartLevel(2);
    Spell("stop");
    Spell("stop");  // a repeat keeps the count
    Spell("top");
    EXPECT_EQ(Unit()->GetCombo(), 2);
    Spell("pots");
    EXPECT_EQ(Unit()->GetCombo(), 3);
    Spell("xx");
    EXPECT_EQ(Unit()->GetCombo(), 0);
}

TEST_F(FightUnitTest, TheFirstBonusWordOpensTheBonusHelpOnceTheBurstHasFlown) {
    // The bonus page belongs to a tutorial step not yet reached. With a step above 19 the rest of
    // the test would prove nothing, so this is asserted first.
    ASSERT_LE(Prop(PROP_GUIDE_STEP), 19);
    EXPECT_EQ(Spell("ta"), 1);
    // Other help pages may have been shown by now, so the check looks for page 4 and does not
    // expect an empty list.
    for (const sCommonTips& page : how_->tips) EXPECT_NE(page.param, 4) << "the bonus page waits for the burst";
    StepSeconds(1.2);
    ASSERT_FALSE(how_->tips.empty());
    EXPECT_EQ(how_->tips.back().param, 4);
    EXPECT_EQ(Prop(PROP_GUIDE_STEP), 30);
    // Found words no longer count for the tutorial once it is past the bonus page.
    EXPECT_EQ(Spell("ta"), 3);
    EXPECT_EQ(Prop(PROP_GUIDE_STEP), 30);
}

TEST_F(FightUnitTest, CompletingALevelAdvancesSavesAndOpensTheLevelCompleteWindow) {
    // With the old file gone, finding one at the end proves that it was written during this test.
    std::filesystem::remove(SavePath());
    Spell("cat");
    Spell("act");
    EXPECT_EQ(Prop(PROP_CUR_LEVEL), 1) << "the check comes a second after the last word";
    // Completion is checked on a one-second delay; 1.1 s steps just past it.
    StepSeconds(1.1);
    EXPECT_EQ(Prop(PROP_CUR_LEVEL), 2);
    EXPECT_EQ(Progress()->getLevelState(1), LEVEL_STATE_PASSED);
    EXPECT_EQ(Progress()->getLevelState(2), LEVEL_STATE_OPEN);
    std::vector<int> stored;
    Progress()->getLevelFinsh(1, stored);
    // Passing a level clears its stored words, so a later replay starts from an empty board.
    EXPECT_TRUE(stored.empty());
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(SoundCount("pass.mp3"), 1);
    // The second number tells the stage of the level: 1 is reported at its start and 3 at its
    // completion.
    EXPECT_EQ(host_.Count("ossLevel(Level_1,3)"), 1);
    EXPECT_FALSE(Unit()->IsArmed());
    EXPECT_FALSE(Unit()->GetInput()->IsActive()) << "no more input until the next level";
    ASSERT_EQ(pass_->callbacks.size(), 1u);
    EXPECT_EQ(spin_->shows, 0) << "level 1 has no prize range";

    // A second check does nothing.
    Unit()->onCheckSuccess();
    // The level number moved from 1 to 2 on the first check. A second advance would make it 3 and
    // skip a level.
    EXPECT_EQ(Prop(PROP_CUR_LEVEL), 2);

    // Continue starts the next level.
    pass_->callbacks[0]();
    EXPECT_EQ(Unit()->GetLevelData()->Id, 2);
    EXPECT_TRUE(Unit()->IsArmed());
    EXPECT_TRUE(Unit()->GetInput()->IsActive());
    EXPECT_EQ(host_.Count("ossLevel(Level_2,1)"), 1);
}

// The window order hangs on a callback: the wheel is handed onClosed, and level complete stays
// shut until that is called. Dropping the callback would leave the player with no way on.
TEST_F(FightUnitTest, AFirstPassOfAPrizeLevelSpinsTheWheelWhoseCloseOpensLevelComplete) {
    StartLevel(2);
    for (const char* word : {"stop", "pots", "tops"}) Spell(word);
    StepSeconds(1.1);
    ASSERT_EQ(spin_->spins.size(), 1u);
    const sSpinData& spin = spin_->spins[0];
    EXPECT_EQ(spin.reward, 50);
    EXPECT_EQ(spin.titleTextId, 3);
    EXPECT_EQ(spin.buttonTextId, 4);
    EXPECT_EQ(spin.extra, 5);
    EXPECT_FALSE(spin.flag);
    EXPECT_EQ(Progress()->getLevelState(2), LEVEL_STATE_PASSED);
    EXPECT_EQ(pass_->shows, 0);
    ASSERT_TRUE(spin.onClosed);
    spin.onClosed();
    EXPECT_EQ(pass_->shows, 1);

    // A replay of the passed level goes straight to level complete.
    pass_->callbacks.clear();
    StartLevel(2);
    for (const char* word : {"stop", "pots", "tops"}) Spell(word);
    StepSeconds(1.1);
    // Level 2 is already stored as passed when the replay ends, so the wheel's count stays at 1
    // while level complete goes from 1 to 2.
    EXPECT_EQ(spin_->spins.size(), 1u);
    EXPECT_EQ(pass_->shows, 2);
}

TEST_F(FightUnitTest, ThePrizeIsDrawnFromTheLevelsRangeAndTitledByItsNumber) {
    struct Case {
        int level;
        std::vector<const char*> words;
        // A drawn reward differs from run to run, so -1 selects a check of both bounds, 10 and 20
        // included, in place of one exact number.
        int reward;  // -1: anywhere in 10..20
        int title;
    };
    const Case cases[] = {
        {5, {"cat"}, 0, 3},          // 80-20: a range the wrong way round offers nothing
        {10, {"cat"}, 5, 9},         // a tenth level has its own title
        {4, {"cat", "act"}, -1, 3},  // 10-20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const size_t before = spin_->spins.size();
        StartLevel(c.level);
        for (const char* word : c.words) Spell(word);
        StepSeconds(1.1);
        // The wheel opens even when the range offers nothing: level 5 spins once with a reward of
        // 0.
        ASSERT_EQ(spin_->spins.size(), before + 1);
        const sSpinData& spin = spin_->spins.back();
        if (c.reward >= 0) {
            EXPECT_EQ(spin.reward, c.reward);
        } else {
            EXPECT_GE(spin.reward, 10);
            EXPECT_LE(spin.reward, 20);
        }
        EXPECT_EQ(spin.titleTextId, c.title);
    }
}

// The wheel normally leads on to level complete, so a missing wheel window must not stop the level
// from ending or from being stored as passed.
TEST_F(FightUnitTest, WithoutAWheelAPrizeLevelGoesStraightToLevelComplete) {
    CUIMgr::getInstance()->RemoveWnd("UI_Common_Spin");
    StartLevel(2);
    for (const char* word : {"stop", "pots", "tops"}) Spell(word);
    StepSeconds(1.1);
    EXPECT_EQ(pass_->shows, 1);
    EXPECT_EQ(Progress()->getLevelState(2), LEVEL_STATE_PASSED);
}

TEST_F(FightUnitTest, CompletionAsksForAnAdOnEveryFifthLevelButTheTenths) {
    struct Case {
        int level;
        bool ad;
        size_t topicEvents;  // EVENT_TOPIC_CHANGED from the start to the end of the level
    };
    const Case cases[] = {{5, true, 1}, {10, false, 2}, {15, true, 1}, {1, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The spy is created before StartLevel() and lives for one case, so its count covers the
        // start and the end of that level and nothing of the one before.
        EventSpy spy(GetClientGlobal()->GetEventEngine(), {{EVENT_TOPIC_CHANGED, SOURCE_TYPE_GAME}});
        host_.calls.clear();
        StartLevel(c.level);
        // Both words are spelled on every level of the table, though levels 5 and 10 are complete
        // with "cat" alone.
        for (const char* word : {"cat", "act"}) Spell(word);
        StepSeconds(1.1);
        EXPECT_EQ(Prop(PROP_CUR_LEVEL), c.level + 1);
        EXPECT_EQ(host_.Count("playAd(2,1)"), c.ad ? 1 : 0);
        EXPECT_EQ(spy.Count(EVENT_TOPIC_CHANGED, SOURCE_TYPE_GAME), c.topicEvents);
    }
}

TEST_F(FightUnitTest, AnInterruptedLevelResumesWithItsFoundWords) {
    Spell("act");
    // Leave the play screen and come back: a fresh unit reads the stored words.
    CLayoutMgr::getInstance()->GetLayout("MainLayout")->Show(nullptr, 0);
    // The frames let the switch of layouts finish before the play screen is shown again.
    StepFrames(2);
    Layout()->Show(nullptr, 0);
    StepFrames(1);
    std::vector<int> found;
    Unit()->GetFinsh(found);
    EXPECT_EQ(found, std::vector<int>{1});
    // Words count from 0 and letters from 1 in GetWordCell(), so cell (1, 1) is the first letter
    // of "act".
    for (int j = 1; j <= 3; ++j) {
        engine::Node* bg = CUIBase::SeekNodeFromRootNode(Screen()->GetWordCell(1, j), "Img_bg");
        ASSERT_NE(bg, nullptr);
        EXPECT_TRUE(bg->isVisible()) << "found letters show at once";
        EXPECT_EQ(CUIBase::SeekNodeFromRootNode(Screen()->GetWordCell(0, j), "Img_bg")->isVisible(), false);
    }
    // The new unit judges the word as a repeat, so the restored words count for the rules as well
    // as for the display.
    EXPECT_EQ(Spell("act"), 3);
}

TEST_F(FightUnitTest, PastTheLastLevelThePlayerGoesHomeAndRoundToLevelOne) {
    host_.calls.clear();
    // No level 99 exists in the table, which puts the player past the last level.
    Player()->SetNumProp(PROP_CUR_LEVEL, 99, true);
    // Unit() must not be used from here on, so the checks below read the layouts, the player and
    // the host.
    Unit()->initTipic();  // the unit is gone after this
    StepFrames(2);
    EXPECT_TRUE(CLayoutMgr::getInstance()->GetLayout("MainLayout")->IsVisable());
    EXPECT_FALSE(Layout()->IsVisable());
    EXPECT_EQ(Prop(PROP_CUR_LEVEL), 1);
    // Going home asks for an ad with other arguments, (1,1), than completing a level does with
    // (2,1).
    EXPECT_EQ(host_.Count("playAd(1,1)"), 1);
}

TEST_F(FightUnitTest, TheSpelledTextJoinsTheRingLettersAndRefusesPositionsOffTheRing) {
    const sLevelData& level = *Unit()->GetLevelData();
    EXPECT_EQ(CFightUnitBase::SpelledText(level, {2, 1, 0}), "tac");
    EXPECT_EQ(CFightUnitBase::SpelledText(level, {}), "");
    // One bad position empties the whole text. Position 0 is valid on the three-letter ring, 3 is
    // one past its end, and no partial "c" comes back.
    EXPECT_EQ(CFightUnitBase::SpelledText(level, {0, 3}), "");
    EXPECT_EQ(CFightUnitBase::SpelledText(level, {-1}), "");
    EXPECT_EQ(Unit()->checkTopic({0, 1, 7}), 2) << "a position off the ring spells nothing";
}

}  // namespace
}  // namespace fighttest
