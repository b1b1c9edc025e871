// The home screen's daily spin prize: every draw of [0, 1) gives 80 to 100
// coins, each equally likely.
#include "game/screens/UI_Main.h"

#include <gtest/gtest.h>

#include <map>

TEST(HomeSpinTest, EveryDrawGivesEightyToAHundredCoinsEvenly) {
    EXPECT_EQ(CUI_Main::SpinReward(0.0), 80);
    EXPECT_EQ(CUI_Main::SpinReward(0.999999), 100);
    std::map<int, int> seen;
    const int draws = 21 * 1000;
    for (int i = 0; i < draws; ++i) ++seen[CUI_Main::SpinReward((i + 0.5) / draws)];
    ASSERT_EQ(seen.size(), 21u);
    for (const auto& [reward, count] : seen) {
        EXPECT_GE(reward, 80);
        EXPECT_LE(reward, 100);
        EXPECT_EQ(count, 1000) << reward;
    }
}
