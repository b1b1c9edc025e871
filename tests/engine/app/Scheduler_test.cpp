/*
 * Runs a Scheduler by hand, with update(dt) standing for one frame. Functions are registered under
 * a target address, timers also under a key, and later removed, paused or left to expire. Within
 * an update, per-target update functions run in priority order before the timers. Several tests
 * change the schedule from inside a callback, where removals count at once and additions wait for
 * the next frame. The last ones check that float rounding and delays neither shift a call nor lose
 * time.
 */
#include "engine/app/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;

struct SchedulerTest : ::testing::Test {
    engine::Scheduler s;
    std::vector<std::string> calls;
    // Only the addresses matter: they tell the scheduler one target from another, and the values
    // are not read.
    int targetA = 0, targetB = 0;

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) s.update(dt);
    }
};

TEST_F(SchedulerTest, IntervalTimerFiresOncePerIntervalWithAccumulatedTime) {
    std::vector<float> handed;
    s.schedule([&](float dt) { handed.push_back(dt); }, &targetA, 0.05f, false, "k");
    frames(9);  // 0.15 s: fires at frames 3, 6, 9
    ASSERT_EQ(handed.size(), 3u);
    // Each call gets the time gathered over three frames, 0.05 s, not the length of the last
    // frame.
    for (float dt : handed) EXPECT_NEAR(dt, 3 * kFrame, 1e-5f);
}

TEST_F(SchedulerTest, IntervalShorterThanFrameFiresEveryFrame) {
    int n = 0;
    // 0.016 s is just under a frame of 0.01667 s. The timer fires once in each frame, and the
    // small excess does not add an eleventh call in ten frames.
    s.schedule([&](float) { ++n; }, &targetA, 0.016f, false, "UpDataKey");
    frames(10);
    EXPECT_EQ(n, 10);
}

TEST_F(SchedulerTest, DelayAndRepeatCount) {
    int n = 0;
    // First call after 0.1 s, then two more every frame.
    s.schedule([&](float) { ++n; }, &targetA, 0.f, 2, 0.1f, false, "k");
    frames(5);
    EXPECT_EQ(n, 0);
    frames(1);  // 6 frames = 0.1 s
    EXPECT_EQ(n, 1);
    frames(10);
    // One delayed call plus two repeats. The ten frames leave ample room for a fourth, and the
    // spent timer has been removed, so its key is free.
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(s.isScheduled("k", &targetA));
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnce) {
    int n = 0;
    s.scheduleOnce([&](float) { ++n; }, &targetA, 0.5f, "once");
    // Twice the delay, so a timer that repeated would show a second call.
    frames(60);
    EXPECT_EQ(n, 1);
}

TEST_F(SchedulerTest, KeysArePerTarget) {
    s.schedule([&](float) { calls.push_back("A"); }, &targetA, 0.f, false, "k");
    s.schedule([&](float) { calls.push_back("B"); }, &targetB, 0.f, false, "k");
    s.schedule([&](float) { calls.push_back("A2"); }, &targetA, 0.f, false, "k");  // same key: kept first fn
    frames(1);
    // The same key under another target is a separate timer, and the second registration for the
    // first target added no call.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    s.unschedule("k", &targetA);
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
}

TEST_F(SchedulerTest, UnscheduleFromInsideCallbackStopsLaterCallsAtOnce) {
    s.schedule(
        [&](float) {
            calls.push_back("A");
            // A was registered first and so runs first; B is due in the same update but must be
            // skipped from here on. A then removes itself while its own function is still running.
            s.unschedule("k", &targetB);
            s.unschedule("k", &targetA);
        },
        &targetA, 0.f, false, "k");
    s.schedule([&](float) { calls.push_back("B"); }, &targetB, 0.f, false, "k");
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(SchedulerTest, ScheduledDuringUpdateStartsNextFrame) {
    s.schedule(
        [&](float) {
            calls.push_back("outer");
            // The outer timer has a repeat count of 0 and runs once. The inner one is added in the
            // middle of an update and must not be reached by that same pass.
            s.schedule([&](float) { calls.push_back("inner"); }, &targetB, 0.f, false, "inner");
        },
        &targetA, 0.f, 0, 0.f, false, "outer");
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    s.schedule([&](float) { calls.push_back("timer"); }, &targetA, 0.f, false, "k");
    // Registered in the opposite of the expected order, timer first, so the outcome rests on
    // priority alone: -1 before 5, and timers after both.
    s.scheduleUpdate(&targetB, 5, false, [&](float) { calls.push_back("u5"); });
    s.scheduleUpdate(&targetA, -1, false, [&](float) { calls.push_back("u-1"); });
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"u-1", "u5", "timer"}));
}

TEST_F(SchedulerTest, PausedTargetIsSkippedUntilResumed) {
    int n = 0;
    s.schedule([&](float) { ++n; }, &targetA, 0.f, false, "k");
    s.pauseTarget(&targetA);
    frames(3);
    EXPECT_EQ(n, 0);
    s.resumeTarget(&targetA);
    frames(2);
    // Two calls for two frames: the three paused frames are not caught up on.
    EXPECT_EQ(n, 2);
}

