/*
 * Replaces the engine clock with a virtual one, which counts microseconds, and checks the day and
 * millisecond counters derived from it. Both count from the clock's zero, whatever year the method
 * names mention.
 */
#include "game/script/TimerUtil.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"

namespace {

constexpr int64_t kSecond = 1000000;
constexpr int64_t kDay = 86400 * kSecond;

TEST(TimerUtil, DayNumberChangesAtMidnightUtc) {
    engine::VirtualClock clock(20000 * kDay - kSecond);  // 23:59:59 of day 19999
    engine::ScopedClock use(clock);
    EXPECT_EQ(CTimerUtil::GetDaysSince1900(), 19999);
    clock.advanceSeconds(1.0);
    EXPECT_EQ(CTimerUtil::GetDaysSince1900(), 20000);
    clock.advanceSeconds(86399.0);
    EXPECT_EQ(CTimerUtil::GetDaysSince1900(), 20000);
    clock.advanceSeconds(1.0);
    EXPECT_EQ(CTimerUtil::GetDaysSince1900(), 20001);
}

TEST(TimerUtil, MillisecondsAre32BitAndMeasureIntervalsAcrossTheWrap) {
    engine::VirtualClock clock(1234 * kSecond + 567890);
    engine::ScopedClock use(clock);
    // 1234.567890 seconds are 1234567.89 ms; the fraction is cut, not rounded.
    EXPECT_EQ(CTimerUtil::GetMsSince1900(), 1234567u);
    // Just before the 32-bit wrap: an unsigned difference still gives the interval.
    clock.set(4294967 * kSecond + 200000);  // 4294967200 ms
    const uint32_t before = CTimerUtil::GetMsSince1900();
    EXPECT_EQ(before, 4294967200u);
    clock.advanceMicros(250000);
    // 4294967200 + 250 passes 2^32 = 4294967296 and wraps to 154. Subtracting in uint32_t still
    // gives 250, so intervals must be computed unsigned.
    const uint32_t after = CTimerUtil::GetMsSince1900();
    EXPECT_LT(after, before);
    EXPECT_EQ(after - before, 250u);
}

TEST(TimerUtil, FailingClockGivesZero) {
    engine::VirtualClock clock(20000 * kDay);
    clock.setFailing(true);
    engine::ScopedClock use(clock);
    EXPECT_EQ(CTimerUtil::GetMsSince1900(), 0u);
    EXPECT_EQ(CTimerUtil::GetDaysSince1900(), 0);
}

TEST(TimerUtil, BeforeTheEpochCountsBackwards) {
    engine::VirtualClock clock(-kSecond);
    engine::ScopedClock use(clock);
    // One second before zero is day -1: the division rounds down, where plain integer division
    // would give 0.
    EXPECT_EQ(CTimerUtil::GetDaysSince1900(), -1);
}

}  // namespace
