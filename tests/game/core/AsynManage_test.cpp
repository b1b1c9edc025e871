/*
 * Drives the task manager by calling OnEngineCallBack by hand, each call being one update, and
 * checks which queued work runs in it and in what order. Work enters as single tasks with a level,
 * as arrays of tasks, or as deferred calls, which run after the tasks. Named tasks write to one
 * shared log that TakeLog empties, so a comparison covers just the updates since the last one. The
 * manager takes over an array it accepts, but the tasks stay with the test and must outlive the
 * updates that run them.
 */
#include "game/core/AsynManage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::InSequence;

namespace {

class MockTask : public IAsynTaskHandler {
public:
    MOCK_METHOD(void, OnDone, (), (override));
    MOCK_METHOD(void, OnPrepare, (), (override));
    MOCK_METHOD(void, OnProcess, (), (override));
    MOCK_METHOD(void, OnProcessed, (), (override));
};

// A task that writes its name into a shared log when it is done.
class NamedTask : public IAsynTaskHandler {
public:
    NamedTask(std::vector<std::string>& log, std::string name) : log_(&log), name_(std::move(name)) {}
    // Runs inside the manager's update, after the name is logged, so a task whose hook throws
    // still shows in the log.
    std::function<void()> onRun;
    void OnDone() override {
        log_->push_back(name_);
        if (onRun) onRun();
    }
    void OnPrepare() override {}
    void OnProcess() override {}
    void OnProcessed() override {}

private:
    // A pointer rather than a reference keeps the class assignable. The log belongs to the
    // fixture.
    std::vector<std::string>* log_;
    std::string name_;
};

class AsynManageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(manage.Create()); }

    // MakeTasks("a", 3) gives a0, a1 and a2. The tests queue addresses of the elements, so the
    // returned vector must not grow while they are queued.
    std::vector<NamedTask> MakeTasks(const std::string& prefix, int n) {
        std::vector<NamedTask> tasks;
        for (int i = 0; i < n; ++i) tasks.emplace_back(log, prefix + std::to_string(i));
        return tasks;
    }
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    CAsynManage manage;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(AsynManageTest, RunningATaskCallsItsStepsInOrderAndDoneLast) {
    MockTask task;
    {
        // Expectations made while this object lives must be met in the order written. Each one
        // also allows a single call, so the second update below would fail the test if it ran the
        // task again.
        InSequence order;
        EXPECT_CALL(task, OnPrepare);
        EXPECT_CALL(task, OnProcess);
        EXPECT_CALL(task, OnProcessed);
        EXPECT_CALL(task, OnDone);
    }
    manage.ThrowInTask(EASYNTASKLEVEL_4, &task);
    EXPECT_EQ(manage.GetPendingCount(), 1);
    manage.OnEngineCallBack();
    EXPECT_EQ(manage.GetPendingCount(), 0);
    manage.OnEngineCallBack();  // run once only
}

TEST_F(AsynManageTest, NullTasksAndUnknownLevelsAreIgnored) {
    MockTask task;
    EXPECT_CALL(task, OnDone).Times(0);
    manage.ThrowInTask(EASYNTASKLEVEL_2, nullptr);
    // The levels run from 1 to 4; 0 and 5 are the values just outside.
    manage.ThrowInTask(static_cast<EASYNTASKLEVEL>(0), &task);
    manage.ThrowInTask(static_cast<EASYNTASKLEVEL>(5), &task);
    // This vector lives on the stack, so the call works only because an empty array is refused and
    // stays with the caller.
    std::vector<IAsynTaskHandler*> empty;
    manage.ThrowInTaskArray(EASYNTASKLEVEL_2, &empty);
    manage.ThrowInTaskArray(EASYNTASKLEVEL_2, nullptr);
    auto* tasks = new std::vector<IAsynTaskHandler*>{&task};
    manage.ThrowInTaskArray(static_cast<EASYNTASKLEVEL>(9), tasks);
    delete tasks;  // refused: still the caller's
    EXPECT_EQ(manage.GetPendingCount(), 0);
    manage.OnEngineCallBack();
}

TEST_F(AsynManageTest, LevelOneTasksAndArraysNeverRun) {
    MockTask task, inArray;
    EXPECT_CALL(task, OnDone).Times(0);
    EXPECT_CALL(inArray, OnDone).Times(0);
    manage.ThrowInTask(EASYNTASKLEVEL_1, &task);
    manage.ThrowInTaskArray(EASYNTASKLEVEL_1, new std::vector<IAsynTaskHandler*>{&inArray});
    for (int i = 0; i < 5; ++i) manage.OnEngineCallBack();
    // Level one work is held and counted, one single task and one array element, though no update
    // runs it.
    EXPECT_EQ(manage.GetPendingCount(), 2);
}

