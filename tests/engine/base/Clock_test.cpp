/*
 * Drives time by hand through a virtual clock and checks what callers of the current clock see. A
 * ScopedClock makes a clock current for its own lifetime, so scopes must nest, and the system
 * clock is back once the last one ends.
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, VirtualClockMovesOnlyWhenAdvanced) {
    // The LL matters: 86400 * 1000000 is 86.4 billion, too large for a 32-bit int.
    engine::VirtualClock clock(86400LL * 1000000 - 1);  // one microsecond before day 1
    engine::ScopedClock installed(clock);
    engine::WallTime t;
    ASSERT_TRUE(engine::Clock::current().now(t));
    EXPECT_EQ(t.seconds, 86399);
    EXPECT_EQ(t.micros, 999999);
    clock.advanceMicros(1);
    ASSERT_TRUE(engine::Clock::current().now(t));
    EXPECT_EQ(t.seconds, 86400);
    EXPECT_EQ(t.micros, 0);
    clock.advanceSeconds(1.5);
    // One day plus 1.5 s is 86401.5 s, or 86401500000 microseconds.
    EXPECT_EQ(engine::Clock::current().nowMicros(), 86401500000LL);
}

TEST(Clock, FailingClockReportsFailure) {
    engine::VirtualClock clock(5);
    clock.setFailing(true);
    engine::WallTime t;
    EXPECT_FALSE(clock.now(t));
    // now fails through its return value and nowMicros through -1; the stored time of 5 must not
    // show.
    EXPECT_EQ(clock.nowMicros(), -1);
}

TEST(Clock, ScopedClockRestoresPrevious) {
    engine::VirtualClock a(1000000), b(2000000);
    {
        engine::ScopedClock ia(a);
        {
            engine::ScopedClock ib(b);
            EXPECT_EQ(engine::Clock::current().nowMicros(), 2000000);
        }
        EXPECT_EQ(engine::Clock::current().nowMicros(), 1000000);
    }
    EXPECT_EQ(&engine::Clock::current(), &engine::SystemClock::instance());
}

// Both clocks split their microseconds the same way; a device clock set before
// 1970 must still give micros in 0..999999 and a whole-second floor.
TEST(Clock, WallTimeSplitsMicrosWithFloorDivision) {
    struct Case {
        int64_t micros;
        int64_t seconds;
        int32_t rest;
    };
    // For -1500000 the floor of -1.5 is -2 seconds, leaving -1500000 + 2000000 = 500000.
    // Truncation would give -1 and a negative rest.
    for (const Case& c : {Case{0, 0, 0}, Case{1500000, 1, 500000}, Case{-1, -1, 999999}, Case{-1000000, -1, 0},
                          Case{-1500000, -2, 500000}}) {
        SCOPED_TRACE(c.micros);
        const engine::WallTime t = engine::WallTime::fromMicros(c.micros);
        EXPECT_EQ(t.seconds, c.seconds);
        EXPECT_EQ(t.micros, c.rest);
        engine::VirtualClock clock(c.micros);
        engine::WallTime v;
        ASSERT_TRUE(clock.now(v));
        EXPECT_EQ(v.seconds, c.seconds);
        EXPECT_EQ(v.micros, c.rest);
        EXPECT_EQ(clock.nowMicros(), c.micros);
    }
    engine::WallTime now;
    ASSERT_TRUE(engine::SystemClock::instance().now(now));
    EXPECT_GE(now.micros, 0);
    EXPECT_LT(now.micros, 1000000);
}

}  // namespace
