#include "game/script/MathUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

namespace {

TEST(MathUtil, EqualAndReversedBounds) {
    EXPECT_EQ(CMathUtil::GetRandomInt(5, 5), 5);
    EXPECT_EQ(CMathUtil::GetRandomInt(-3, -3), -3);
    EXPECT_EQ(CMathUtil::GetRandomInt(5, 4), 0);
}

TEST(MathUtil, SmallRangeIsCoveredAndNeverLeft) {
    srand48(12345);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = CMathUtil::GetRandomInt(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(MathUtil, WideRangesStayInsideTheirBounds) {
    srand48(7);
    const std::pair<int, int> ranges[] = {{INT_MIN, INT_MAX}, {0, INT_MAX}, {-1, (1 << 25) + 3}, {0, 1}};
    for (const auto& r : ranges) {
        for (int i = 0; i < 5000; ++i) {
            const int v = CMathUtil::GetRandomInt(r.first, r.second);
            ASSERT_GE(v, r.first);
            ASSERT_LE(v, r.second);
        }
    }
}

TEST(MathUtil, FollowsTheSharedGenerator) {
    // The same seed gives the same draws: the rules' randomness is repeatable.
    srand48(99);
    const int a = CMathUtil::GetRandomInt(0, 1000);
    const long next = lrand48();
    srand48(99);
    EXPECT_EQ(CMathUtil::GetRandomInt(0, 1000), a);
    EXPECT_EQ(lrand48(), next);
}

}  // namespace
