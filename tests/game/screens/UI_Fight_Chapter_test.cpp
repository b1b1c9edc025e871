/*
 * Sets level progress and checks how the chapter list shows it, and how the list opens a chapter,
 * returns, goes home and closes. Reach puts the progress in place and then rebuilds the list, so
 * each test starts from rows that have read that state. Later changes go through level states,
 * properties and game events, which the open rows must follow. The list closes with a turn, so the
 * tests step time before they expect it hidden. A second fixture uses a short table to reach a
 * last row that is not full.
 */
#include "game/screens/UI_Fight_Chapter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/core/EventDefine.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/fight/FightAccess.h"
#include "game/screens/UI_Fight_ChapterItem.h"
#include "game/screens/UI_Fight_Level.h"
#include "ScreenTestData.h"
#include "tests/support/WindowFixture.h"

namespace {

// The shipped table: chapters of twenty levels, thirty or more.
class ChapterListTest : public windowtest::WindowTest {
protected:
    CUI_Fight_Chapter* List() { return Wnd<CUI_Fight_Chapter>("UI_Fight_Chapter"); }

    // Levels 1..top-1 passed, top opened, current the current level; the list is
    // built again from that state, as a fresh start would build it.
    void Reach(int top, int current) {
        for (int level = 1; level < top; ++level) Levels()->setLevelState(level, LEVEL_STATE_PASSED);
        Levels()->setLevelState(top, LEVEL_STATE_OPEN);
        SetProp(PROP_CUR_LEVEL, current);
        // Freed after the progress is set, so that Show has to load new rows and no marks from an
        // earlier state remain.
        List()->FreeWiget();
        ASSERT_TRUE(List()->Show(nullptr, 0));
        // Waits until the list has turned in, so taps and angles start from its resting place.
        StepSeconds(0.4);
    }
    engine::ui::Widget* ChapterButton(int chapter) {
        const auto& rows = List()->GetRows();
        // Three chapters to a row, with rows from 0 and buttons from 1. Chapter 7 gives row 6 / 3
        // = 2 and button 6 % 3 + 1 = 1.
        const size_t row = static_cast<size_t>((chapter - 1) / 3);
        if (row >= rows.size()) return nullptr;
        return dynamic_cast<engine::ui::Widget*>(rows[row]->GetButton((chapter - 1) % 3 + 1));
    }
    bool Shows(int chapter, const char* mark) {
        engine::Node* node = CUIBase::SeekNodeFromRootNode(ChapterButton(chapter), mark);
        // A mark that is not found counts as not shown.
        return node && node->isVisible();
    }
    engine::ui::Text* Label(int chapter) {
        return dynamic_cast<engine::ui::Text*>(CUIBase::SeekNodeFromRootNode(ChapterButton(chapter), "pLabel"));
    }
};

TEST_F(ChapterListTest, ChaptersAreLockedReachedClearedAndCurrentByProgress) {
    // Chapter 3 holds levels 41 to 60, so level 45 leaves chapters 1 and 2 cleared and chapter 3
    // reached but not cleared.
    Reach(45, 45);  // top and current chapter 3
    const int chapters = GetClientGlobal()->GetGameDataCenter()->GetLevelConf()->GetChapterTotalNum();
    ASSERT_GE(chapters, 30);
    // Rounded up, so a row that is not full still counts: 30 chapters give 10 rows and 31 give 11.
    EXPECT_EQ(List()->GetRows().size(), static_cast<size_t>((chapters + 2) / 3));
    struct Case {
        int chapter;
        bool touchable, going, clear, current;
        engine::Color4B colour;
    };
    const engine::Color4B gold(231, 189, 75, 255), grey(188, 188, 188, 255);
    // Chapter 30 is in the table because a chapter far down the list needs its marks as much as
    // the first rows do; the ASSERT_GE above makes sure it exists.
    for (const Case& c : {Case{1, true, false, true, false, gold}, Case{2, true, false, true, false, gold},
                          Case{3, true, false, false, true, gold}, Case{4, false, true, false, false, grey},
                          Case{30, false, true, false, false, grey}}) {
        SCOPED_TRACE(c.chapter);
        ASSERT_NE(ChapterButton(c.chapter), nullptr);
        // The tag carries the chapter number, not the button's place in its row.
        EXPECT_EQ(ChapterButton(c.chapter)->getTag(), c.chapter);
        EXPECT_EQ(ChapterButton(c.chapter)->isTouchEnabled(), c.touchable);
        EXPECT_EQ(Shows(c.chapter, "Img_Going"), c.going);
        EXPECT_EQ(Shows(c.chapter, "Img_Clear"), c.clear);
        EXPECT_EQ(Shows(c.chapter, "Img_Current"), c.current);
        ASSERT_NE(Label(c.chapter), nullptr);
        EXPECT_EQ(Label(c.chapter)->getString(), std::to_string(c.chapter));
        EXPECT_EQ(Label(c.chapter)->getTextColor(), c.colour);
        EXPECT_TRUE(Label(c.chapter)->isShadowEnabled());
    }
}

TEST_F(ChapterListTest, ReplayingAnEarlierLevelMovesOnlyTheCurrentMark) {
    Reach(45, 5);  // top chapter 3, playing chapter 1 again
    // A chapter can be current and cleared at once: level 5 is played again while the progress
    // stays at 45.
    EXPECT_TRUE(Shows(1, "Img_Current"));
    EXPECT_TRUE(Shows(1, "Img_Clear"));
    EXPECT_FALSE(Shows(3, "Img_Current"));

    // Level 44 lies in chapter 3. The property is set before the event is fired, so rows that
    // answer the event read the new level.
    SetProp(PROP_CUR_LEVEL, 44);
    fight::FireGameEvent(EVENT_TOPIC_CHANGED);
    EXPECT_FALSE(Shows(1, "Img_Current"));
    EXPECT_TRUE(Shows(3, "Img_Current"));
}

TEST_F(ChapterListTest, OpeningTheFirstLevelOfALockedChapterReachesItAtOnce) {
    Reach(45, 45);
    ASSERT_TRUE(Shows(4, "Img_Going"));
    // Level 60 is the last of chapter 3 and 61 the first of chapter 4. Passing 60 alone changes no
    // mark; opening 61 clears chapter 3 and reaches chapter 4 together, without a new Show.
    Levels()->setLevelState(60, LEVEL_STATE_PASSED);
    EXPECT_FALSE(Shows(3, "Img_Clear")) << "only the level after a chapter clears it";
    Levels()->setLevelState(61, LEVEL_STATE_OPEN);
    EXPECT_FALSE(Shows(4, "Img_Going"));
    EXPECT_TRUE(ChapterButton(4)->isTouchEnabled());
    EXPECT_EQ(Label(4)->getTextColor(), engine::Color4B(231, 189, 75, 255));
    EXPECT_TRUE(Shows(3, "Img_Clear"));
    EXPECT_TRUE(Shows(5, "Img_Going")) << "chapter 5 has no level opened";
}

TEST_F(ChapterListTest, AReachedChapterOpensItsLevelsAndALockedOneIgnoresTheTouch) {
    Reach(45, 45);
    auto* levels = Wnd<CUI_Fight_Level>("UI_Fight_Level");
    Tap(ChapterButton(4));
    // Longer than the turn that closes the list, so a touch that was wrongly accepted would show
    // by now.
    StepSeconds(0.5);
    EXPECT_FALSE(levels->IsVisable());
    EXPECT_TRUE(List()->IsVisable());
    EXPECT_TRUE(Effects().empty());

    Tap(ChapterButton(2));
    EXPECT_EQ(Effects(), std::vector<std::string>{"click.mp3"});
    // The level window is up at once, while the list is still turning away, so both are visible
    // for a moment.
    EXPECT_TRUE(levels->IsVisable());
    EXPECT_EQ(levels->GetChapter(), 2);
    EXPECT_TRUE(List()->IsVisable()) << "the chapter list turns away first";
    StepSeconds(0.35);
    EXPECT_FALSE(List()->IsVisable());
}

TEST_F(ChapterListTest, ReturnTurnsTheListAwayAndHidesIt) {
    Reach(3, 3);
    engine::Node* root = List()->GetRootNode();
    EXPECT_FLOAT_EQ(root->getRotation(), 0.f) << "the show turned it in from -90 degrees";
    Tap(List()->GetNode("Bt_Return"));
    // About half of the turn: the root is near -45 degrees on its way to -90 and the list is still
    // visible. The hide comes only when the turn is over.
    StepSeconds(0.15);
    EXPECT_TRUE(List()->IsVisable());
    EXPECT_NEAR(root->getRotation(), -45.f, 3.f);
    StepSeconds(0.2);
    EXPECT_FALSE(List()->IsVisable());
}

TEST_F(ChapterListTest, HomeShowsTheCurtainThenTheHomeLayoutAndCloses) {
    ILayoutBase* play = CLayoutMgr::getInstance()->GetLayout("FightLayout");
    ILayoutBase* home = CLayoutMgr::getInstance()->GetLayout("MainLayout");
    // The play layout must be up first, or there would be no switch to observe.
    play->Show(nullptr, 0);
    StepFrames(2);
    ASSERT_TRUE(play->IsVisable());
    ASSERT_TRUE(List()->Show(nullptr, 0));
    StepSeconds(0.4);
    Tap(List()->GetNode("Bt_Home"));
    EXPECT_TRUE(Wnd<CUIBase>("UI_Com_Loading")->IsVisable());
    // Time from the tap: at 0.5 s the play layout is still there, at 0.65 s the home layout has
    // replaced it, and by 1.05 s the list is hidden.
    StepSeconds(0.5);
    EXPECT_TRUE(play->IsVisable()) << "the switch waits for the closed curtain";
    StepSeconds(0.15);
    EXPECT_TRUE(home->IsVisable());
    EXPECT_FALSE(play->IsVisable());
    StepSeconds(0.4);
    EXPECT_FALSE(List()->IsVisable());
}

TEST_F(ChapterListTest, ChoosingALevelClosesTheList) {
    Reach(3, 3);
    fight::FireGameEvent(EVENT_ENTER_LEVEL);
    StepSeconds(0.35);
    EXPECT_FALSE(List()->IsVisable());
    // After the hide the list no longer listens: a later choice changes nothing.
    ASSERT_TRUE(List()->Show(nullptr, 0));
    // Hides the list directly, without the turn that the buttons start.
    List()->Hide();
    fight::FireGameEvent(EVENT_ENTER_LEVEL);
    StepSeconds(0.35);
    EXPECT_FALSE(List()->IsVisable());
}

// Seven chapters: the third row holds chapter 7 alone.
class ShortChapterListTest : public ChapterListTest {
protected:
    // data_ is a member of the fixture, so the directory exists before SetUp runs and lasts until
    // after TearDown.
    std::string DataDir() override { return data_.path(); }
    screentest::ShortTableDir data_;
};

TEST_F(ShortChapterListTest, TheLastRowHidesTheButtonsPastTheLastChapter) {
    Reach(1, 1);
    // (7 + 2) / 3 = 3 rows; the first two hold chapters 1 to 6.
    ASSERT_EQ(List()->GetRows().size(), 3u);
    CUI_Fight_ChapterItem* last = List()->GetRows()[2];
    EXPECT_EQ(last->GetFirstChapter(), 7);
    // The row still has three buttons, but those for chapters 8 and 9 are hidden because the table
    // ends at 7.
    EXPECT_TRUE(last->GetButton(1)->isVisible());
    EXPECT_FALSE(last->GetButton(2)->isVisible());
    EXPECT_FALSE(last->GetButton(3)->isVisible());
    auto* list = dynamic_cast<engine::ui::ListView*>(List()->GetNode("ListView"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 3u);
    EXPECT_FALSE(list->isScrollBarEnabled());
}

TEST_F(ShortChapterListTest, FreeingTheWidgetsReleasesTheRowsAndANewLoadReadsTheProgress) {
    Reach(1, 1);
    List()->FreeWiget();
    EXPECT_TRUE(List()->GetRows().empty());
    // A row that still listened would be reached through freed memory here
    // (the sanitizer build catches it).
    Levels()->setLevelState(21, LEVEL_STATE_OPEN);
    // Sent after the rows are freed, as is the level change above, so both ways in which a row
    // hears of progress are tried.
    fight::FireGameEvent(EVENT_TOPIC_CHANGED);
    ASSERT_TRUE(List()->Show(nullptr, 0));
    ASSERT_EQ(List()->GetRows().size(), 3u);
    // Level 21 belongs to chapter 2 and was opened while no rows existed, so the new rows can only
    // have read it from the stored progress.
    EXPECT_TRUE(ChapterButton(2)->isTouchEnabled());
    EXPECT_FALSE(Shows(2, "Img_Going"));
}

}  // namespace
