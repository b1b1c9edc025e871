#include "game/core/TimerAxis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Clock.h"
#include "game/core/TimerHandler.h"
#include "game/script/TimerUtil.h"

namespace {

constexpr int64_t kMinuteMs = 60 * 1000;
constexpr int64_t kTurnMs = int64_t(TimerAxis::kSlotCount) << TimerAxis::kSlotShift;  // 720000 ms

uint32_t NowMs() { return CTimerUtil::GetMsSince1900(); }

// Records every call with the clock reading; may react through onTimer.
class RecordingHandler : public TimerHandler {
public:
    struct Call {
        unsigned int id;
        uint32_t at;
    };
    std::vector<Call> calls;
    std::function<void(unsigned int)> onTimer;

    void OnTimer(unsigned int id) override {
        calls.push_back({id, NowMs()});
        if (onTimer) onTimer(id);
    }
    void* TimerList() { return *GetTimerInfoPtr(); }
    std::size_t Count(unsigned int id) const {
        std::size_t n = 0;
        for (const Call& c : calls) n += c.id == id;
        return n;
    }
};

// A handler that offers no timer-list field.
class FieldlessHandler : public ITimerHandler {
public:
    void OnTimer(unsigned int) override {}
    void** GetTimerInfoPtr() override { return nullptr; }
};

class TimerAxisTest : public ::testing::Test {
protected:
    explicit TimerAxisTest(int64_t startMs = 1000 * 1000) : clock(startMs * 1000), scoped(clock) {}

    void SetUp() override {
        axis = new TimerAxis();
        ASSERT_EQ(axis->Create(), 1);
        start = NowMs();
    }
    void TearDown() override { axis->Release(); }

    // Frames of 16, 17, 17 ms (60 per second), one check per frame, for `ms` ms.
    void Run(int64_t ms) {
        static const int kFrame[3] = {16, 17, 17};
        int64_t done = 0;
        while (done < ms) {
            const int step = kFrame[frame_++ % 3];
            clock.advanceMicros(step * 1000);
            done += step;
            axis->CheckTimer();
        }
    }
    // One check after `ms` ms.
    void Jump(int64_t ms) {
        clock.advanceMicros(ms * 1000);
        axis->CheckTimer();
    }
    uint32_t Since(uint32_t t) const { return t - start; }

