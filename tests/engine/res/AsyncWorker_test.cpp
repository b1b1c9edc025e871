/*
 * Pins the contract of a background worker: work runs on another thread, and its completion runs
 * later, during an update of the scheduler, in the order of submission. The tests update the
 * scheduler by hand and use Gate to hold a job unfinished, so the order of events does not hang on
 * timing. waitForWork covers the work only; a completion still needs a frame.
 */
#include "engine/res/AsyncWorker.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Scheduler.h"

namespace engine {
namespace {

// A gate the test opens; work blocked on it keeps its job unfinished.
struct Gate {
    std::promise<void> open;
    // Declared after open because members are initialised in order and this takes open's future.
    // Being shared, it can be copied into each job that waits.
    std::shared_future<void> opened = open.get_future().share();
};

class AsyncWorkerTest : public ::testing::Test {
protected:
    void SetUp() override { worker.setScheduler(&scheduler); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scheduler.update(1.f / 60);
    }

    // Comes before the worker so that it is destroyed after it.
    Scheduler scheduler;
    AsyncWorker worker{"test"};
};

TEST_F(AsyncWorkerTest, CompletionWaitsForAFrameEvenWhenTheWorkIsDone) {
    bool done = false;
    std::thread::id workedOn;
    worker.submit([&](const std::atomic<bool>&) { workedOn = std::this_thread::get_id(); }, [&] { done = true; });
    worker.waitForWork();
    EXPECT_FALSE(done);
    EXPECT_NE(workedOn, std::this_thread::get_id());
    step();
    EXPECT_TRUE(done);
    EXPECT_EQ(worker.pendingCount(), 0u);
}

TEST_F(AsyncWorkerTest, QuickJobsWaitForSlowerEarlierOnes) {
    Gate gate;
    std::vector<int> order;
    worker.submit([f = gate.opened](const std::atomic<bool>&) { f.wait(); }, [&] { order.push_back(1); });
    // A null work function makes a job of only a completion, which still keeps its place in the
    // queue.
    worker.submit(nullptr, [&] { order.push_back(2); });
    worker.submit([](const std::atomic<bool>&) {}, [&] { order.push_back(3); });
    step(3);
    EXPECT_TRUE(order.empty());  // the first is still running
    gate.open.set_value();
    worker.waitForWork();
    step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(AsyncWorkerTest, JobSubmittedInsideAFrameBeforeThePassWaitsForTheNextFrame) {
    // The probe timer is scheduled before the worker's, so it runs first in each
    // frame: a job it submits must not complete in that frame's pass.
    Gate gate;
    int frame = 0, submittedAt = -1, completedAt = -1;
    scheduler.schedule(
        [&](float) {
            if (frame != 1) return;
            gate.open.set_value();
            worker.waitForWork();  // the first job is now finished too
            submittedAt = frame;
            worker.submit(nullptr, [&] { completedAt = frame; });
        },
        this, 0.f, false, "probe");
    worker.submit([f = gate.opened](const std::atomic<bool>&) { f.wait(); }, [] {});
    // The callbacks capture frame by reference and so record the frame they ran in. The limit of 5
    // ends the loop if the completion never comes.
    for (frame = 0; frame < 5 && completedAt < 0; ++frame) step();
    EXPECT_EQ(submittedAt, 1);
    EXPECT_EQ(completedAt, 2);
    // The probe refers to locals of this test, while the scheduler lives on in the fixture.
    scheduler.unschedule("probe", this);
}

TEST_F(AsyncWorkerTest, CompletionMaySubmitMoreWork) {
    std::vector<std::string> order;
    worker.submit(nullptr, [&] {
        order.push_back("first");
        worker.submit(nullptr, [&] { order.push_back("second"); });
    });
    // A job submitted by a completion waits for the next frame, so a chain of such jobs can't keep
    // one update going for ever.
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AsyncWorkerTest, CancelDropsCompletionsOnTheMainThreadAndSkipsQueuedWork) {
    Gate gate;
    std::atomic<int> worked{0};
    int completed = 0;
    std::thread::id destroyedOn;
    struct Probe {
        std::thread::id* where;
        ~Probe() { if (where) *where = std::this_thread::get_id(); }
    };
    auto probe = std::make_shared<Probe>(Probe{&destroyedOn});
    // Held at the gate, this job keeps the next one queued, so cancelAll finds one running and one
    // not yet started.
    worker.submit([f = gate.opened](const std::atomic<bool>&) { f.wait(); }, [&] { ++completed; });
    worker.submit([&](const std::atomic<bool>&) { ++worked; }, [&, probe] { ++completed; });
    probe.reset();
    worker.cancelAll();
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
    // Opened only after the cancel: the running work ends normally, and its completion must still
    // not run.
    gate.open.set_value();
    worker.waitForWork();
    step(3);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(worked.load(), 0);
}

TEST_F(AsyncWorkerTest, ShutdownTellsRunningWorkToStopAndJoins) {
    std::promise<void> started;
    int completed = 0;
    worker.submit(
        [&started](const std::atomic<bool>& cancelled) {
            started.set_value();
            while (!cancelled) std::this_thread::yield();
        },
        [&] { ++completed; });
    // Makes sure the work is running before the shutdown. A job still in the queue would never
    // look at the cancelled flag that ends the loop.
    started.get_future().wait();
    worker.shutdown();  // returns only once the work has stopped
    step(2);
    EXPECT_EQ(completed, 0);
    // Usable again after a shutdown.
    worker.submit([](const std::atomic<bool>&) {}, [&] { ++completed; });
    worker.waitForWork();
    step();
    EXPECT_EQ(completed, 1);
}

TEST_F(AsyncWorkerTest, MovingToAnotherSchedulerTakesPendingCompletions) {
    Scheduler other;
    bool done = false;
    worker.submit(nullptr, [&] { done = true; });
    // The completion was submitted under the first scheduler but must follow the worker to the new
    // one.
    worker.setScheduler(&other);
    step(2);
    EXPECT_FALSE(done);
    other.update(1.f / 60);
    other.update(1.f / 60);
    EXPECT_TRUE(done);
    // other is destroyed at the end of this test, before the worker, so the worker is moved off it
    // first.
    worker.setScheduler(&scheduler);
}

}  // namespace
}  // namespace engine
