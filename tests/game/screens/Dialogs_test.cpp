// The dialogs over the whole game on the shipped data: the message dialog's
// modes, the how-to-play pages' arrows and marker, the rating reward, and the
// settings' switches with the volumes they set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/screens/UI_Com_HowToPlay.h"
#include "game/screens/UI_Com_Rate.h"
#include "game/screens/UI_Com_Setting.h"
#include "game/screens/UI_Com_Tips.h"
#include "game/ui/CommonTips.h"
#include "game/ui/TipsInfo.h"
#include "tests/support/WindowFixture.h"

namespace {

// The dialogs pop in from nothing, so a test lets that end before it taps.
class DialogTest : public windowtest::WindowTest {
protected:
    engine::Node* Node(CUIBase* wnd, const char* name) { return wnd->GetNode(name); }
};

// --- Message dialog -----------------------------------------------------------------

TEST_F(DialogTest, TheActionButtonDoesWhatItsModeSays) {
    struct Case {
        int mode;
        const char* hostCall;  // "" for none
    };
    for (const Case& c : {Case{TIPS_MODE_LOGIN, "fbLogin()"}, Case{TIPS_MODE_INVITE, "invite()"},
                          Case{TIPS_MODE_NONE, ""}, Case{7, ""}}) {
        SCOPED_TRACE(c.mode);
        host_.calls.clear();
        auto* tips = Wnd<CUI_Com_Tips>("UI_Com_Tips");
        sTipsInfo info;
        info.text = "A message";
        info.buttonText = "Go";
        info.mode = c.mode;
        ASSERT_TRUE(tips->Show(&info, 0));
        StepSeconds(0.6);  // popped in
        Tap(Node(tips, "BtShare"));
        EXPECT_FALSE(tips->IsVisable()) << "every mode's button closes the dialog";
        if (*c.hostCall) {
            EXPECT_EQ(HostCount(c.hostCall), 1);
        } else {
            EXPECT_TRUE(host_.calls.empty());
        }
        StepSeconds(1);
        EXPECT_EQ(HostCount("exitGame()"), 0);
    }
}

TEST_F(DialogTest, QuittingSavesAndLeavesHalfASecondLaterAndCloseOnlyCloses) {
    auto* tips = Wnd<CUI_Com_Tips>("UI_Com_Tips");
    sTipsInfo info;
    info.text = "Do you really want to quit?";
    info.buttonText = "Yes";
    info.mode = TIPS_MODE_QUIT;
    ASSERT_TRUE(tips->Show(&info, 0));
    StepSeconds(0.6);  // popped in
    Tap(Node(tips, "BtClose"));
    EXPECT_FALSE(tips->IsVisable());
    StepSeconds(1);
    EXPECT_TRUE(host_.calls.empty());

    ASSERT_TRUE(tips->Show(&info, 0));

    StepSeconds(0.6);  // popped in
    SetCoins(1234);  // not saved yet: only the quit's save can keep it
    Tap(Node(tips, "BtShare"));
    EXPECT_FALSE(tips->IsVisable());
    EXPECT_EQ(host_.calls, std::vector<std::string>{"playAd(1,1)"});
    StepSeconds(0.45);
    EXPECT_EQ(HostCount("exitGame()"), 0);
    StepSeconds(0.1);
    EXPECT_EQ(HostCount("exitGame()"), 1);
    StepSeconds(1);
    EXPECT_EQ(HostCount("exitGame()"), 1);
    // The next start reads what the quit saved.
    EndGameProcessState();
    ASSERT_NE(CreateClientGlobal(), nullptr);
    StepFrames(2);
    EXPECT_EQ(Coins(), 1234);
}

// --- How-to-play pages ----------------------------------------------------------------

TEST_F(DialogTest, ThePageAskedForOpensWithItsArrowsAndMarker) {
    auto* how = Wnd<CUI_Com_HowToPlay>("UI_Common_HowToPlay");
    struct Case {
        int param;
        size_t page;
        bool left, right;
    };
    // Six pages; a number the set does not have opens the first page.
    for (const Case& c : {Case{4, 3, true, true}, Case{1, 0, false, true}, Case{6, 5, true, false},
                          Case{9, 0, false, true}, Case{0, 0, false, true}}) {
        SCOPED_TRACE(c.param);
        sCommonTips tips;
        tips.param = c.param;
        ASSERT_TRUE(how->Show(&tips, 0));
        StepSeconds(0.6);  // popped in
        auto* pages = dynamic_cast<engine::ui::PageView*>(Node(how, "PageView"));
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->getPageCount(), 6u);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.page);
        EXPECT_EQ(Node(how, "Bt_Left")->isVisible(), c.left);
        EXPECT_EQ(Node(how, "Bt_Right")->isVisible(), c.right);
        EXPECT_EQ(Node(how, "Img0")->getPosition(), how->GetDots()[c.page]);
        how->Hide();
    }
}