    engine::VirtualClock clock;
    engine::ScopedClock scoped;
    TimerAxis* axis = nullptr;
    uint32_t start = 0;
    RecordingHandler h1, h2;
    int frame_ = 0;
};

TEST_F(TimerAxisTest, RepeatingTimerFiresAboutOnceASecondUntilKilled) {
    ASSERT_EQ(axis->SetTimer(1, 1000, &h1, 0xFFFFFFFFu, nullptr), 1);
    Run(5150);
    ASSERT_EQ(h1.calls.size(), 5u);
    uint32_t previous = start;
    for (const auto& call : h1.calls) {
        EXPECT_EQ(call.id, 1u);
        // Never early; late by at most a couple of frames of slot granularity.
        EXPECT_GE(call.at - previous, 1000u);
        EXPECT_LE(call.at - previous, 1050u);
        previous = call.at;
    }
    EXPECT_EQ(axis->KillTimer(1, &h1), 1);
    Run(3000);
    EXPECT_EQ(h1.calls.size(), 5u);
}

struct CountedCase {
    unsigned int calls;
    bool finite;  // false: still running after 2 s
};

class CountedTimerTest : public TimerAxisTest, public ::testing::WithParamInterface<CountedCase> {};

TEST_P(CountedTimerTest, StopsAfterItsCallsAndDropsItself) {
    const CountedCase c = GetParam();
    ASSERT_EQ(axis->SetTimer(1, 100, &h1, c.calls, "counted"), 1);
    Run(2000);
    if (c.finite) {
        EXPECT_EQ(h1.calls.size(), c.calls);
    } else {
        // Every 100 ms, never early, late by less than a slot and a frame.
        EXPECT_LE(h1.calls.size(), 20u);
        EXPECT_GE(h1.calls.size(), 2000u / (100 + 64 + 17));
    }
    EXPECT_EQ(h1.TimerList() == nullptr, c.finite);
    EXPECT_EQ(axis->KillTimer(1, &h1), c.finite ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Calls, CountedTimerTest,
                         ::testing::Values(CountedCase{1, true}, CountedCase{3, true}, CountedCase{7, true},
                                           // 0 and -1 both mean practically for ever.
                                           CountedCase{0, false}, CountedCase{0xFFFFFFFFu, false}));

TEST_F(TimerAxisTest, ThreeCallsOfFiveHundredMilliseconds) {
    ASSERT_EQ(axis->SetTimer(1, 500, &h1, 3, nullptr), 1);
    Run(4000);
    ASSERT_EQ(h1.calls.size(), 3u);
    EXPECT_GE(Since(h1.calls[2].at), 1500u);
    EXPECT_LE(Since(h1.calls[2].at), 1600u);
    EXPECT_EQ(axis->KillTimer(1, &h1), 0);
}

TEST_F(TimerAxisTest, SameIdTwiceOnOneHandlerIsRefusedButAnotherHandlerMayUseIt) {
    ASSERT_EQ(axis->SetTimer(1, 1000, &h1, 0xFFFFFFFFu, nullptr), 1);
    EXPECT_EQ(axis->SetTimer(1, 200, &h1, 0xFFFFFFFFu, nullptr), 0);
    EXPECT_EQ(axis->SetTimer(1, 200, &h2, 0xFFFFFFFFu, nullptr), 1);
    Run(1080);
    EXPECT_EQ(h1.calls.size(), 1u);  // the first timer, unchanged
    EXPECT_EQ(h2.calls.size(), 5u);
    EXPECT_EQ(axis->KillTimer(1, &h2), 1);
    EXPECT_NE(h1.TimerList(), nullptr);
}

TEST_F(TimerAxisTest, ATimerSetBetweenChecksCountsFromTheLastCheck) {
    // Set 12 ms after the check made at Create: due at 120 ms (slot 1), not at 132 ms
    // (slot 2), so the check at 128 ms, which walks slots 0 and 1, fires it.
    clock.advanceMicros(12 * 1000);
    ASSERT_EQ(axis->SetTimer(1, 120, &h1, 0xFFFFFFFFu, nullptr), 1);
    EXPECT_EQ(axis->GetTimerSlot(1, &h1), 1);
    Jump(116);
    ASSERT_EQ(h1.calls.size(), 1u);
    EXPECT_EQ(Since(h1.calls[0].at), 128u);
}

TEST_F(TimerAxisTest, IntervalZeroBehavesAsIntervalOne) {
    axis->SetTimer(1, 0, &h1, 0xFFFFFFFFu, nullptr);
    axis->SetTimer(1, 1, &h2, 0xFFFFFFFFu, nullptr);
    Run(160);
    EXPECT_EQ(h1.calls.size(), 10u);  // every check
    EXPECT_EQ(h2.calls.size(), h1.calls.size());
}

TEST_F(TimerAxisTest, TheWheelIsWalkedAtMostOncePerSixteenMilliseconds) {
    axis->SetTimer(1, 1, &h1, 0xFFFFFFFFu, nullptr);
    Jump(20);
    EXPECT_EQ(h1.calls.size(), 1u);
    Jump(10);  // 10 ms after the last walk: nothing
    EXPECT_EQ(h1.calls.size(), 1u);
    Jump(5);   // 15 ms: still nothing
    EXPECT_EQ(h1.calls.size(), 1u);
    Jump(1);   // 16 ms
    EXPECT_EQ(h1.calls.size(), 2u);
}

TEST_F(TimerAxisTest, KillingItselfInsideOnTimerEndsTheCalls) {
    h1.onTimer = [&](unsigned int id) { EXPECT_EQ(axis->KillTimer(id, &h1), 1); };
    axis->SetTimer(4, 100, &h1, 0xFFFFFFFFu, nullptr);
    Run(1000);
    EXPECT_EQ(h1.calls.size(), 1u);
    EXPECT_EQ(h1.TimerList(), nullptr);
    EXPECT_EQ(axis->KillTimer(4, &h1), 0);
}

TEST_F(TimerAxisTest, KillingAnotherTimerOfTheSameSlotInsideOnTimerDropsItsEntry) {
    axis->SetTimer(1, 500, &h1, 0xFFFFFFFFu, nullptr);
    axis->SetTimer(1, 500, &h2, 0xFFFFFFFFu, nullptr);  // same slot, walked after h1's
    const int slot = axis->GetTimerSlot(1, &h2);
    ASSERT_EQ(slot, axis->GetTimerSlot(1, &h1));
    ASSERT_EQ(axis->GetSlotEntryCount(slot), 2u);
    h1.onTimer = [&](unsigned int) { axis->KillTimer(1, &h2); };
    Run(600);
    EXPECT_EQ(h1.calls.size(), 1u);
    EXPECT_TRUE(h2.calls.empty());
    EXPECT_EQ(h2.TimerList(), nullptr);
    EXPECT_EQ(axis->GetSlotEntryCount(slot), 0u);  // h1 moved on, h2's nulled entry dropped
}

TEST_F(TimerAxisTest, KilledTimerEntryIsDroppedWhenTheWalkReachesItsSlot) {
    axis->SetTimer(1, 300, &h1, 0xFFFFFFFFu, nullptr);
    const int slot = axis->GetTimerSlot(1, &h1);
    axis->KillTimer(1, &h1);
    EXPECT_EQ(axis->GetSlotEntryCount(slot), 1u);  // nulled, still there
    Run(400);
    EXPECT_EQ(axis->GetSlotEntryCount(slot), 0u);
    EXPECT_TRUE(h1.calls.empty());
}

TEST_F(TimerAxisTest, TimerSetInsideOnTimerWaitsForALaterCheck) {
    h1.onTimer = [&](unsigned int) { axis->SetTimer(9, 1, &h2, 0xFFFFFFFFu, nullptr); };
    axis->SetTimer(1, 100, &h1, 1, nullptr);
    Run(150);
    ASSERT_EQ(h1.calls.size(), 1u);
    const uint32_t setAt = h1.calls[0].at;
    Run(50);
    ASSERT_FALSE(h2.calls.empty());
    EXPECT_GT(h2.calls[0].at, setAt);
}

TEST_F(TimerAxisTest, RefusesHandlersItCannotServe) {
    FieldlessHandler fieldless;
    EXPECT_EQ(axis->SetTimer(1, 100, nullptr, 1, nullptr), 0);
    EXPECT_EQ(axis->SetTimer(1, 100, &fieldless, 1, nullptr), 0);
    EXPECT_EQ(axis->KillTimer(1, nullptr), 0);
    EXPECT_EQ(axis->KillTimer(1, &fieldless), 0);
    EXPECT_EQ(axis->KillTimer(1, &h1), 0);
}

TEST_F(TimerAxisTest, HandlerTimerListIsNullAgainAfterItsLastTimerIsKilled) {
    EXPECT_EQ(h1.TimerList(), nullptr);
    axis->SetTimer(1, 1000, &h1, 0xFFFFFFFFu, nullptr);
    axis->SetTimer(3, 10000, &h1, 0xFFFFFFFFu, nullptr);
    EXPECT_NE(h1.TimerList(), nullptr);
    EXPECT_EQ(axis->KillTimer(2, &h1), 0);
    EXPECT_EQ(axis->KillTimer(1, &h1), 1);
    EXPECT_NE(h1.TimerList(), nullptr);
    EXPECT_EQ(axis->KillTimer(3, &h1), 1);
    EXPECT_EQ(h1.TimerList(), nullptr);
}

TEST_F(TimerAxisTest, TimerLongerThanATurnIsPassedOverOnTheEarlierTurn) {
    const int64_t interval = 20 * kMinuteMs;  // 1.67 turns
    axis->SetTimer(1, static_cast<unsigned int>(interval), &h1, 0xFFFFFFFFu, nullptr);
    for (int i = 0; i < 2 * 20 * 60 * 2 + 4; ++i) Jump(500);  // 40 minutes and 2 s
    ASSERT_EQ(h1.calls.size(), 2u);
    EXPECT_GE(Since(h1.calls[0].at), uint32_t(interval));
    EXPECT_LE(Since(h1.calls[0].at), uint32_t(interval + 600));
    EXPECT_GE(h1.calls[1].at - h1.calls[0].at, uint32_t(interval));
    EXPECT_LE(h1.calls[1].at - h1.calls[0].at, uint32_t(interval + 600));
}

TEST_F(TimerAxisTest, TimerDueMoreThanATurnAheadWaitsOutsideTheWheelUntilItsTurn) {
    const int64_t interval = 30 * kMinuteMs;  // 2.5 turns
    axis->SetTimer(1, static_cast<unsigned int>(interval), &h1, 0xFFFFFFFFu, nullptr);
    const int slot = axis->GetTimerSlot(1, &h1);
    EXPECT_EQ(slot, static_cast<int>((interval >> TimerAxis::kSlotShift) % TimerAxis::kSlotCount));
    // Not in its slot while other turns pass it: no walk meets a timer that is not due.
    EXPECT_EQ(axis->GetSlotEntryCount(slot), 0u);
    for (int i = 0; i < 17 * 60; ++i) Jump(1000);
    EXPECT_EQ(axis->GetSlotEntryCount(slot), 0u) << "still more than a turn ahead";
    for (int i = 0; i < 2 * 60; ++i) Jump(1000);  // now 19 minutes: within a turn of its time
    EXPECT_EQ(axis->GetSlotEntryCount(slot), 1u);
    for (int i = 0; i < 30 * 60 - 19 * 60 - 2; ++i) Jump(1000);
    EXPECT_TRUE(h1.calls.empty());
    EXPECT_EQ(axis->GetTimerSlot(1, &h1), slot);
    for (int i = 0; i < 3; ++i) Jump(1000);
    ASSERT_EQ(h1.calls.size(), 1u);
    EXPECT_GE(Since(h1.calls[0].at), uint32_t(interval));
    EXPECT_LE(Since(h1.calls[0].at), uint32_t(interval + 1100));
    // Its next call is again beyond the turn: out of the wheel, with its next slot.
    EXPECT_EQ(axis->GetTimerSlot(1, &h1),
              static_cast<int>(((Since(h1.calls[0].at) + interval) >> TimerAxis::kSlotShift) % TimerAxis::kSlotCount));
    EXPECT_EQ(axis->GetSlotEntryCount(axis->GetTimerSlot(1, &h1)), 0u);
}

TEST_F(TimerAxisTest, LongTimersDueInOneSlotFireInTheOrderTheyWereSet) {
    // Both fall in the same 64 ms slot, the later one due a little earlier: within a
    // slot the order of setting holds, as it does for short timers.
    axis->SetTimer(1, static_cast<unsigned int>(20 * kMinuteMs + 40), &h1, 1, nullptr);
    axis->SetTimer(2, static_cast<unsigned int>(20 * kMinuteMs + 10), &h1, 1, nullptr);
    axis->SetTimer(3, static_cast<unsigned int>(20 * kMinuteMs + 20), &h2, 1, nullptr);
    ASSERT_EQ(axis->GetTimerSlot(1, &h1), axis->GetTimerSlot(2, &h1));
    std::vector<unsigned int> order;
    h1.onTimer = [&](unsigned int id) { order.push_back(id); };
    h2.onTimer = [&](unsigned int id) { order.push_back(10 + id); };
    for (int i = 0; i < 20 * 60 + 2; ++i) Jump(1000);
    EXPECT_EQ(order, (std::vector<unsigned int>{1, 2, 13}));
}

TEST_F(TimerAxisTest, LongTimersCanBeKilledAndAreKilledByRelease) {
    axis->SetTimer(1, 3600 * 1000, &h1, 0xFFFFFFFFu, nullptr);
    axis->SetTimer(2, 3600 * 1000, &h1, 0xFFFFFFFFu, nullptr);
    axis->SetTimer(1, 3600 * 1000, &h2, 0xFFFFFFFFu, nullptr);
    EXPECT_EQ(axis->KillTimer(2, &h1), 1);
    EXPECT_EQ(axis->KillTimer(2, &h1), 0);
    axis->Release();
    EXPECT_EQ(h1.TimerList(), nullptr);
    EXPECT_EQ(h2.TimerList(), nullptr);
    axis = new TimerAxis();
    ASSERT_EQ(axis->Create(), 1);
}

TEST_F(TimerAxisTest, HandlerDestroyedWithLiveTimersTakesThemAlong) {
    int longSlot = -1;
    {
        RecordingHandler shortLived;
        axis->SetTimer(1, 100, &shortLived, 0xFFFFFFFFu, nullptr);
        axis->SetTimer(2, 3600 * 1000, &shortLived, 0xFFFFFFFFu, nullptr);
        longSlot = axis->GetTimerSlot(2, &shortLived);
    }
    axis->SetTimer(1, 100, &h1, 1, nullptr);
    Run(300);  // would call the destroyed handler
    EXPECT_EQ(h1.calls.size(), 1u);
    // The hour-long timer's slot is the first one walked: left alive it would still
    // wait there, not due; killed, its nulled entry was dropped.
    ASSERT_EQ(longSlot, 0);
    EXPECT_EQ(axis->GetSlotEntryCount(longSlot), 0u);
}

TEST_F(TimerAxisTest, HandlerDeletedInsideItsOwnOnTimerIsSafe) {
    auto* doomed = new RecordingHandler();
    doomed->onTimer = [&](unsigned int) { delete doomed; };
    axis->SetTimer(1, 100, doomed, 0xFFFFFFFFu, nullptr);
    axis->SetTimer(2, 100, doomed, 0xFFFFFFFFu, nullptr);  // same slot, after the first
    axis->SetTimer(1, 100, &h1, 0xFFFFFFFFu, nullptr);     // and another handler's
    Run(150);
    EXPECT_EQ(h1.calls.size(), 1u);
}

TEST_F(TimerAxisTest, HandlerTimersBelongToOneAxis) {
    TimerAxis other;
    ASSERT_EQ(other.Create(), 1);
    axis->SetTimer(1, 100, &h1, 0xFFFFFFFFu, nullptr);
    EXPECT_EQ(other.SetTimer(2, 100, &h1, 0xFFFFFFFFu, nullptr), 0);
    EXPECT_EQ(other.KillTimer(1, &h1), 0);
    EXPECT_EQ(axis->KillTimer(1, &h1), 1);
}

TEST_F(TimerAxisTest, ReleaseKillsEveryTimer) {
    axis->SetTimer(1, 1000, &h1, 0xFFFFFFFFu, nullptr);
    axis->SetTimer(2, 5000, &h1, 0xFFFFFFFFu, nullptr);
    axis->SetTimer(1, 1000, &h2, 0xFFFFFFFFu, nullptr);
    axis->Release();
    EXPECT_EQ(h1.TimerList(), nullptr);
    EXPECT_EQ(h2.TimerList(), nullptr);
    axis = new TimerAxis();
    ASSERT_EQ(axis->Create(), 1);
}

// After a pause longer than a turn of the wheel (the application was in the
// background, or the clock jumped) every timer that is due fires at the next check,
// once; none is left waiting for the walk to come round again.
class LongPauseTest : public TimerAxisTest, public ::testing::WithParamInterface<int64_t> {
protected:
    RecordingHandler many[40];
};

TEST_P(LongPauseTest, EveryDueTimerFiresOnceAtTheFirstCheck) {
    for (unsigned int i = 0; i < 40; ++i) {
        // Intervals from 1 s to about 11 min, set over 40 frames: spread over the wheel.
        ASSERT_EQ(axis->SetTimer(1, 1000 + i * 16000, &many[i], 0xFFFFFFFFu, nullptr), 1);
        Run(16);
    }
    for (auto& h : many) h.calls.clear();
    Jump(GetParam());
    const uint32_t at = NowMs();
    for (unsigned int i = 0; i < 40; ++i) {
        ASSERT_EQ(many[i].calls.size(), 1u) << "timer " << i;
        EXPECT_EQ(many[i].calls[0].at, at);
    }
    // And they go on from there at their own pace.
    Run(1100);
    EXPECT_EQ(many[0].calls.size(), 2u);
    EXPECT_EQ(many[39].calls.size(), 1u);
    for (auto& h : many) axis->KillTimer(1, &h);
}

INSTANTIATE_TEST_SUITE_P(Pauses, LongPauseTest,
                         ::testing::Values(kTurnMs, kTurnMs + 64, 13 * kMinuteMs, 2 * kTurnMs, 30 * kMinuteMs,
                                           5 * 24 * 60 * kMinuteMs));

TEST_F(TimerAxisTest, ClockSteppingBackFiresNothingAndTimersKeepTheirPace) {
    axis->SetTimer(1, 1000, &h1, 0xFFFFFFFFu, nullptr);
    axis->SetTimer(1, 300000, &h2, 0xFFFFFFFFu, nullptr);
    Run(2500);
    ASSERT_EQ(h1.calls.size(), 2u);
    clock.advanceMicros(-3600LL * 1000 * 1000);  // one hour back
    axis->CheckTimer();
    EXPECT_EQ(h1.calls.size(), 2u);
    EXPECT_TRUE(h2.calls.empty());
    Run(1100);
    EXPECT_EQ(h1.calls.size(), 3u);
    EXPECT_TRUE(h2.calls.empty());
}

TEST_F(TimerAxisTest, UnreadableClockSkipsChecksUntilItRecovers) {
    axis->SetTimer(1, 1000, &h1, 0xFFFFFFFFu, nullptr);
    axis->SetTimer(1, 300000, &h2, 0xFFFFFFFFu, nullptr);
    clock.setFailing(true);
    Run(3000);
    EXPECT_TRUE(h1.calls.empty());
    clock.setFailing(false);
    Run(16);
    EXPECT_EQ(h1.calls.size(), 1u);
    EXPECT_TRUE(h2.calls.empty());
}

// The 32-bit millisecond clock wraps about every 49.7 days; timers keep their pace
// across the wrap.
class ClockWrapTest : public TimerAxisTest {
protected:
    ClockWrapTest() : TimerAxisTest(int64_t(0xFFFFFFFFu) - 2500) {}
};

TEST_F(ClockWrapTest, TimersKeepTheirPaceAcrossTheWrap) {
    axis->SetTimer(1, 1000, &h1, 0xFFFFFFFFu, nullptr);
    axis->SetTimer(2, 100000, &h2, 0xFFFFFFFFu, nullptr);
    Run(5150);
    ASSERT_GT(NowMs(), 0u);
    ASSERT_LT(NowMs(), start);  // wrapped
    ASSERT_EQ(h1.calls.size(), 5u);
    uint32_t previous = start;
    for (const auto& call : h1.calls) {
        EXPECT_GE(call.at - previous, 1000u);
        EXPECT_LE(call.at - previous, 1050u);
        previous = call.at;
    }
    EXPECT_TRUE(h2.calls.empty());
    Run(100000 - 5150 + 100);
    ASSERT_EQ(h2.calls.size(), 1u);
    EXPECT_GE(h2.calls[0].at - start, 100000u);
    EXPECT_LE(h2.calls[0].at - start, 100100u);
}

}  // namespace
