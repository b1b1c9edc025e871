/*
 * Types text into the test panel and checks what its level button does to the progress. Enter
 * shows the panel, fills the field and taps the button; the tests then read the level states and
 * PROP_CUR_LEVEL. The upper limit comes from the shipped level table, not from a fixed number, so
 * the tests follow the data when levels are added.
 */
#include "game/screens/UI_Com_GM.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/event/EventKeyboard.h"
#include "engine/ui/TextField.h"
#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"
#include "tests/support/WindowFixture.h"

namespace {

class TestPanelTest : public windowtest::WindowTest {
protected:
    CUI_Com_GM* Panel() { return Wnd<CUI_Com_GM>("UI_Com_GM"); }
    void Enter(const std::string& text) {
        ASSERT_TRUE(Panel()->Show(nullptr, 0));
        auto* field = dynamic_cast<engine::ui::TextField*>(Panel()->GetNode("tfInput"));
        ASSERT_NE(field, nullptr);
        field->setString(text);
        Tap(Panel()->GetNode("BtLevel"));
    }
    int LastLevel() {
        std::vector<int> ids;
        // The last id in the list is taken as the highest level. An empty table gives 0, which the
        // ASSERT_GT in the test below turns into a failure.
        GetClientGlobal()->GetGameDataCenter()->GetLevelConf()->GetAllLevelInfo(ids);
        return ids.empty() ? 0 : ids.back();
    }
};

TEST_F(TestPanelTest, ALevelNumberPassesEveryLevelUpToItAndMakesItCurrent) {
    Enter("25");
    for (int level : {1, 12, 25}) EXPECT_EQ(Levels()->getLevelState(level), LEVEL_STATE_PASSED) << level;
    EXPECT_EQ(Levels()->getLevelState(26), LEVEL_STATE_LOCKED);
    EXPECT_EQ(Player()->GetNumProp(PROP_CUR_LEVEL), 25);
    // Exactly one sound: passing 25 levels at once adds no others to the click.
    EXPECT_EQ(Effects(), std::vector<std::string>{"click.mp3"});
    EXPECT_TRUE(Panel()->IsVisable());
    Tap(Panel()->GetNode("BtClose"));
    EXPECT_FALSE(Panel()->IsVisable());
}

TEST_F(TestPanelTest, OnlyTheLeadingNumberCountsAndItStopsAtTheLastLevel) {
    const int last = LastLevel();
    // Makes sure that 7 and 12 lie below the limit, so their cases test the parsing and not the
    // limit.
    ASSERT_GT(last, 12);
    struct Case {
        const char* text;
        int current;  // PROP_CUR_LEVEL afterwards (it starts at 1)
    };
    // Leading spaces are skipped and text after the number is ignored. Without a positive number
    // nothing changes, and a number too large for a 32-bit int ends at the last level.
    for (const Case& c : {Case{"7 levels", 7}, Case{"  12", 12}, Case{"abc", 1}, Case{"0", 1}, Case{"-5", 1},
                          Case{"99999999999", last}}) {
        SCOPED_TRACE(c.text);
        // Set back to 1 each time, so a rejected text shows as 1 and not as the level of the case
        // before.
        SetProp(PROP_CUR_LEVEL, 1);
        Enter(c.text);
        EXPECT_EQ(Player()->GetNumProp(PROP_CUR_LEVEL), c.current);
        Panel()->Hide();
    }
    EXPECT_EQ(Levels()->getLevelState(last), LEVEL_STATE_PASSED);
    EXPECT_EQ(Levels()->getLevelState(last + 1), LEVEL_STATE_LOCKED);
}

TEST_F(TestPanelTest, PlayersBuildsDoNotOpenItFromTheMenuKey) {
    const int menuKey = static_cast<int>(engine::EventKeyboard::KeyCode::KEY_MENU);
    // The event carries the key code as raw bytes, the four of an int, and takes a non-const
    // pointer, hence the casts.
    GetClientGlobal()->GetEventEngine()->FireExecute(EVENT_KEY_RELEASED, SOURCE_TYPE_SYSTEM, 0,
                                                     reinterpret_cast<char*>(const_cast<int*>(&menuKey)), 4);
    // Compared with the build's own constant, so the test holds whether or not the key opens the
    // panel.
    EXPECT_EQ(Panel()->IsVisable(), CUI_Com_GM::kOpensFromKey);
}

}  // namespace