// Tasks t0, t1, ... queued one after another on one level, and what each of the
// following updates runs.
struct LevelCase {
    const char* name;
    EASYNTASKLEVEL level;
    int tasks;
    // One log for each update in turn; an empty log states that the update runs nothing.
    std::vector<Log> perUpdate;
};

class AsynLevelTest : public AsynManageTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AsynLevelTest, RunsItsShareOfTasksPerUpdate) {
    const LevelCase& c = GetParam();
    auto tasks = MakeTasks("t", c.tasks);
    for (auto& t : tasks) manage.ThrowInTask(c.level, &t);
    // Follows the pending count by hand. With seven level three tasks it goes from 7 to 2 to 0, as
    // updates run five and then two.
    int left = c.tasks;
    for (std::size_t update = 0; update < c.perUpdate.size(); ++update) {
        manage.OnEngineCallBack();
        EXPECT_EQ(TakeLog(), c.perUpdate[update]) << "update " << update;
        left -= static_cast<int>(c.perUpdate[update].size());
        EXPECT_EQ(manage.GetPendingCount(), left) << "update " << update;
    }
}

// The cases fix each level's share: none for level one, the whole list for level two, up to five
// for level three and one for level four. Five and seven tasks lie on either side of the level
// three limit. The empty updates at the end show that finished tasks do not come back.
INSTANTIATE_TEST_SUITE_P(
    Levels, AsynLevelTest,
    ::testing::Values(
        LevelCase{"LevelOneNeverRuns", EASYNTASKLEVEL_1, 2, {{}, {}, {}}},
        LevelCase{"LevelTwoAllAtTheNextUpdateNewestFirst", EASYNTASKLEVEL_2, 4, {{"t3", "t2", "t1", "t0"}, {}}},
        LevelCase{"SevenLevelThreeTakeTwoUpdatesOldestFirst", EASYNTASKLEVEL_3, 7,
                  {{"t0", "t1", "t2", "t3", "t4"}, {"t5", "t6"}, {}}},
        LevelCase{"FiveLevelThreeTakeOneUpdate", EASYNTASKLEVEL_3, 5, {{"t0", "t1", "t2", "t3", "t4"}, {}}},
        LevelCase{"LevelFourOnePerUpdateOldestFirst", EASYNTASKLEVEL_4, 3, {{"t0"}, {"t1"}, {"t2"}, {}}}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// A level two update runs just the tasks that were queued when it began. Without that rule, a task
// that queues itself again would keep the update from ending.
TEST_F(AsynManageTest, LevelTwoTaskQueuedByALevelTwoTaskRunsAtTheFollowingUpdate) {
    auto tasks = MakeTasks("t", 2);
    tasks[0].onRun = [&] { manage.ThrowInTask(EASYNTASKLEVEL_2, &tasks[1]); };
    manage.ThrowInTask(EASYNTASKLEVEL_2, &tasks[0]);
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"t0"}));
    EXPECT_EQ(manage.GetPendingCount(), 1);
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"t1"}));
}

TEST_F(AsynManageTest, LevelsRunTwoThenThreeThenFourWithinAnUpdate) {
    auto two = MakeTasks("two", 1), three = MakeTasks("three", 1), four = MakeTasks("four", 1);
    // Queued in the reverse of the expected order, so the log can only come from the levels and
    // not from the order of queuing.
    manage.ThrowInTask(EASYNTASKLEVEL_4, &four[0]);
    manage.ThrowInTask(EASYNTASKLEVEL_3, &three[0]);
    manage.ThrowInTask(EASYNTASKLEVEL_2, &two[0]);
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"two0", "three0", "four0"}));
}

