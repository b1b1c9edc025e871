// The reward popup over the whole game on the shipped data: it counts the coin
// counter up to the new balance and closes itself, telling the caller and the
// screens below.
#include "game/screens/UI_CommonRewardTips.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "engine/ui/Text.h"

#include "game/core/EventDefine.h"
#include "game/ui/LayoutMgr.h"
#include "tests/support/EventSpy.h"
#include "tests/support/WindowFixture.h"

namespace {

class RewardTipsTest : public windowtest::WindowTest {
protected:
    CUI_CommonRewardTips* Popup() { return Wnd<CUI_CommonRewardTips>("UI_CommonRewardTips"); }
    std::string Counter() { return TextOf(Popup(), "lbCoins"); }

    // A node's box in world space: its lower left and upper right corners.
    static std::pair<engine::Vec2, engine::Vec2> WorldBox(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return {node->convertToWorldSpace(engine::Vec2()),
                node->convertToWorldSpace(engine::Vec2(size.width, size.height))};
    }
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

// The popup's pill, coin and count lie on the counter of the screen beneath, so
// the player sees one count rolling up in place, not two side by side.
TEST_F(RewardTipsTest, ItsCounterLiesOnTheCounterOfTheScreenBeneath) {
    for (const bool play : {false, true}) {
        SCOPED_TRACE(play ? "over the play screen" : "over the home screen");
        std::array<engine::Node*, 3> beneath{};
        if (play) {
            CLayoutMgr::getInstance()->GetLayout("FightLayout")->Show(nullptr, 0);
            StepSeconds(1);
            CUIBase* screen = Wnd<CUIBase>("UI_FightBase");
            ASSERT_NE(screen, nullptr);
            engine::Node* pill = screen->GetNode("Bt_Shop");
            ASSERT_NE(pill, nullptr);
            beneath = {pill, pill->getChildByName("Img_Coin"), screen->GetNode("Text_Coin")};
        } else {
            engine::Node* label = Wnd<CUIBase>("UI_Main")->GetNode("lbCoins");
            ASSERT_NE(label, nullptr);
            beneath = {label->getParent(), label->getParent()->getChildByName("Img_Coin"), label};
        }
        sCommonTips tips;
        tips.rewards[GOODS_COIN] = 5;
        ASSERT_TRUE(Popup()->Show(&tips, 0));
        StepFrames(1);
        const std::array<engine::Node*, 3> mine = {Popup()->GetNode("Img_CoinPill"), Popup()->GetNode("Img_Coin"),
                                                   Popup()->GetNode("lbCoins")};
        for (std::size_t i = 0; i < mine.size(); ++i) {
            ASSERT_NE(beneath[i], nullptr) << i;
            ASSERT_NE(mine[i], nullptr) << i;
            const auto [low, high] = WorldBox(mine[i]);
            const auto [underLow, underHigh] = WorldBox(beneath[i]);
            EXPECT_NEAR(low.x, underLow.x, 0.5f) << i;
            EXPECT_NEAR(low.y, underLow.y, 0.5f) << i;
            EXPECT_NEAR(high.x, underHigh.x, 0.5f) << i;
            EXPECT_NEAR(high.y, underHigh.y, 0.5f) << i;
        }
        auto* count = dynamic_cast<engine::ui::Text*>(mine[2]);
        auto* countBeneath = dynamic_cast<engine::ui::Text*>(beneath[2]);
        ASSERT_TRUE(count && countBeneath);
        EXPECT_FLOAT_EQ(count->getFontSize(), countBeneath->getFontSize());
        StepSeconds(6);
        EXPECT_FALSE(Popup()->IsVisable());
    }
}

}  // namespace