TEST_F(DialogTest, TheArrowsTurnOnePageAndTheMarkerFollows) {
    auto* how = Wnd<CUI_Com_HowToPlay>("UI_Common_HowToPlay");
    sCommonTips tips;
    tips.param = 5;
    ASSERT_TRUE(how->Show(&tips, 0));
    StepSeconds(0.6);  // popped in
    auto* pages = dynamic_cast<engine::ui::PageView*>(Node(how, "PageView"));
    Tap(Node(how, "Bt_Right"));
    StepSeconds(0.5);
    EXPECT_EQ(pages->getCurrentPageIndex(), 5u);
    EXPECT_EQ(Node(how, "Img0")->getPosition(), how->GetDots()[5]);
    EXPECT_FALSE(Node(how, "Bt_Right")->isVisible());
    EXPECT_TRUE(Node(how, "Bt_Left")->isVisible());
    Tap(Node(how, "Bt_Left"));
    StepSeconds(0.5);
    EXPECT_EQ(pages->getCurrentPageIndex(), 4u);
    EXPECT_EQ(Node(how, "Img0")->getPosition(), how->GetDots()[4]);
    EXPECT_TRUE(Node(how, "Bt_Right")->isVisible());
}

TEST_F(DialogTest, EachPageShowsItsOwnTitleAndText) {
    auto* how = Wnd<CUI_Com_HowToPlay>("UI_Common_HowToPlay");
    ASSERT_TRUE(how->Show(nullptr, 0));
    StepSeconds(0.6);  // popped in
    auto* pages = dynamic_cast<engine::ui::PageView*>(Node(how, "PageView"));
    std::vector<std::string> titles;
    for (engine::ui::Widget* page : pages->getPages()) {
        auto* title = dynamic_cast<engine::ui::Text*>(CUIBase::SeekNodeFromRootNode(page, "Label_Title"));
        ASSERT_NE(title, nullptr);
        titles.push_back(title->getString());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Spell words", "Fill the board", "Need a hint?", "Bonus words",
                                                "Earn more coins", "Daily tasks"}));
}

// --- Rating -----------------------------------------------------------------------------

TEST_F(DialogTest, RatingPaysOnceFiveSecondsAfterTheStorePage) {
    auto* rate = Wnd<CUI_Com_Rate>("UI_Com_Rate");
    const int before = Coins();
    // Closed during the wait: nothing paid.
    ASSERT_TRUE(rate->Show(nullptr, 0));
    StepSeconds(0.6);  // popped in
    Tap(Node(rate, "BtOk"));
    EXPECT_EQ(HostCount("goDdiscuss()"), 1);
    StepSeconds(2);
    Tap(Node(rate, "BtClose"));
    StepSeconds(6);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Player()->GetNumProp(PROP_RATED), 0);

    // Waited out: 240 coins and the flag, once.
    ASSERT_TRUE(rate->Show(nullptr, 0));
    StepSeconds(0.6);  // popped in
    Tap(Node(rate, "BtOk"));
    StepSeconds(4.9);
    EXPECT_EQ(Coins(), before);
    StepSeconds(0.2);
    EXPECT_EQ(Coins(), before + 240);
    EXPECT_EQ(Player()->GetNumProp(PROP_RATED), 1);
    EXPECT_EQ(HostCount("ossEvent(Function,Rate Us,Success)"), 1);
    StepSeconds(10);
    EXPECT_EQ(Coins(), before + 240);

    // Shown again to a player who rated: the page opens, nothing more is paid.
    ASSERT_TRUE(rate->Show(nullptr, 0));
    StepSeconds(0.6);  // popped in
    Tap(Node(rate, "BtOk"));
    StepSeconds(6);
    EXPECT_EQ(Coins(), before + 240);
    EXPECT_FALSE(rate->IsVisable());
}

