// The ads and analytics engine: requests reach the host, ads stay away once they
// were bought off, host-granted rewards are paid once each and saved, and store
// prices are kept from the last delivery.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/EventSpy.h"
#include "game/core/IEventEngine.h"
#include "tests/support/PlatformFixture.h"

namespace {

using platformtest::PlatformFixture;

// Drives the engine from both sides: calls made on Oss() must show up as text in the fixture's
// bridge.calls, and the fixture's callback helpers play the host answering back. Answers are
// judged by what they leave behind: game events caught by an EventSpy, records of the reward
// popup, the player's goods, the save read back, and stored prices. Since bridge.calls is compared
// as a whole list in most tests, an extra host call fails as surely as a missing one. Tests that
// loop over cases share one engine and one player, so they clear the log or spy between rounds.
class OssEngineTest : public PlatformFixture {
protected:
    IEventEngine* Events() { return GetClientGlobal()->GetEventEngine(); }
};

TEST_F(OssEngineTest, RequestsReachTheHost) {
    struct Case {
        std::function<void(IOssEngine*)> send;
        std::vector<std::string> expected;
    };
    // The log joins arguments with a bare comma, as ossLevel(Level_12,3) shows; the blanks in the
    // first expected line come from the arguments " Tips" themselves and must reach the host
    // untrimmed. rateUs is the one request here that makes two host calls, and their order is
    // checked too.
    const std::vector<Case> cases = {
        {[](IOssEngine* o) { o->OssEvent("Tips", " Tips", " Tips"); }, {"ossEvent(Tips, Tips, Tips)"}},
        {[](IOssEngine* o) { o->OssLevel("Level_12", 3); }, {"ossLevel(Level_12,3)"}},
        {[](IOssEngine* o) { o->PlayAd(AD_TYPE_BANNER, 1); }, {"playAd(5,1)"}},
        {[](IOssEngine* o) { o->HideAd(AD_TYPE_BANNER, 1); }, {"hideAd(5,1)"}},
        {[](IOssEngine* o) { o->Notify("a", "b"); }, {"notifyBack(a,b)"}},
        {[](IOssEngine* o) { o->GetShopInfo(); }, {"getShopInfo()"}},
        {[](IOssEngine* o) { o->rateUs(); }, {"ossEvent(Function,Rate Us,Begin)", "goDdiscuss()"}},
    };
    for (const Case& c : cases) {
        bridge.calls.clear();
        c.send(Oss());
        EXPECT_EQ(bridge.calls, c.expected);
    }
}

TEST_F(OssEngineTest, AdsAreSuppressedOnceRemovedButHidingStillGoes) {
    // 7 is there beside 1 because any non-zero value must count as bought off; a check for exactly
    // 1 would let the video through in the last round.
    for (int noAds : {0, 1, 7}) {
        SCOPED_TRACE(noAds);
        Player()->SetNumProp(PROP_NO_ADS, noAds, true);
        bridge.calls.clear();
        Oss()->PlayAd(AD_TYPE_VIDEO, 1);
        Oss()->HideAd(AD_TYPE_BANNER, 1);
        if (noAds == 0) {
            EXPECT_EQ(bridge.calls, (std::vector<std::string>{"playAd(2,1)", "hideAd(5,1)"}));
        } else {
            EXPECT_EQ(bridge.calls, (std::vector<std::string>{"hideAd(5,1)"}));
        }
    }
}

TEST_F(OssEngineTest, AnAdResultIsFiredAsAGameEvent) {
    // The spy has to be listening before the answer arrives, and -2 shows that a negative value
    // passes through to the event unchanged.
    EventSpy spy(Events(), {{EVENT_AD_RESULT, SOURCE_TYPE_GAME}});
    adCallback(3, -2);
    ASSERT_EQ(spy.events().size(), 1u);
    EXPECT_EQ(spy.events()[0].Ints(), (std::vector<int>{3, -2}));
}

TEST_F(OssEngineTest, ARewardShowsThePopupCreditsSavesAndThenAsksForAnAd) {
    // Balances are compared with this starting value, so the test does not depend on how many
    // coins a new player gets.
    const int before = Coins();
    rewardCallback(GOODS_COIN, 25);
    ASSERT_EQ(rewardPopup->shows.size(), 1u);
    const auto& shown = rewardPopup->shows[0];
    ASSERT_TRUE(shown.hadRecord);
    EXPECT_EQ(shown.tips.rewards, (std::map<int, int>{{GOODS_COIN, 25}}));
    EXPECT_EQ(shown.tips.param, 0);
    EXPECT_EQ(shown.tips.creditPending, 1);
    EXPECT_EQ(shown.coinsAtShow, before) << "the popup opens before the coins are added";
    EXPECT_EQ(Coins(), before + 25);
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"playAd(1,2)"});
    // Nothing in the test asks for a save between the callback and this read, so the reward path
    // must have written it by itself.
    EXPECT_EQ(ReadBackSave().coins, before + 25) << "the reward is in the save at once";
}

TEST_F(OssEngineTest, ARewardOfOtherKnownGoodsCreditsThoseGoods) {
    rewardCallback(2001, 3);
    EXPECT_EQ(Main()->GetGoodsNum(2001), 3);
    ASSERT_EQ(rewardPopup->shows.size(), 1u);
    EXPECT_EQ(rewardPopup->shows[0].tips.rewards, (std::map<int, int>{{2001, 3}}));
}

