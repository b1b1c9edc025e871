/*
 * Drives the fight menu by taps, game events and stepped time, and checks what becomes visible,
 * which sounds play and which host calls are made. Showing and hiding are both animated, so
 * ShowMenu() and LetHideEnd() step past them before a test goes on. The login prompt's chance is
 * tested apart from the window, by passing the draw in.
 */
#include "game/screens/UI_Fight_Menu.h"

#include <gtest/gtest.h>

#include "game/core/EventDefine.h"
#include "game/fight/FightAccess.h"
#include "tests/support/WindowFixture.h"

namespace {

class MenuTest : public windowtest::WindowTest {
protected:
    CUI_Fight_Menu* Menu() { return Wnd<CUI_Fight_Menu>("UI_Fight_Menu"); }
    void ShowMenu() {
        ASSERT_TRUE(Menu()->Show(nullptr, 0));
        StepSeconds(0.6);
    }
    // A hide with the tile effect ends within a second.
    void LetHideEnd() { StepSeconds(1.1); }
};

TEST_F(MenuTest, TheBodyPopsInAndAnAdIsAskedForASecondLater) {
    ASSERT_TRUE(Menu()->Show(nullptr, 0));
    engine::Node* body = Menu()->GetNode("imgBg");
    EXPECT_FLOAT_EQ(body->getScale(), 0.f);
    // The ad must still be missing at 0.9 s and present at 1.1 s, which brackets the one-second
    // delay from the show.
    StepSeconds(0.9);
    EXPECT_FLOAT_EQ(body->getScale(), 1.f);
    EXPECT_EQ(HostCount("playAd(1,1)"), 0);
    StepSeconds(0.2);
    EXPECT_EQ(HostCount("playAd(1,1)"), 1);
}

TEST_F(MenuTest, ResumeAndCloseHideTheMenuWithATileEffect) {
    for (const char* button : {"Bt_Resume", "Bt_Close"}) {
        SCOPED_TRACE(button);
        ShowMenu();
        // Drops sounds logged by the show and by the previous button's round, so the list below
        // holds this tap's click alone.
        audio_.clearLog();
        Tap(Menu()->GetNode(button));
        EXPECT_EQ(Effects(), std::vector<std::string>{"click.mp3"});
        LetHideEnd();
        EXPECT_FALSE(Menu()->IsVisable());
    }
}

TEST_F(MenuTest, TheChapterListOpensOverTheMenu) {
    ShowMenu();
    Tap(Menu()->GetNode("Bt_Chapter"));
    EXPECT_TRUE(Wnd<CUIBase>("UI_Fight_Chapter")->IsVisable());
    EXPECT_TRUE(Menu()->IsVisable());
}

TEST_F(MenuTest, ChoosingALevelClosesTheMenuOnlyWhileItIsShown) {
    ShowMenu();
    fight::FireGameEvent(EVENT_ENTER_LEVEL);
    LetHideEnd();
    EXPECT_FALSE(Menu()->IsVisable());
    // Hidden, it no longer listens; a show after it still works.
    fight::FireGameEvent(EVENT_ENTER_LEVEL);
    ShowMenu();
    EXPECT_TRUE(Menu()->IsVisable());
}

TEST_F(MenuTest, HomeShowsTheCurtainAtOnceAndTheHomeLayoutBehindIt) {
    ILayoutBase* play = CLayoutMgr::getInstance()->GetLayout("FightLayout");
    ILayoutBase* home = CLayoutMgr::getInstance()->GetLayout("MainLayout");
    SetProp(PROP_FB_LOGIN_REWARDED, 1);
    play->Show(nullptr, 0);
    StepFrames(2);
    ShowMenu();
    // With the 0.6 s inside ShowMenu() this passes the one-second mark, so the show's own ad
    // request is over before the calls are cleared. The single playAd counted at the end therefore
    // belongs to the way home.
    StepSeconds(1.0);
    host_.calls.clear();
    Tap(Menu()->GetNode("Bt_Home"));
    EXPECT_TRUE(Wnd<CUIBase>("UI_Com_Loading")->IsVisable());
    // The fight layout is still up at 0.55 s and replaced by 0.65 s.
    StepSeconds(0.55);
    EXPECT_TRUE(play->IsVisable());
    StepSeconds(0.1);
    EXPECT_TRUE(home->IsVisable());
    EXPECT_FALSE(play->IsVisable());
    // The window can still be looked up by name after its contents are freed, so IsLoaded() is
    // asked instead of comparing with null.
    EXPECT_FALSE(Menu()->IsLoaded()) << "the play layout freed its windows";
    EXPECT_EQ(HostCount("playAd(1,1)"), 1);
}

TEST_F(MenuTest, TheLoginPromptComesWithAChanceOfTwentyOneInAHundredAndOne) {
    struct Case {
        double r;
        bool prompts;
    };
    // Scaled by 101, a draw prompts while it is below 21: 20.999 still does, 21 does not. That
    // leaves the whole values 0 to 20, which are 21 out of 101.
    for (const Case& c : {Case{0.0, true}, Case{20.999 / 101, true}, Case{21.0 / 101, false}, Case{0.9999, false}}) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(CUI_Fight_Menu::PromptsLogin(c.r), c.prompts);
    }
}

}  // namespace
