// The play screen: the board as a level starts, the hint, coin words, the ring
// shuffle, the coin counter, the offer countdown, the prize-box button, free
// coins and the share button.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Armature.h"
#include "engine/base/Clock.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Text.h"
#include "game/entity/IContainer.h"
#include "game/fight/FightAccess.h"
#include "tests/support/FightFixture.h"

namespace fighttest {
namespace {

// Helpers to read the board, press widgets by name and set an exact coin balance. In the cell
// helpers k is the word counted from 0 and j the letter counted from 1.
class PlayScreenTest : public FightTest {
protected:
    engine::Node* Background(int k, int j) { return CUIBase::SeekNodeFromRootNode(Screen()->GetWordCell(k, j), "Img_bg"); }
    // The letter sits inside the background, so hiding the background hides the letter too. Their
    // opacities are set separately, which the hint makes use of.
    engine::Node* Letter(int k, int j) { return CUIBase::SeekNodeFromRootNode(Background(k, j), "imgLetter"); }
    std::string Text(const char* name) {
        auto* text = dynamic_cast<engine::ui::Text*>(Screen()->GetNode(name));
        return text ? text->getString() : "<none>";
    }
    // The press goes through the event dispatcher at the widget's centre and not straight to a
    // handler, so it also tests that the button can be hit. The screen has to be at rest first, or
    // the point may be off.
    void Tap(const char* name) {
        const engine::Vec2 at = fight::WorldCentre(Screen()->GetNode(name));
        auto& touches = engine::Director::getInstance().getEventDispatcher();
        touches.dispatchTouchBegan(0, at);
        touches.dispatchTouchEnded(0, at);
    }
    void SetCoins(int coins) {
        IContainer* main = Container(CONTAINER_MAIN);
        // Taking away the whole balance first makes the result exactly the number asked for,
        // whatever the player was given before.
        main->RemoveGoods(GOODS_COIN, main->GetGoodsNum(GOODS_COIN));
        main->AddGoods(GOODS_COIN, coins);
    }
};

TEST_F(PlayScreenTest, ABrandNewPlayerGetsEightyCoinsOnceShownInTheCounter) {
    EXPECT_EQ(Coins(), 80);
    EXPECT_EQ(Prop(PROP_START_COINS_GIVEN), 10);
    EXPECT_EQ(Text("Text_Coin"), "80");
    EXPECT_EQ(Text("Text_Cost"), "20");
    EXPECT_EQ(Text("Text_Level"), "Level 1");
    // The next showing of the screen gives nothing more.
    CLayoutMgr::getInstance()->GetLayout("MainLayout")->Show(nullptr, 0);
    // The screen has to be left for real before it is shown again, otherwise the second Show()
    // would not test a new visit.
    StepFrames(2);
    Layout()->Show(nullptr, 0);
    EXPECT_EQ(Coins(), 80);
}

TEST_F(PlayScreenTest, HintsRevealTheFirstHiddenLettersOfTheFirstUnfoundWordForTheirPrice) {
    // Word 0 pays no coins, so the balance is still 80 when the hints begin.
    Spell("cat");  // word 0 found: hints go to word 1, "act"
    // Three presses take the balance from 80 to 60, 40 and 20, and after each of them exactly the
    // first `press` letters are visible.
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        Screen()->showTips();
        EXPECT_EQ(Coins(), 80 - 20 * press);
        EXPECT_EQ(Text("Text_Coin"), std::to_string(80 - 20 * press));
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(Background(1, j)->isVisible(), j <= press) << j;
        EXPECT_EQ(Letter(1, press)->getOpacity(), 100) << "a hinted letter is faint";
        // The background is made transparent but stays visible, because the faint letter is its
        // child and would vanish with it.
        EXPECT_EQ(Background(1, press)->getOpacity(), 0);
        EXPECT_FALSE(Screen()->GetWordCell(1, press)->getChildByName("Fight_c")->isVisible())
            << "the hint hides the coin marker";
    }
    // Every letter is shown: the next press takes nothing but still counts.
    const int hints = host_.Count("ossEvent(Tips, Tips, Tips)");
    // The 20 coins left would pay for one more hint, so an unchanged balance shows that nothing is
    // charged when there is nothing to reveal.
    Screen()->showTips();
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(host_.Count("ossEvent(Tips, Tips, Tips)"), hints + 1);
    // Finding the word makes its letters solid.
    Spell("act");
    // A found word must undo the faint look of the hint: opacity goes from 100 to 255.
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(Letter(1, j)->getOpacity(), 255);
}

TEST_F(PlayScreenTest, AHintWithoutEnoughCoinsOpensTheShopInstead) {
    struct Case {
        int coins;
        bool revealed;
    };
    // The two balances lie on either side of the price of 20: 19 opens the shop and keeps the
    // coins, 20 is just enough and leaves 0.
    for (const Case& c : {Case{19, false}, Case{20, true}}) {
        SCOPED_TRACE(c.coins);
        // A fresh board per case puts the first hidden letter back at word 0, letter 1, which is
        // the cell checked below.
        StartLevel(1);
        SetCoins(c.coins);
        const int shops = shop_->shows;
        Screen()->showTips();
        EXPECT_EQ(Background(0, 1)->isVisible(), c.revealed);
        EXPECT_EQ(Coins(), c.revealed ? 0 : c.coins);
        EXPECT_EQ(shop_->shows, shops + (c.revealed ? 0 : 1));
    }
}

TEST_F(PlayScreenTest, ACoinWordPaysWhileTheLevelIsOpenAndAReplayShowsNoMarkers) {
    for (int j = 1; j <= 3; ++j) {
        EXPECT_NE(Screen()->GetWordCell(1, j)->getChildByName("Fight_c"), nullptr) << "word 1 pays coins";
        EXPECT_EQ(Screen()->GetWordCell(0, j)->getChildByName("Fight_c"), nullptr);
    }
    const int before = Coins();
    Spell("act");
    // The amount may vary and may even be 0, so only its bounds are checked; the coin sound is
    // expected whatever the amount.
    EXPECT_GE(Coins(), before);
    EXPECT_LE(Coins(), before + 5);
    EXPECT_EQ(SoundCount("ui_coin.mp3"), 1);
    Spell("cat");
    StepSeconds(1.1);
    // What follows relies on the level being stored as passed, since that state is what takes the
    // markers and the payment away.
    ASSERT_EQ(Progress()->getLevelState(1), LEVEL_STATE_PASSED);
    StartLevel(1);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(Screen()->GetWordCell(1, j)->getChildByName("Fight_c"), nullptr);
    const int replay = Coins();
    Spell("act");
    EXPECT_EQ(Coins(), replay) << "a replay pays no coin word";
}

TEST_F(PlayScreenTest, TheShuffleMovesTheLettersAmongTheirPlacesAndKeepsTheirPositions) {
    SettleLevelStart();
    StartLevel(2);  // four letters
    // The buttons must have come to rest, or the places recorded as "before" would be points along
    // their way.
    SettleLevelStart();
    auto places = [this] {
        // Rounding absorbs small float errors after a movement. As a set, the places compare
        // without regard to which button stands where, and two buttons on one spot would leave
        // fewer than four entries.
        std::set<std::pair<float, float>> out;
        for (int p = 0; p < 4; ++p) {
            const engine::Vec2 at = Screen()->GetRingButton(p)->getPosition();
            out.insert({std::round(at.x), std::round(at.y)});
        }
        return out;
    };
    const auto before = places();
    ASSERT_EQ(before.size(), 4u);
    for (int round = 0; round < 3; ++round) {
        Screen()->showExchange();
        // A shuffle started during another would take its places from moving buttons, so the
        // button is locked until the movement ends.
        EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(Screen()->GetNode("btChange"))->isTouchEnabled())
            << "no second shuffle while one runs";
        StepSeconds(1);
        EXPECT_EQ(places(), before);
        EXPECT_TRUE(dynamic_cast<engine::ui::Widget*>(Screen()->GetNode("btChange"))->isTouchEnabled());
    }
    // The tag stays with the letter when its button moves. Spelling goes by the tag, so "stop"
    // still works wherever the letters lie.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Screen()->GetRingButton(p)->getActionTag(), p);
    EXPECT_EQ(Spell("stop"), 1) << "the words still spell";
}

