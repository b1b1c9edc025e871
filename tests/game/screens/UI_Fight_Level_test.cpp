/*
 * Exercises the level list window through its widgets: a chapter number goes in through the tips
 * of Show(), and the tests read back entries, tags and pictures or tap buttons. The fixture's
 * helpers reach an entry by its index, so ShowChapter() has to run before they are used. Level
 * states and the current level are set before the show, since the entries are compared with them
 * straight afterwards. Animated changes are checked by stepping the clock between expectations.
 */
#include "game/screens/UI_Fight_Level.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "game/screens/UI_Fight_Chapter.h"
#include "game/ui/CommonTips.h"
#include "ScreenTestData.h"
#include "tests/support/EventSpy.h"
#include "tests/support/WindowFixture.h"

namespace {

class LevelListTest : public windowtest::WindowTest {
protected:
    std::string DataDir() override { return data_.path(); }
    CUI_Fight_Level* List() { return Wnd<CUI_Fight_Level>("UI_Fight_Level"); }
    engine::ui::ListView* Entries() { return dynamic_cast<engine::ui::ListView*>(List()->GetNode("listView")); }
    // Opens the list for one chapter and lets 0.4 s pass before the caller looks at it. A failed
    // ASSERT here leaves only this helper, so the test itself goes on.
    void ShowChapter(int chapter) {
        sCommonTips tips;
        tips.param = chapter;
        ASSERT_TRUE(List()->Show(&tips, 0));
        StepSeconds(0.4);
    }
    int VisibleEntries() {
        int n = 0;
        // Hidden entries stay in getItems(), so the flags are summed (true counts as 1) instead of
        // taking the size.
        for (engine::ui::Widget* entry : Entries()->getItems()) n += entry->isVisible();
        return n;
    }
    engine::Node* EntryPart(size_t index, const char* name) {
        return CUIBase::SeekNodeFromRootNode(Entries()->getItem(index), name);
    }
    engine::ui::Widget* LevelButton(size_t index) {
        return dynamic_cast<engine::ui::Widget*>(EntryPart(index, "Bt_Level"));
    }
    // A part that is missing counts as not shown, so a false result does not tell the two apart.
    bool Shows(size_t index, const char* name) {
        engine::Node* node = EntryPart(index, name);
        return node && node->isVisible();
    }
    // Built after the WindowTest base, so DataDir() can hand out its path only once construction
    // is over.
    screentest::ShortTableDir data_;
};

TEST_F(LevelListTest, EntriesShowLockedCurrentAndReplayableLevels) {
    // Chapter 2 covers levels 21 to 40, so entry i stands for level 21 + i. Levels 26 to 40 get no
    // state here and are expected to be locked.
    for (int level = 21; level <= 23; ++level) Levels()->setLevelState(level, LEVEL_STATE_PASSED);
    Levels()->setLevelState(24, LEVEL_STATE_OPEN);
    Levels()->setLevelState(25, LEVEL_STATE_OPEN);
    SetProp(PROP_CUR_LEVEL, 24);
    ShowChapter(2);

    ASSERT_EQ(Entries()->getItems().size(), 20u) << "nine prepared, eleven added";
    EXPECT_EQ(VisibleEntries(), 20);
    struct Case {
        size_t index;
        int level;
        bool touchable, shadow, begin, again;
    };
    // Levels 24 and 25 are both open, yet only 24 shows Img_Begin, because that picture follows
    // PROP_CUR_LEVEL. Any other unlocked level shows Img_Rebegin, passed or not.
    for (const Case& c : {Case{0, 21, true, false, false, true}, Case{3, 24, true, false, true, false},
                          Case{4, 25, true, false, false, true}, Case{5, 26, false, true, false, false},
                          Case{19, 40, false, true, false, false}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(LevelButton(c.index)->getTag(), c.level);
        EXPECT_EQ(LevelButton(c.index)->isTouchEnabled(), c.touchable);
        EXPECT_EQ(Shows(c.index, "Img_Shadow"), c.shadow);
        EXPECT_EQ(Shows(c.index, "Img_Begin"), c.begin);
        EXPECT_EQ(Shows(c.index, "Img_Rebegin"), c.again);
        auto* text = dynamic_cast<engine::ui::Text*>(EntryPart(c.index, "Text_Level"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "Level " + std::to_string(c.level));
    }
}

TEST_F(LevelListTest, AShortChapterHidesTheEntriesItDoesNotNeed) {
    // The long chapter comes first so that the list has grown to 20 entries before the short one
    // needs only entries 0 to 3.
    ShowChapter(2);
    List()->Hide();
    ShowChapter(7);  // four levels: 121..124
    EXPECT_EQ(Entries()->getItems().size(), 20u) << "entries are reused, not dropped";
    EXPECT_EQ(VisibleEntries(), 4);
    EXPECT_EQ(LevelButton(3)->getTag(), 124);
    EXPECT_FALSE(Entries()->getItem(4)->isVisible());
}

TEST_F(LevelListTest, ChoosingAnOpenedLevelMakesItCurrentAndStartsIt) {
    Levels()->setLevelState(21, LEVEL_STATE_PASSED);
    Levels()->setLevelState(22, LEVEL_STATE_OPEN);
    SetProp(PROP_CUR_LEVEL, 22);
    ShowChapter(2);
    // Created after the show, so that it counts only events sent by the taps.
    EventSpy spy(GetClientGlobal()->GetEventEngine(), {{EVENT_ENTER_LEVEL, SOURCE_TYPE_GAME}});

    // The locked level has to be tried first, because a successful choice hides the list.
    Tap(LevelButton(2));  // level 23, locked
    EXPECT_TRUE(List()->IsVisable());
    EXPECT_EQ(spy.Count(EVENT_ENTER_LEVEL, SOURCE_TYPE_GAME), 0u);

    // The current level moves back from 22 to 21, so a replay changes the property too.
    Tap(LevelButton(0));  // level 21, passed: a replay
    EXPECT_EQ(Player()->GetNumProp(PROP_CUR_LEVEL), 21);
    EXPECT_FALSE(List()->IsVisable());
    ASSERT_EQ(spy.Count(EVENT_ENTER_LEVEL, SOURCE_TYPE_GAME), 1u);
    EXPECT_EQ(spy.events()[0].Ints(), (std::vector<int>{0, 1, 1}));
    // Two taps but one click sound: the locked button stays silent.
    EXPECT_EQ(Effects(), std::vector<std::string>{"click.mp3"});
}

TEST_F(LevelListTest, ChoosingALevelHidesTheLevelCompleteWindow) {
    // Without this state the button would be locked and the tap would choose nothing.
    Levels()->setLevelState(21, LEVEL_STATE_OPEN);
    CUIBase* pass = Wnd<CUIBase>("UI_Fight_Pass");
    ASSERT_TRUE(pass->Show(nullptr, 0));
    ShowChapter(2);
    Tap(LevelButton(0));
    EXPECT_FALSE(pass->IsVisable());
}

TEST_F(LevelListTest, BackTurnsAwayAndOpensTheChapterListAgain) {
    auto* chapters = Wnd<CUI_Fight_Chapter>("UI_Fight_Chapter");
    ShowChapter(1);
    Tap(List()->GetNode("Bt_Return"));
    EXPECT_TRUE(chapters->IsVisable());
    // The chapter list is up at once, while the level list is only required to be gone after its
    // turn, 0.35 s later.
    StepSeconds(0.35);
    EXPECT_FALSE(List()->IsVisable());
}

TEST_F(LevelListTest, HomeGoesHomeBehindTheCurtainWithoutTheChapterList) {
    ILayoutBase* play = CLayoutMgr::getInstance()->GetLayout("FightLayout");
    ILayoutBase* home = CLayoutMgr::getInstance()->GetLayout("MainLayout");
    play->Show(nullptr, 0);
    StepFrames(2);
    ShowChapter(1);
    Tap(List()->GetNode("Bt_Home"));
    EXPECT_TRUE(Wnd<CUIBase>("UI_Com_Loading")->IsVisable());
    // The layouts change between 0.55 s and 0.65 s after the tap, while the curtain is up. The
    // last check, at 1.05 s, makes sure that leaving for home did not open the chapter list as the
    // back button does.
    StepSeconds(0.55);
    EXPECT_TRUE(play->IsVisable());
    StepSeconds(0.1);
    EXPECT_TRUE(home->IsVisable());
    StepSeconds(0.4);
    EXPECT_FALSE(List()->IsVisable());
    EXPECT_FALSE(Wnd<CUIBase>("UI_Fight_Chapter")->IsVisable());
}

}  // namespace