TEST_F(AsynManageTest, TwoArraysOfThreeFinishAfterThreeUpdatesOneTaskEachPerUpdate) {
    auto a = MakeTasks("a", 3), b = MakeTasks("b", 3);
    // The two arrays get different levels on purpose: both still advance by one task per update,
    // so the level two and level four shares of single tasks do not apply to arrays.
    manage.ThrowInTaskArray(EASYNTASKLEVEL_2, new std::vector<IAsynTaskHandler*>{&a[0], &a[1], &a[2]});
    manage.ThrowInTaskArray(EASYNTASKLEVEL_4, new std::vector<IAsynTaskHandler*>{&b[0], &b[1], &b[2]});
    EXPECT_EQ(manage.GetPendingCount(), 6);
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"b0", "a0"}));  // newest array first
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"b1", "a1"}));
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"b2", "a2"}));
    EXPECT_EQ(manage.GetPendingCount(), 0);
    manage.OnEngineCallBack();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(AsynManageTest, AnEmptiedArrayLetsTheNextOneRunInTheSameUpdate) {
    auto a = MakeTasks("a", 1), b = MakeTasks("b", 2), c = MakeTasks("c", 1);
    // Arrays are walked newest first, so queuing c, b, a gives the walk a, b, c. Array a is used
    // up and leaves the queue in the middle of the walk, which must still reach b and c. Only b
    // has a task left for the second update.
    manage.ThrowInTaskArray(EASYNTASKLEVEL_3, new std::vector<IAsynTaskHandler*>{&c[0]});
    manage.ThrowInTaskArray(EASYNTASKLEVEL_3, new std::vector<IAsynTaskHandler*>{&b[0], &b[1]});
    manage.ThrowInTaskArray(EASYNTASKLEVEL_3, new std::vector<IAsynTaskHandler*>{&a[0]});
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"a0", "b0", "c0"}));
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"b1"}));
}

TEST_F(AsynManageTest, DeferredCallRunsAtTheNextUpdateWithItsArgument) {
    std::vector<int> got;
    manage.DelayOneFrame([&](int v) { got.push_back(v); }, 7);
    manage.DelayOneFrame([&](int v) { got.push_back(v); }, 8);
    manage.DelayOneFrame(nullptr, 9);  // an empty callback is dropped
    EXPECT_TRUE(got.empty());
    manage.OnEngineCallBack();
    // Deferred calls run oldest first, unlike single tasks of level two.
    EXPECT_EQ(got, (std::vector<int>{7, 8}));
    manage.OnEngineCallBack();
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(AsynManageTest, CallDeferredFromADeferredCallRunsOneUpdateLater) {
    int update = 0;
    std::vector<int> ranAt;
    std::function<void(int)> chain = [&](int depth) {
        ranAt.push_back(update);
        // Depth 1 runs in update 1 and defers depth 2, which runs in update 2 and defers depth 3.
        // Depth 3 defers nothing, so updates 4 and 5 add no entry.
        if (depth < 3) manage.DelayOneFrame(chain, depth + 1);
    };
    manage.DelayOneFrame(chain, 1);
    for (update = 1; update <= 5; ++update) manage.OnEngineCallBack();
    EXPECT_EQ(ranAt, (std::vector<int>{1, 2, 3}));
}

TEST_F(AsynManageTest, CallDeferredByATaskRunsAfterTheTasksOfTheSameUpdate) {
    // The deferred-call step takes its list over after the task steps, so a call a task
    // defers is already in it.
    auto tasks = MakeTasks("t", 2);
    // t0 runs in the level two step, before t1 on level four, and its call joins the list behind
    // the one deferred earlier. That gives call1 and then call4.
    tasks[0].onRun = [&] { manage.DelayOneFrame([&](int v) { log.push_back("call" + std::to_string(v)); }, 4); };
    manage.DelayOneFrame([&](int v) { log.push_back("call" + std::to_string(v)); }, 1);
    manage.ThrowInTask(EASYNTASKLEVEL_4, &tasks[1]);
    manage.ThrowInTask(EASYNTASKLEVEL_2, &tasks[0]);
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"t0", "t1", "call1", "call4"}));
    manage.OnEngineCallBack();
    EXPECT_TRUE(TakeLog().empty());
}