// The colour changes below ten hours and not at ten: 38 hours in, 10:00:00 is still normal, and
// one second later 09:59:59 is red. At 48 hours the offer is hidden and has no text to check.
TEST_F(PlayScreenTest, TheOfferCountsDownFromFortyEightHoursAndTurnsRedUnderTen) {
    struct Case {
        double hoursLater;
        bool shown;
        const char* text;
        bool red;
    };
    const Case cases[] = {
        {0, true, "48:00:00", false},
        {38, true, "10:00:00", false},
        {38.0 + 1.0 / 3600, true, "09:59:59", true},
        {48, false, nullptr, false},
    };
    engine::Node* offer = Screen()->GetNode("BtLimitSall");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoursLater);
        // The clock counts microseconds and is set from the fixed start each time, so the cases do
        // not add up: 38 hours is 136,800,000,000 after kStartMicros.
        clock_->set(kStartMicros + static_cast<int64_t>(c.hoursLater * 3600 * 1e6));
        Screen()->updateLimit();
        EXPECT_EQ(offer->isVisible(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(Text("lbTime"), c.text);
        auto* time = dynamic_cast<engine::ui::Text*>(Screen()->GetNode("lbTime"));
        EXPECT_EQ(time->getTextColor() == engine::Color4B(255, 0, 0, 255), c.red);
    }
}

