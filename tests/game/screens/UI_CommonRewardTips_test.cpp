// The reward popup over the whole game on the shipped data: it counts the coin
// counter up to the new balance and closes itself, telling the caller and the
// screens below.
#include "game/screens/UI_CommonRewardTips.h"

#include <gtest/gtest.h>

#include "game/core/EventDefine.h"
#include "tests/support/EventSpy.h"
#include "tests/support/WindowFixture.h"

namespace {

class RewardTipsTest : public windowtest::WindowTest {
protected:
    CUI_CommonRewardTips* Popup() { return Wnd<CUI_CommonRewardTips>("UI_CommonRewardTips"); }
    std::string Counter() { return TextOf(Popup(), "lbCoins"); }
};

TEST_F(RewardTipsTest, TheCounterRisesToTheNewBalanceAndThePopupClosesOnce) {
    EventSpy spy(GetClientGlobal()->GetEventEngine(), {{EVENT_REWARD_TIPS_CLOSED, SOURCE_TYPE_GAME}});
    SetCoins(100);
    int closes = 0;
    sCommonTips tips;
    tips.rewards[GOODS_COIN] = 50;
    tips.creditPending = 1;  // the caller adds the coins after the show
    tips.callback = [&closes]() { ++closes; };
    ASSERT_TRUE(Popup()->Show(&tips, 0));
    Container(CONTAINER_MAIN)->AddGoods(GOODS_COIN, 50);
    EXPECT_EQ(Counter(), "100");
    StepSeconds(3.5);
    EXPECT_EQ(Counter(), "150");
    EXPECT_TRUE(Popup()->IsVisable());
    EXPECT_EQ(closes, 0);
    StepSeconds(2);  // 4.5 s and the hide
    EXPECT_FALSE(Popup()->IsVisable());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(spy.events().size(), 1u);
    StepSeconds(5);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Coins(), 150) << "the popup pays nothing itself";
}

TEST_F(RewardTipsTest, ASecondRewardClosesTheFirstSoItsCallerStillHearsOfIt) {
    int first = 0, second = 0;
    sCommonTips a;
    a.rewards[GOODS_COIN] = 10;
    a.callback = [&first]() { ++first; };
    ASSERT_TRUE(Popup()->Show(&a, 0));
    StepSeconds(1);
    sCommonTips b;
    b.rewards[GOODS_COIN] = 20;
    b.callback = [&second]() { ++second; };
    ASSERT_TRUE(Popup()->Show(&b, 0));
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(Popup()->IsVisable());
    StepSeconds(6);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