// A task or deferred call that throws leaves the update; everything not yet run stays
// queued for the next one, in its order, and nothing runs twice.
TEST_F(AsynManageTest, AThrowingLevelTwoTaskLosesNeitherTheOtherTasksNorTheDeferredCalls) {
    auto tasks = MakeTasks("t", 3);
    tasks[1].onRun = [] { throw std::runtime_error("task failed"); };
    tasks[2].onRun = [&] { manage.ThrowInTask(EASYNTASKLEVEL_2, &tasks[2]); };  // requeued: newer than t0
    for (auto& t : tasks) manage.ThrowInTask(EASYNTASKLEVEL_2, &t);  // run t2, t1, t0
    manage.DelayOneFrame([&](int) { log.push_back("call"); }, 0);
    // t2 runs and queues itself again, t1 logs its name and throws, and t0 and the deferred call
    // are not reached.
    EXPECT_THROW(manage.OnEngineCallBack(), std::runtime_error);
    EXPECT_EQ(TakeLog(), (Log{"t2", "t1"}));
    // The deferred call is still waiting too, but the pending count covers tasks only. t1 is gone:
    // a task that throws counts as run and is not tried again.
    EXPECT_EQ(manage.GetPendingCount(), 2);  // t2 again and t0
    // Without this, t2 would queue itself once more in the next update and the final count would
    // not be 0.
    tasks[2].onRun = nullptr;
    manage.OnEngineCallBack();
    // t2 was queued again after t0, so newest first puts it ahead.
    EXPECT_EQ(TakeLog(), (Log{"t2", "t0", "call"}));
    EXPECT_EQ(manage.GetPendingCount(), 0);
    manage.OnEngineCallBack();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(AsynManageTest, AThrowingDeferredCallKeepsTheLaterOnesInOrder) {
    auto record = [&](int v) { log.push_back(std::to_string(v)); };
    manage.DelayOneFrame(record, 1);
    manage.DelayOneFrame([](int) { throw std::runtime_error("call failed"); }, 2);
    manage.DelayOneFrame(record, 3);
    manage.DelayOneFrame(record, 4);
    // Call 1 has run and call 2 is dropped by its own failure, so 3 and 4 are what the manager
    // must keep.
    EXPECT_THROW(manage.OnEngineCallBack(), std::runtime_error);
    EXPECT_EQ(TakeLog(), (Log{"1"}));
    manage.DelayOneFrame(record, 5);  // deferred after the failure: after the kept ones
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"3", "4", "5"}));
}

TEST_F(AsynManageTest, AnUpdateCalledFromInsideATaskDoesNothing) {
    // The walk of the arrays stands on the next array while a task runs; a nested
    // update that finished and freed that array would leave the walk on freed memory.
    auto a = MakeTasks("a", 1), b = MakeTasks("b", 1), late = MakeTasks("late", 1);
    // The nested update returns without running late0 and without moving on to b. late0 stays
    // queued until the next update made from outside a task.
    a[0].onRun = [&] {
        manage.ThrowInTask(EASYNTASKLEVEL_4, &late[0]);
        manage.OnEngineCallBack();
    };
    manage.ThrowInTaskArray(EASYNTASKLEVEL_2, new std::vector<IAsynTaskHandler*>{&b[0]});
    manage.ThrowInTaskArray(EASYNTASKLEVEL_2, new std::vector<IAsynTaskHandler*>{&a[0]});  // walked first
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"a0", "b0"}));
    manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"late0"}));
    EXPECT_EQ(manage.GetPendingCount(), 0);
}

TEST_F(AsynManageTest, AnArrayAlreadyQueuedIsNotQueuedTwice) {
    // Queued twice, one array would be advanced twice per update and freed while the
    // second entry still points to it.
    auto a = MakeTasks("a", 3);
    auto* tasks = new std::vector<IAsynTaskHandler*>{&a[0], &a[1], &a[2]};
    manage.ThrowInTaskArray(EASYNTASKLEVEL_2, tasks);
    manage.ThrowInTaskArray(EASYNTASKLEVEL_3, tasks);
    manage.ThrowInTaskArray(EASYNTASKLEVEL_1, tasks);
    // Three and not nine: the later calls are refused whatever level they name. Unlike an array
    // refused for its level, this one already belongs to the manager, so the test must not delete
    // it.
    EXPECT_EQ(manage.GetPendingCount(), 3);
    // Three updates finish the array; the fourth shows that nothing of it remains queued.
    for (int i = 0; i < 4; ++i) manage.OnEngineCallBack();
    EXPECT_EQ(TakeLog(), (Log{"a0", "a1", "a2"}));
    EXPECT_EQ(manage.GetPendingCount(), 0);
}

TEST_F(AsynManageTest, ReleaseFreesHeldArraysWithoutRunningTasks) {
    // The test has no delete for this object, so the leak check holds Release to freeing it
    // together with its arrays. The mock task stays on the stack and must not be freed.
    auto* owned = new CAsynManage();
    MockTask task;
    EXPECT_CALL(task, OnDone).Times(0);
    owned->ThrowInTaskArray(EASYNTASKLEVEL_1, new std::vector<IAsynTaskHandler*>{&task});
    // A level that would run at the next update is held here beside level one, so Release is tried
    // on both kinds.
    owned->ThrowInTaskArray(EASYNTASKLEVEL_2, new std::vector<IAsynTaskHandler*>{&task});
    owned->DelayOneFrame([](int) { FAIL() << "deferred call ran on release"; }, 0);
    owned->Release();  // leak-checked under the sanitizer build
}

}  // namespace
