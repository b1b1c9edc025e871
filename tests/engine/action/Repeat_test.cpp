/*
 * Checks how repeated actions are looped, with a fixed count and without end. Most tests put a
 * counting callback or a MoveBy in the loop, drive it with frames of chosen length, and compare
 * the calls and the position with the number of loops that fit into the elapsed time. The common
 * rule is that time left over from one loop goes into the next, so the result does not depend on
 * the step size. The last tests cover wrong use, which is reported in the log.
 */
#include "engine/action/Repeat.h"

#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "ActionFixture.h"

namespace engine::testing {
namespace {

class RepeatTest : public ActionFixture {};

TEST_F(RepeatTest, RunsTheActionTheGivenNumberOfTimesOnExactFrames) {
    std::vector<int> calledInFrames;
    // frameCount() still holds the frames finished before the current one, hence the + 1. Loops of
    // 0.5 s at 60 fps end in frames 30, 60 and 90; the 30 frames after that would show a fourth
    // loop.
    node_->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { calledInFrames.push_back(frameCount() + 1); })),
        3));
    frames(120, 1.f / 60.f);
    EXPECT_EQ(calledInFrames, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, OneStepCoveringEveryLoopRunsEachLoop) {
    int calls = 0;
    node_->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.2f, Vec2(10.f, 0.f)), CallFunc::create([&] { ++calls; })), 4));
    // The four loops need 0.8 s; the rest of the 5 s must not start a fifth.
    frame(5.f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node_->getPosition(), Vec2(40.f, 0.f));
}

TEST_F(RepeatTest, LeftoverOfOneLoopStartsTheNext) {
    Repeat* repeat = Repeat::create(MoveBy::create(0.1f, Vec2(10.f, 0.f)), 4);
    node_->runAction(repeat);
    frame(0.25f);  // two loops and half of the third
    EXPECT_EQ(repeat->getCompletedLoops(), 2u);
    EXPECT_NEAR(node_->getPositionX(), 25.f, 1e-3f);
    // 0.5 s have now passed, more than the 0.4 s needed, so the position stops at 4 * 10.
    frame(0.25f);
    EXPECT_EQ(node_->getPosition(), Vec2(40.f, 0.f));
}

TEST_F(RepeatTest, InstantActionRepeatsEveryTimeInOneStep) {
    int calls = 0;
    node_->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 5));
    frame(1.f / 60.f);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, ZeroTimesDoesNothingAndEnds) {
    int calls = 0;
    node_->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 0));
    frame(1.f / 60.f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, ReverseRepeatsTheReversedAction) {
    node_->setPosition(Vec2(100.f, 0.f));
    Repeat* repeat = Repeat::create(MoveBy::create(0.1f, Vec2(10.f, 0.f)), 3);
    Repeat* back = repeat->reverse();
    ASSERT_NE(back, nullptr);
    // The count is kept and the inner action is reversed: three moves of -10 lead from 130 back to
    // 100.
    EXPECT_EQ(back->getTimes(), 3u);
    node_->runAction(Sequence::create(repeat, back));
    frame(0.3f);
    EXPECT_EQ(node_->getPosition(), Vec2(130.f, 0.f));
    frame(0.3f);
    EXPECT_EQ(node_->getPosition(), Vec2(100.f, 0.f));
}

TEST_F(RepeatTest, ForeverKeepsGoingAndCountsEveryLoop) {
    int calls = 0;
    node_->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)), CallFunc::create([&] { ++calls; }))));
    frames(600, 1.f / 60.f);  // ten seconds
    // 10 s / 0.5 s gives 20 loops, and 20 * 10 gives x = 200.
    EXPECT_EQ(calls, 20);
    EXPECT_NEAR(node_->getPositionX(), 200.f, 1e-3f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(RepeatTest, ForeverCarriesTimeAcrossLoops) {
    int calls = 0;
    node_->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)), CallFunc::create([&] { ++calls; }))));
    // The first loop ends inside the second step, at 0.5 of 0.6 s, and the remaining 0.1 s belongs
    // to loop two. Dropping it would leave fewer than three loops after 1.5 s.
    frames(5, 0.3f);  // 1.5 s: three loops whatever the step
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node_->getPositionX(), 30.f, 1e-3f);
    frame(0.75f);  // 2.25 s: a step that covers a loop and a half
    EXPECT_EQ(calls, 4);
    EXPECT_NEAR(node_->getPositionX(), 45.f, 1e-3f);
}

TEST_F(RepeatTest, ForeverWithoutDurationRunsOncePerStep) {
    int calls = 0;
    node_->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([&] { ++calls; }), CallFunc::create([] {}))));
    // A loop without duration uses up no time, so looping until the step is spent would never
    // return. One run per step is the limit, unlike Repeat, which has a count to stop it.
    frames(3, 1.f / 60.f);
    EXPECT_EQ(calls, 3);
}

TEST_F(RepeatTest, ForeverStoppedFromItsCallbackEnds) {
    int calls = 0;
    node_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
        if (++calls == 2) node_->stopAllActions();
    }))));
    // The stop comes at 0.2 s, with 0.8 s of the step left; the loop has to notice it before
    // starting the next round.
    frame(1.f);  // would be ten loops
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, ForeverInsideASequenceIsReported) {
    // Neither action is run: the report comes from the factories, one entry for each of the two
    // calls.
    Sequence::create(DelayTime::create(1.f), RepeatForever::create(RotateBy::create(1.f, 90.f)));
    Spawn::create(DelayTime::create(1.f), RepeatForever::create(RotateBy::create(1.f, 90.f)));
    EXPECT_EQ(log_.problems().size(), 2u);
    EXPECT_TRUE(log_.contains("RepeatForever inside"));
    log_.clear();
}

TEST_F(RepeatTest, MissingActionIsAnError) {
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(log_.problems().size(), 2u);
    log_.clear();
}

}  // namespace
}  // namespace engine::testing