TEST_F(PlayScreenTest, ABoughtOfferDisappears) {
    Player()->SetNumProp(PROP_LIMIT_OFFER_BOUGHT, 1, true);
    // Nothing refreshes the offer directly here; the countdown's own tick has to notice the
    // purchase, and 1.1 s gives it time to.
    StepSeconds(1.1);  // the countdown's timer
    EXPECT_FALSE(Screen()->GetNode("BtLimitSall")->isVisible());
    EXPECT_FALSE(Screen()->GetNode("Img_LimitGuang")->isVisible());
}

TEST_F(PlayScreenTest, FreeCoinsPayTheConfiguredAmountOncePerBoard) {
    // Tap() aims at the button's present centre, so the opening movement has to be over.
    SettleLevelStart();
    ASSERT_TRUE(Screen()->GetNode("BtAppWall")->isVisible());
    Tap("BtAppWall");
    EXPECT_EQ(host_.Count("playAd(2,1)"), 1);
    // The 80 starting coins plus the configured 7.
    EXPECT_EQ(Coins(), 87);
    ASSERT_EQ(reward_->tips.size(), 1u);
    EXPECT_EQ(reward_->tips[0].rewards, (std::map<int, int>{{GOODS_COIN, 7}}));
    EXPECT_EQ(reward_->tips[0].creditPending, 1);
    // The button hides itself after paying, which is what limits the gift to one per board.
    EXPECT_FALSE(Screen()->GetNode("BtAppWall")->isVisible());
    EXPECT_EQ(SoundCount("click.mp3"), 1);
    StartLevel(1);
    EXPECT_TRUE(Screen()->GetNode("BtAppWall")->isVisible()) << "the next board shows it again";
}

// The same screen over the shipped resources, whose armature files the
// fixture folder lacks.
class ShippedPlayScreenTest : public PlayScreenTest {
protected:
    std::string ResourceDir() override { return ShippedResDir(); }
};

TEST_F(ShippedPlayScreenTest, TheCoinBurstShowsForItsMovementOnly) {
    SettleLevelStart();
    engine::Node* burst = nullptr;
    // The burst has no name to look up, so it is found by its type among the children of the shop
    // button.
    for (engine::Node* child : Screen()->GetNode("Bt_Shop")->getChildren())
        if (dynamic_cast<engine::Armature*>(child)) burst = child;
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->isVisible());
    Screen()->animationAddCoin();
    StepSeconds(0.3);
    EXPECT_TRUE(burst->isVisible()) << "its movement lasts 0.6 s";
    // 0.3 s and 0.5 s make 0.8 s, past the 0.6 s of the movement.
    StepSeconds(0.5);
    EXPECT_FALSE(burst->isVisible()) << "the burst would stay over the coin counter";
    // A second run checks that hiding the burst did not use it up: it must become visible again.
    Screen()->animationAddCoin();
    StepSeconds(0.1);
    EXPECT_TRUE(burst->isVisible()) << "and plays again next time";
}