TEST_F(SchedulerTest, UnscheduleAllForTargetRemovesTimersAndUpdate) {
    int n = 0;
    s.schedule([&](float) { ++n; }, &targetA, 0.f, false, "k1");
    s.schedule([&](float) { ++n; }, &targetA, 0.f, false, "k2");
    // The update function has no key, so removal by target has to cover it separately from the two
    // timers.
    s.scheduleUpdate(&targetA, 0, false, [&](float) { ++n; });
    s.unscheduleAllForTarget(&targetA);
    frames(2);
    EXPECT_EQ(n, 0);
}

TEST_F(SchedulerTest, MainThreadFunctionsRunInNextUpdateInOrder) {
    s.performFunctionInMainThread([&] { calls.push_back("1"); });
    s.performFunctionInMainThread([&] {
        calls.push_back("2");
        // Posted while the queue is being run, so it waits for the next update. Running it in the
        // same pass would let a function that keeps posting itself hold up the frame forever.
        s.performFunctionInMainThread([&] { calls.push_back("3"); });
    });
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "3"}));
}

// Frame times are floats: sixty of 1/60.f sum to slightly less than 1 s. A
// timer must still fire on the frame where its interval is reached, every
// period, at any frame rate.
TEST_F(SchedulerTest, TimersFireOnTheFrameTheirIntervalIsReachedAtAnyFrameRate) {
    struct Case {
        int fps;
        float interval;
    };
    for (const Case& c : {Case{60, 1.f}, Case{60, 2.f}, Case{30, 2.f}, Case{120, 0.5f}, Case{120, 1.f},
                          Case{120, 10.f}, Case{60, 0.25f}}) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, interval " << c.interval);
        // A fresh scheduler for each case, so no timer or leftover time passes from one frame rate
        // to the next.
        engine::Scheduler sched;
        std::vector<int> firedAt;
        int frame = 0;
        sched.schedule([&](float) { firedAt.push_back(frame); }, &targetA, c.interval, false, "k");
        // Frames per period, rounded to the nearest whole number by adding 0.5 before the cast:
        // 0.25 s at 60 fps gives 15, and 2 s at 30 fps gives 60.
        const int perPeriod = static_cast<int>(c.interval * static_cast<float>(c.fps) + 0.5f);
        // The callback captures frame by reference, so it records the number of the update that is
        // running.
        for (frame = 1; frame <= 3 * perPeriod; ++frame) sched.update(1.f / static_cast<float>(c.fps));
        // Three periods in a row are checked, because a timer that is right once can still slip a
        // frame later as rounding errors gather.
        EXPECT_EQ(firedAt, (std::vector<int>{perPeriod, 2 * perPeriod, 3 * perPeriod}));
    }
}

TEST_F(SchedulerTest, ScheduleOnceOfOneSecondFiresInFrameSixty) {
    int firedAt = 0;
    int frame = 0;
    s.scheduleOnce([&](float) { firedAt = frame; }, &targetA, 1.f, "once");
    for (frame = 1; frame <= 70; ++frame) s.update(kFrame);
    // Stays 0 if the timer never fires; ten frames beyond the sixtieth allow a late call to show
    // its number.
    EXPECT_EQ(firedAt, 60);
}

// Each call is handed the time since the previous one, so over a run the
// handed times add up to the time that passed up to the last call, delay
// included (a delay's excess is not handed a second time).
TEST_F(SchedulerTest, HandedTimesAddUpToTheTimePassedAfterADelay) {
    std::vector<float> handed;
    // A repeat count of 3 means four calls. They fall at 1.5, 2.5, 3.5 and 4.5 s; the sixth step,
    // up to 5.5 s, brings none.
    s.schedule([&](float dt) { handed.push_back(dt); }, &targetA, 1.f, 3, 1.f, false, "k");
    const float steps[] = {1.5f, 0.5f, 0.5f, 1.f, 1.f, 1.f};
    float passed = 0.f, passedAtLastCall = 0.f;
    for (float dt : steps) {
        const size_t before = handed.size();
        s.update(dt);
        passed += dt;
        // Remembers the elapsed time only on steps that made a call, since time after the last
        // call was never handed out.
        if (handed.size() != before) passedAtLastCall = passed;
    }
    ASSERT_EQ(handed.size(), 4u);
    EXPECT_FLOAT_EQ(handed[0], 1.5f);  // the delay, with the whole first step
    // The first step overshot the delay by 0.5 s. Had that been kept, the next call would have
    // come at 2.0 s instead of 2.5 s.
    EXPECT_FLOAT_EQ(handed[1], 1.f);   // one full interval after that call
    float sum = 0.f;
    for (float dt : handed) sum += dt;
    EXPECT_FLOAT_EQ(sum, passedAtLastCall);
}

}  // namespace
