/*
 * Checks the easing functions as plain maths, without nodes or actions. Thin wrappers give every
 * curve the same one-argument form, so that tables can feed them to parameterized tests. One table
 * goes through the checks at and near both ends, another compares chosen points with known values,
 * and a final sweep looks at which curves leave the range 0 to 1.
 */
#include "engine/action/Easing.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {
namespace {

struct Curve {
    const char* name;
    float (*fn)(float);
};

// A function pointer cannot carry a bound or default argument, so curves with a rate or a second
// parameter get a wrapper that fixes it.
float easeIn2(float t) { return easing::easeIn(t, 2.f); }
float easeIn03(float t) { return easing::easeIn(t, 0.3f); }
float easeOut2(float t) { return easing::easeOut(t, 2.f); }
float easeInOut2(float t) { return easing::easeInOut(t, 2.f); }
float easeInOut05(float t) { return easing::easeInOut(t, 0.5f); }
float elasticIn(float t) { return easing::elasticIn(t); }
float elasticOut(float t) { return easing::elasticOut(t); }
float elasticInOut(float t) { return easing::elasticInOut(t); }
float elasticOutLong(float t) { return easing::elasticOut(t, 0.45f); }

// The names become test names, so they must be unique and made of letters, digits and underscores.
// A curve added here goes through both EasingCurve tests.
const Curve kCurves[] = {
    {"easeIn2", easeIn2},
    {"easeIn03", easeIn03},
    {"easeOut2", easeOut2},
    {"easeInOut2", easeInOut2},
    {"easeInOut05", easeInOut05},
    {"sineIn", easing::sineIn},
    {"sineOut", easing::sineOut},
    {"sineInOut", easing::sineInOut},
    {"exponentialIn", easing::exponentialIn},
    {"exponentialOut", easing::exponentialOut},
    {"exponentialInOut", easing::exponentialInOut},
    {"backIn", easing::backIn},
    {"backOut", easing::backOut},
    {"backInOut", easing::backInOut},
    {"bounceIn", easing::bounceIn},
    {"bounceOut", easing::bounceOut},
    {"bounceInOut", easing::bounceInOut},
    {"elasticIn", elasticIn},
    {"elasticOut", elasticOut},
    {"elasticInOut", elasticInOut},
    {"elasticOutLong", elasticOutLong},
};

class EasingCurve : public ::testing::TestWithParam<Curve> {};

TEST_P(EasingCurve, MapsZeroToZeroAndOneToOneExactly) {
    const Curve c = GetParam();
    // Exact equality is deliberate: an exponential 2^(10(t - 1)) gives about 0.001 at 0, so such a
    // curve has to treat its ends apart.
    EXPECT_EQ(c.fn(0.f), 0.f);
    EXPECT_EQ(c.fn(1.f), 1.f);
}

TEST_P(EasingCurve, IsContinuousNearTheEnds) {
    // The exact end points must not hide a jump: the curve approaches them.
    const Curve c = GetParam();
    // The tolerance is wide for the sake of easeIn03, which climbs steeply at the start:
    // (1e-6)^0.3 is about 0.016.
    EXPECT_NEAR(c.fn(1e-6f), 0.f, 0.02f);
    EXPECT_NEAR(c.fn(1.f - 1e-6f), 1.f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(All, EasingCurve, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<Curve>& info) { return std::string(info.param.name); });

struct Point {
    const char* name;
    float (*fn)(float);
    float t;
    float expected;
};

class EasingValue : public ::testing::TestWithParam<Point> {};

TEST_P(EasingValue, MatchesTheCurve) {
    const Point p = GetParam();
    EXPECT_NEAR(p.fn(p.t), p.expected, 1e-4f);
}

// The values can be worked out by hand. easeInOut2 squares within each half: at 0.25 it is (2 *
// 0.25)^2 / 2 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875. An out curve mirrors its in curve as 1
// - in(1 - t), so exponentialOut at a half is 1 - 0.03125 = 0.96875 and backOut is 1 + 0.0876975.
INSTANTIATE_TEST_SUITE_P(
    MidValues, EasingValue,
    ::testing::Values(Point{"easeIn2_half", easeIn2, 0.5f, 0.25f},
                      Point{"easeOut2_half", easeOut2, 0.5f, 0.70710678f},
                      Point{"easeInOut2_quarter", easeInOut2, 0.25f, 0.125f},
                      Point{"easeInOut2_three_quarters", easeInOut2, 0.75f, 0.875f},
                      Point{"easeInOut05_quarter", easeInOut05, 0.25f, 0.35355339f},
                      Point{"sineOut_half", easing::sineOut, 0.5f, 0.70710678f},
                      Point{"exponentialIn_half", easing::exponentialIn, 0.5f, 0.03125f},
                      Point{"exponentialOut_half", easing::exponentialOut, 0.5f, 0.96875f},
                      Point{"backIn_half", easing::backIn, 0.5f, -0.0876975f},
                      Point{"backOut_half", easing::backOut, 0.5f, 1.0876975f},
                      Point{"bounceOut_half", easing::bounceOut, 0.5f, 0.765625f},
                      Point{"bounceOut_first_landing", easing::bounceOut, 1.f / 2.75f, 1.f},
                      Point{"elasticOut_fifth", elasticOut, 0.2f, 1.125f},
                      // Every in-out curve is symmetric about its middle.
                      Point{"easeInOut2_middle", easeInOut2, 0.5f, 0.5f},
                      Point{"sineInOut_middle", easing::sineInOut, 0.5f, 0.5f},
                      Point{"exponentialInOut_middle", easing::exponentialInOut, 0.5f, 0.5f},
                      Point{"backInOut_middle", easing::backInOut, 0.5f, 0.5f},
                      Point{"bounceInOut_middle", easing::bounceInOut, 0.5f, 0.5f},
                      Point{"elasticInOut_middle", elasticInOut, 0.5f, 0.5f}),
    [](const ::testing::TestParamInfo<Point>& info) { return std::string(info.param.name); });

TEST(EasingOvershoot, BackAndElasticLeaveTheRangeBouncesDoNot) {
    // The minimum of the bounce starts at 1 and its maximum at 0, so the samples themselves have
    // to set both.
    float backOutMax = 0.f, elasticOutMax = 0.f, backInMin = 0.f, bounceMin = 1.f, bounceMax = 0.f;
    for (int i = 0; i <= 1000; ++i) {
        // Dividing the index keeps t free of summed rounding, and the 1001 samples include 0 and 1
        // exactly.
        const float t = i / 1000.f;
        backOutMax = std::max(backOutMax, easing::backOut(t));
        backInMin = std::min(backInMin, easing::backIn(t));
        elasticOutMax = std::max(elasticOutMax, easing::elasticOut(t));
        bounceMin = std::min(bounceMin, easing::bounceOut(t));
        bounceMax = std::max(bounceMax, easing::bounceOut(t));
    }
    // Loose bounds: they prove a visible overshoot without fixing its peak, so the exact shape is
    // left to the value table.
    EXPECT_GT(backOutMax, 1.05f);
    EXPECT_LT(backInMin, -0.05f);
    EXPECT_GT(elasticOutMax, 1.2f);
    EXPECT_GE(bounceMin, 0.f);
    // The bounce touches 1 at each landing, where float rounding may end a hair above it.
    EXPECT_LE(bounceMax, 1.f + 1e-6f);
}

}  // namespace
}  // namespace engine::testing
