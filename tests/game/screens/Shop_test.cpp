// The shop and the starter package over the whole game on the shipped data: the
// waiting indicator while the store has a purchase, its timeout, and answers
// that must not pay.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/platform/HostBridge.h"
#include "game/screens/PurchaseWait.h"
#include "game/screens/UI_Com_NewPackage.h"
#include "game/screens/UI_Com_Shop.h"
#include "game/ui/UIMgr.h"
#include "tests/support/WindowFixture.h"

namespace {

// The waiting indicator as the shop sees it: a window of that name with a tree.
class StandInIndicator : public CUIBase {
public:
    // The first argument is the name GetWnd finds the window by. The tree is borrowed from another
    // screen's layout file, which is enough because the tests only ask whether the indicator is
    // visible.
    StandInIndicator() : CUIBase("UI_Com_NetLoding", "UI_Main_Tips.json") {}
};

class ShopTest : public windowtest::WindowTest {
protected:
    void SetUp() override {
        windowtest::WindowTest::SetUp();
        if (!CUIMgr::getInstance()->GetWnd("UI_Com_NetLoding")) {
            indicator_ = new StandInIndicator();
            indicator_->Create();
        }
        // Whichever window answers to the name is attached to the running scene, so the tests need
        // not know which of the two they got.
        Indicator()->SetFather(engine::Director::getInstance().getRunningScene(), 20);
    }
    void TearDown() override {
        // Released before the base class tears down, while the game the window was created in is
        // still set up.
        if (indicator_) indicator_->Release();
        windowtest::WindowTest::TearDown();
    }
    CUIBase* Indicator() { return CUIMgr::getInstance()->GetWnd("UI_Com_NetLoding"); }
    CUI_Com_Shop* Shop() { return Wnd<CUI_Com_Shop>("UI_Com_Shop"); }
    void Open(CUIBase* wnd) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(wnd->Show(nullptr, 0));
        StepSeconds(0.6);  // bounced in
    }
    // The serial of the last purchase the store was asked for, or 0.
    int LastSerial() const {
        // Searched from the newest call backwards, so an earlier purchase cannot be taken for the
        // last one. stoi starts after the four characters of "pay(" and stops at the first
        // character that is not a digit, so "pay(7" gives 7.
        for (auto it = host_.calls.rbegin(); it != host_.calls.rend(); ++it) {
            if (it->rfind("pay(", 0) == 0) return std::stoi(it->substr(4));
        }
        return 0;
    }
    StandInIndicator* indicator_ = nullptr;
};

TEST_F(ShopTest, TheIndicatorWaitsForTheStoreAndGoesWithItsAnswer) {
    Open(Shop());
    Tap(Shop()->GetNode("BtNovice"));
    // A serial other than 0 proves that the tap reached the store; the answer below needs it to
    // find its purchase.
    ASSERT_NE(LastSerial(), 0);
    EXPECT_TRUE(Indicator()->IsVisable());
    const int before = Coins();
    // Result 0 is an answer without payment: the indicator goes, but the balance stays.
    payCallback(LastSerial(), 0);
    EXPECT_FALSE(Indicator()->IsVisable());
    EXPECT_EQ(Coins(), before);
    // One second past the minute, so a timer left running would have shown its message by now.
    StepSeconds(61);
    EXPECT_FALSE(Wnd<CUIBase>("UI_Com_Tips")->IsVisable()) << "an answered purchase has no timeout";
}

TEST_F(ShopTest, WithoutAnAnswerTheIndicatorGoesAfterAMinuteAndALateAnswerStillPays) {
    Open(Shop());
    Tap(Shop()->GetNode("BtNovice"));
    // Kept in a variable because the late answer must name this same purchase after the timeout.
    const int serial = LastSerial();
    ASSERT_NE(serial, 0);
    // 59 s and then 1.1 s put one check on each side of the minute: still waiting at 59, given up
    // at 60.1.
    StepSeconds(59);
    EXPECT_TRUE(Indicator()->IsVisable());
    EXPECT_FALSE(Wnd<CUIBase>("UI_Com_Tips")->IsVisable());
    StepSeconds(1.1);
    EXPECT_FALSE(Indicator()->IsVisable());
    CUIBase* tips = Wnd<CUIBase>("UI_Com_Tips");
    ASSERT_TRUE(tips->IsVisable());
    auto* text = dynamic_cast<engine::ui::Text*>(tips->GetNode("LbTips"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), CPurchaseWait::kMessage);

    const int before = Coins();
    // Announced before the answers are sent. The first one pays and closes the purchase, so the
    // second finds its serial no longer open, logs this and leaves the balance alone.
    ExpectLog("which is not open");  // the repeated answer
    payCallback(serial, 1);
    EXPECT_EQ(Coins(), before + 2 * 1200) << "the novice pack, doubled as the first purchase";
    payCallback(serial, 1);
    EXPECT_EQ(Coins(), before + 2 * 1200);
}

TEST_F(ShopTest, APaidAnswerForAShopIdWithoutARowPaysNothing) {
    Open(Shop());
    const int before = Coins();
    // Calls the handler directly, without a serial, so that the missing row for id 99 is the only
    // thing that can stop the payment. The starter package's handler gets the same answer below.
    Shop()->OnReceiveResult(99, PAY_RESULT_PAID, 0, nullptr);
    auto* package = Wnd<CUI_Com_NewPackage>("UI_Com_NewPackage");
    Open(package);
    package->OnReceiveResult(99, PAY_RESULT_PAID, 0, nullptr);
    EXPECT_EQ(Coins(), before);
    // Neither flag may be set, or an answer that paid nothing would use up the first purchase or
    // the starter package.
    EXPECT_EQ(Player()->GetNumProp(PROP_FIRST_PAY_DONE), 0);
    EXPECT_EQ(Player()->GetNumProp(PROP_NEW_PACKAGE_BOUGHT), 0);
    EXPECT_TRUE(package->IsVisable());
    EXPECT_FALSE(Wnd<CUIBase>("UI_CommonRewardTips")->IsVisable());
}

TEST_F(ShopTest, TheStarterPackagePaysItsCoinsOnceAndNeverDoubles) {
    auto* package = Wnd<CUI_Com_NewPackage>("UI_Com_NewPackage");
    Open(package);
    Tap(package->GetNode("BtClick"));
    const int serial = LastSerial();
    ASSERT_NE(serial, 0);
    EXPECT_TRUE(Indicator()->IsVisable());
    const int before = Coins();
    ExpectLog("which is not open");  // the repeated answer
    payCallback(serial, 1);
    payCallback(serial, 1);
    EXPECT_FALSE(Indicator()->IsVisable());
    // 1200 and not 2400, although nothing was bought before: the doubling seen with the novice
    // pack does not apply here.
    EXPECT_EQ(Coins(), before + 1200);
    EXPECT_EQ(Player()->GetNumProp(PROP_NEW_PACKAGE_BOUGHT), 1);
    EXPECT_EQ(Player()->GetNumProp(PROP_NO_ADS), 1);
    // Still 0 after a paid answer, so the starter package does not count as the first purchase.
    EXPECT_EQ(Player()->GetNumProp(PROP_FIRST_PAY_DONE), 0);
    EXPECT_EQ(Player()->GetNumProp(PROP_NOVICE_BOUGHT), 0);
    // The package closes with a delay, so it is checked only after 1.1 s.
    StepSeconds(1.1);
    EXPECT_FALSE(package->IsVisable());
}

}  // namespace