TEST_F(OssEngineTest, ARewardWithoutAdsStillPaysButAsksForNoAd) {
    Player()->SetNumProp(PROP_NO_ADS, 1, true);
    const int before = Coins();
    rewardCallback(GOODS_COIN, 10);
    EXPECT_EQ(Coins(), before + 10);
    // Paying and advertising are separate decisions: the no-ads property stops the playAd request
    // that follows a reward, not the reward.
    EXPECT_TRUE(bridge.calls.empty());
}

TEST_F(OssEngineTest, BadRewardsPayNothing) {
    struct Case {
        int goodsId;
        int count;
        const char* warning;
    };
    const Case cases[] = {
        {555, 25, "goods 555 is not in the goods table"},
        {GOODS_COIN, 0, "reward: 0 of goods 1000 is not a reward"},
        {GOODS_COIN, -40, "reward: -40 of goods 1000 is not a reward"},
        {GOODS_COIN, INT_MIN, "-2147483648 of goods 1000"},
    };
    const int before = Coins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        ExpectWarning(c.warning);
        rewardCallback(c.goodsId, c.count);
        EXPECT_EQ(Coins(), before);
        // Coins are also goods, so for GOODS_COIN the goods count must equal the unchanged coin
        // balance; for the unknown 555 it must stay 0.
        EXPECT_EQ(Main()->GetGoodsNum(c.goodsId), c.goodsId == GOODS_COIN ? before : 0);
        EXPECT_TRUE(rewardPopup->shows.empty());
        EXPECT_TRUE(bridge.calls.empty());
    }
}

TEST_F(OssEngineTest, RewardsWithoutAPlayerPayNothing) {
    GetClientGlobal()->GetEntitySystem()->ReleaseMainPlayer();
    rewardCallback(GOODS_COIN, 25);
    EXPECT_TRUE(rewardPopup->shows.empty());
    EXPECT_TRUE(bridge.calls.empty());
}

TEST_F(OssEngineTest, PricesOfTheLastDeliveryAreKept) {
    EventSpy spy(Events(), {{EVENT_PRICES_UPDATED, SOURCE_TYPE_GAME}});
    // Both lists split at the plus sign and pair up by position: 0.99 goes to word2 and 1.99 to
    // word5l. The lookups below run in the opposite order, which shows that prices are found by
    // product id.
    shopPriceCall("0.99+1.99", "com.vesk.tibra.word2+com.vesk.tibra.word5l");
    EXPECT_EQ(spy.events().size(), 1u);
    EXPECT_EQ(Oss()->GetGoodPrise("com.vesk.tibra.word5l"), "1.99");
    EXPECT_EQ(Oss()->GetGoodPrise("com.vesk.tibra.word2"), "0.99");
    EXPECT_EQ(Oss()->GetGoodPrise("com.example.other"), "");

    // A new delivery replaces the list as a whole.
    shopPriceCall("US$ 4,99", "com.example.pack3");
    EXPECT_EQ(spy.events().size(), 2u);
    EXPECT_EQ(Oss()->GetGoodPrise("com.example.pack3"), "US$ 4,99");
    EXPECT_EQ(Oss()->GetGoodPrise("com.vesk.tibra.word5l"), "");
}

TEST_F(OssEngineTest, PriceListsThatDoNotPairUpPriceOnlyThePairsTheyHave) {
    struct Case {
        const char* prices;
        const char* ids;
        std::map<std::string, std::string> priced;  // of the products a, b, c
        const char* warning;
    };
    // The shorter list decides how many pairs exist: 1+2 against a+b+c leaves c unpriced, and a
    // third price without an id is dropped. The warning compares counts after empty parts are
    // removed, so ++1+++2+ and +a++b are two against two and give none.
    const std::vector<Case> cases = {
        {"1+2", "a+b+c", {{"a", "1"}, {"b", "2"}, {"c", ""}}, "2 prices for 3 store products"},
        {"1+2+3", "a+b", {{"a", "1"}, {"b", "2"}, {"c", ""}}, "3 prices for 2 store products"},
        {"", "a+b", {{"a", ""}, {"b", ""}}, "0 prices for 2 store products"},
        {"++1+++2+", "+a++b", {{"a", "1"}, {"b", "2"}}, nullptr},  // empty parts dropped
        {"", "", {{"a", ""}}, nullptr},
    };
    EventSpy spy(Events(), {{EVENT_PRICES_UPDATED, SOURCE_TYPE_GAME}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prices) + " / " + c.ids);
        if (c.warning) ExpectWarning(c.warning);
        // Every product starts each round at 9, so a price left over from the earlier delivery
        // would show. This delivery fires an event as well, hence the spy is cleared before the
        // one under test.
        shopPriceCall("9+9+9", "a+b+c");  // something to replace
        spy.Clear();
        shopPriceCall(c.prices, c.ids);
        EXPECT_EQ(spy.events().size(), 1u);
        for (const auto& [id, price] : c.priced) EXPECT_EQ(Oss()->GetGoodPrise(id), price) << id;
    }
}

}  // namespace
