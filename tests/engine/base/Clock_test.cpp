#include "engine/base/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, VirtualClockMovesOnlyWhenAdvanced) {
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
    EXPECT_EQ(engine::Clock::current().nowMicros(), 86401500000LL);
}

TEST(Clock, FailingClockReportsFailure) {
    engine::VirtualClock clock(5);
    clock.setFailing(true);
    engine::WallTime t;
    EXPECT_FALSE(clock.now(t));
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

}  // namespace