TEST_F(PlayScreenTest, TheButtonsOpenTheirWindows) {
    SettleLevelStart();
    Tap("Bt_Shop");
    EXPECT_EQ(shop_->shows, 1);
    Tap("Bt_Invite");
    EXPECT_EQ(host_.Count("invite()"), 1);
    // One click for each of the two buttons.
    EXPECT_EQ(SoundCount("click.mp3"), 2);
}

// Ten words is the threshold: at 9 the box is quiet and reads "9/10", at 10 it glows and bounces.
TEST_F(PlayScreenTest, TenWaitingBonusWordsMakeThePrizeBoxGlowAndBounce) {
    for (int i = 0; i < 9; ++i) Progress()->addOtherToVec(1, 0);
    Screen()->prizeBoxBlink();
    EXPECT_FALSE(Screen()->GetNode("Img_Light")->isVisible());
    EXPECT_EQ(Text("Text_PrizeCount"), "9/10");
    Progress()->addOtherToVec(1, 0);
    Screen()->prizeBoxBlink();
    EXPECT_TRUE(Screen()->GetNode("Img_Light")->isVisible());
    // Exactly one action means the bounce was started once and not stacked on another.
    EXPECT_EQ(Screen()->GetNode("Bt_Prize")->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(Text("Text_PrizeCount"), "10/10");
    Progress()->removeTenWords();
    // Taking the words away does not itself redraw the button in this test; the added coin
    // triggers the refresh that ends the glow and the bounce.
    Container(CONTAINER_MAIN)->AddGoods(GOODS_COIN, 1);  // any pack change refreshes the button
    EXPECT_FALSE(Screen()->GetNode("Img_Light")->isVisible());
    EXPECT_EQ(Screen()->GetNode("Bt_Prize")->getNumberOfRunningActions(), 0u);
}

TEST_F(PlayScreenTest, AShareThatWroteNoPictureAsksTheHostForNothing) {
    // The test renderer has no pixels: nothing is written, so nothing is shared.
    ExpectLog("MyCurScene.jpg");
    Screen()->onClickShare();
    // The share finishes some time after the click, so the host's calls are read after a second
    // has passed.
    StepSeconds(1);
    // rfind() with position 0 tests for a prefix: it gives npos unless the call starts with
    // "fbScreenShare".
    for (const std::string& call : host_.calls) EXPECT_EQ(call.rfind("fbScreenShare", 0), std::string::npos);
    EXPECT_EQ(Screen()->GetLastSharePath(), "");
}

}  // namespace
}  // namespace fighttest

namespace fighttest {
namespace {

// The praise banner over the board plays once and goes, so it never stays over
// the words.
TEST_F(PlayScreenTest, ThePraisePlaysOnceAndGoes) {
    SettleLevelStart();
    engine::Node* holder = Screen()->GetNode("PanelWinTips");
    ASSERT_NE(holder, nullptr);
    // The single child is asserted first because front() below takes it to be the praise and is
    // undefined on an empty list.
    ASSERT_EQ(holder->getChildren().size(), 1u) << "the praise armature";
    engine::Node* praise = holder->getChildren().front();
    EXPECT_FALSE(praise->isVisible());
    Screen()->showWinAction();
    EXPECT_TRUE(praise->isVisible());
    StepSeconds(1.0);
    EXPECT_TRUE(praise->isVisible()) << "its movement lasts 1.2 s";
    // 1.0 s and 0.5 s make 1.5 s, past the 1.2 s of the movement, so the banner has to be hidden
    // by now.
    StepSeconds(0.5);
    EXPECT_FALSE(praise->isVisible());
    Screen()->showWinAction();
    EXPECT_TRUE(praise->isVisible()) << "and comes back for the next praise";
}

}  // namespace
}  // namespace fighttest