// --- Settings ---------------------------------------------------------------------------

TEST_F(DialogTest, EachSwitchIsSavedAtOnceAndSetsItsVolume) {
    auto* settings = Wnd<CUI_Com_Setting>("UI_Com_Setting");
    ASSERT_TRUE(settings->Show(nullptr, 0));
    StepSeconds(0.6);  // popped in
    auto& player = engine::AudioPlayer::getInstance();
    struct Case {
        const char* button;
        int prop;
        bool music;
    };
    for (const Case& c : {Case{"BtMusic", PROP_MUSIC_OFF, true}, Case{"BtEffecct", PROP_SOUND_OFF, false}}) {
        SCOPED_TRACE(c.button);
        auto volume = [&]() { return c.music ? player.getBackgroundMusicVolume() : player.getEffectsVolume(); };
        auto* button = dynamic_cast<engine::ui::Widget*>(Node(settings, c.button));
        EXPECT_TRUE(button->isBright());
        Tap(button);
        EXPECT_EQ(Player()->GetNumProp(c.prop), 1);
        EXPECT_EQ(volume(), 0.f);
        EXPECT_FALSE(button->isBright());
        // Saved already: a process ended now starts with the switch off.
        EndGameProcessState();
        ASSERT_NE(CreateClientGlobal(), nullptr);
        StepFrames(2);
        EXPECT_EQ(Player()->GetNumProp(c.prop), 1);
        EXPECT_EQ(volume(), 0.f) << "the game starts at the volume the switch says";
        settings = Wnd<CUI_Com_Setting>("UI_Com_Setting");
        ASSERT_TRUE(settings->Show(nullptr, 0));
        StepSeconds(0.6);  // popped in
        Tap(Node(settings, c.button));
        EXPECT_EQ(Player()->GetNumProp(c.prop), 0);
        EXPECT_EQ(volume(), 100.f);
    }
}

}  // namespace

namespace {

// --- The advert after a window opens -----------------------------------------------

// The windows that ask for an advert a second after they open ask once per
// opening that lasts: one shown again during its hide effect asks once, a
// second after the last show.
TEST_F(DialogTest, AWindowShownAgainWhileClosingAsksForOneAdvert) {
    for (const char* name : {"UI_Fight_Menu", "UI_Fight_Pass", "UI_Com_NewPackage", "UI_Com_Huoyue"}) {
        SCOPED_TRACE(name);
        CUIBase* wnd = Wnd<CUIBase>(name);
        ASSERT_NE(wnd, nullptr);
        host_.calls.clear();
        ASSERT_TRUE(wnd->Show(nullptr, 0));
        StepSeconds(0.5);
        wnd->Hide();
        StepSeconds(0.2);
        ASSERT_TRUE(wnd->Show(nullptr, 0));
        StepSeconds(0.7);
        EXPECT_EQ(HostCount("playAd(1,1)"), 0) << "not before a second after the last show";
        StepSeconds(0.4);
        EXPECT_EQ(HostCount("playAd(1,1)"), 1);
        StepSeconds(2);
        EXPECT_EQ(HostCount("playAd(1,1)"), 1);
        wnd->Hide();
        StepSeconds(1.2);
    }
}

}  // namespace
