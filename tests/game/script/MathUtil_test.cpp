#include "game/script/MathUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

TEST(MathUtil, EqualAndReversedBounds) {
    EXPECT_EQ(CMathUtil::GetRandomInt(5, 5), 5);
    EXPECT_EQ(CMathUtil::GetRandomInt(-3, -3), -3);
    EXPECT_EQ(CMathUtil::GetRandomInt(5, 4), 0);
}

TEST(MathUtil, AFixedSeedReplacesTheStartTimeUntilCleared) {
    auto draws = [] {
        std::vector<long> out;
        for (int i = 0; i < 4; ++i) out.push_back(lrand48());
        return out;
    };
    srand48(5);
    const auto fromFive = draws();
    srand48(9);
    const auto fromNine = draws();
    ASSERT_NE(fromFive, fromNine);

    CMathUtil::SeedRandom(9);
    EXPECT_EQ(draws(), fromNine);
    CMathUtil::SetFixedSeed(5);
    CMathUtil::SeedRandom(9);
    EXPECT_EQ(draws(), fromFive);
    CMathUtil::ClearFixedSeed();
    CMathUtil::SeedRandom(9);
    EXPECT_EQ(draws(), fromNine);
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

// Makes lrand48() return `value` on every call (multiplier 1, increment 0, state
// holding value in its top 31 bits); srand48 restores the usual generator.
void pinGenerator(long value) {
    const unsigned long long state = static_cast<unsigned long long>(value) << 17;
    unsigned short param[7] = {static_cast<unsigned short>(state & 0xFFFF),
                               static_cast<unsigned short>((state >> 16) & 0xFFFF),
                               static_cast<unsigned short>((state >> 32) & 0xFFFF),
                               1, 0, 0, 0};
    lcong48(param);
}

TEST(MathUtil, ExtremeDrawsMapToTheBounds) {
    struct Case {
        long draw;
        int low, high, expected;
    } cases[] = {
        // 2^31 - 1 rounds to 2^31 in 32-bit floating point, so r would be exactly 1.0
        // and the result high + 1 without the correction.
        {0x7FFFFFFF, 1, 3, 3},
        {0x7FFFFFFF, 0, 1, 1},
        {0x7FFFFFC0, 1, 3, 3},  // also rounds up to 2^31
        {0, 1, 3, 1},
        {0, -7, 7, -7},
        {0x40000000, 0, 9, 5},  // r = 0.5
        {0x40000000, -10, 9, 0},
    };
    for (const auto& c : cases) {
        pinGenerator(c.draw);
        ASSERT_EQ(lrand48(), c.draw);
        EXPECT_EQ(CMathUtil::GetRandomInt(c.low, c.high), c.expected)
            << c.draw << " in " << c.low << ".." << c.high;
    }
    // The largest draw over the widest spans (whose size overflows int) stays inside
    // the range, just below its top.
    const std::pair<int, int> wide[] = {{INT_MIN, INT_MAX}, {0, INT_MAX}, {-1, (1 << 25) + 3}};
    for (const auto& r : wide) {
        pinGenerator(0x7FFFFFFF);
        const long long v = CMathUtil::GetRandomInt(r.first, r.second);
        const long long span = static_cast<long long>(r.second) - r.first + 1;
        EXPECT_LE(v, r.second) << r.first;
        EXPECT_GT(v, r.second - span / 100000) << r.first;
    }
    srand48(1);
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
