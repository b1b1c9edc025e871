/*
 * Checks that a sequence runs its actions in order and ends in the same state however time is cut
 * into frames. The tests step a node through short and long frames and record in which frame
 * callbacks run and where the node ends up. Behind most of them are two rules: an action begins
 * when the one before it has ended, from the state the node has then, and unused time of a step
 * goes on to the next action. Reversing, cloning, null entries and stopping from inside a callback
 * are covered as well.
 */
#include "engine/action/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "ActionFixture.h"

namespace engine::testing {
namespace {

class SequenceTest : public ActionFixture {};

// --- A call-back after a delay runs in the frame where the delay has elapsed ---

struct DelayCase {
    // Used as the test name, so letters, digits and underscores only.
    const char* name;
    float delay;
    float dt;
    // Counted from 1: the first frame after runAction() is frame 1.
    int expectedFrame;
};

class DelayThenCallback : public ActionFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayThenCallback, RunsInTheFrameThatReachesTheDelay) {
    const DelayCase c = GetParam();
    // Zero stands for not called, since frames count from 1.
    int calledInFrame = 0;
    int calls = 0;
    node_->runAction(Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] {
        ++calls;
        calledInFrame = frameCount() + 1;  // the frame being run
    })));
    // The five extra frames would reveal a second call or a sequence that does not end.
    for (int i = 0; i < c.expectedFrame + 5; ++i) frame(c.dt);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledInFrame, c.expectedFrame);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

// The expected frame is delay / dt, for example 0.5 s * 60 = 30. Float steps can add up to
// slightly less than the delay, so the comparison needs some tolerance; without it the callback
// would come one frame late. In the last case a single step is longer than the whole delay.
INSTANTIATE_TEST_SUITE_P(
    FrameRates, DelayThenCallback,
    ::testing::Values(DelayCase{"half_second_at_60fps", 0.5f, 1.f / 60.f, 30},
                      DelayCase{"half_second_at_30fps", 0.5f, 1.f / 30.f, 15},
                      DelayCase{"half_second_at_120fps", 0.5f, 1.f / 120.f, 60},
                      // 0.04f is slightly below 0.04: 25 frames sum to just under 1 s.
                      DelayCase{"one_second_at_25fps_rounding_down", 1.f, 0.04f, 25},
                      // Summing 0.01f in float would fall short of 1 s by frame 100.
                      DelayCase{"one_second_at_100fps", 1.f, 0.01f, 100},
                      DelayCase{"ten_seconds_at_60fps", 10.f, 1.f / 60.f, 600},
                      DelayCase{"one_big_step", 0.5f, 2.f, 1}),
    [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

// --- The same end state at any frame rate ------------------------------------

NodeState runToEnd(Node* node, float dt, float total, std::vector<std::string>* calls) {
    // The same node is used for several runs, so all the properties the sequence changes are reset
    // first. Without this the relative rotation would add up from run to run.
    node->setPosition(Vec2(10.f, 20.f));
    node->setRotation(0.f);
    node->setScale(1.f);
    node->setOpacity(255);
    node->setColor(Color3B::white());
    // The callbacks run later, inside the main loop, so they hold copies of both pointers; a
    // reference to the parameter what would dangle by then.
    auto note = [calls](const char* what) { return CallFunc::create([calls, what] { calls->push_back(what); }); };
    node->runAction(Sequence::create(
        MoveBy::create(0.3f, Vec2(30.f, 0.f)), note("moved"),
        Spawn::create(RotateBy::create(0.25f, 90.f), ScaleTo::create(0.5f, 2.f)), note("spawned"),
        Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(0.f, 10.f)), DelayTime::create(0.05f),
                                        note("loop")),
                       3),
        EaseBackOut::create(MoveTo::create(0.2f, Vec2(100.f, 100.f))),
        JumpBy::create(0.4f, Vec2(-50.f, 0.f), 30.f, 2),
        BezierBy::create(0.3f, BezierConfig{Vec2(10.f, 40.f), Vec2(30.f, 40.f), Vec2(40.f, 0.f)}),
        FadeTo::create(0.1f, 50), TintTo::create(0.2f, Color3B(10, 20, 30)), note("end")));
    // The cast cuts off the fraction, and the + 2 leaves at least one step more than needed, so
    // rounding in total / dt cannot end the run early. With dt = 3.45 and total = 2.45 this is
    // 0.71 + 2, cut to 2 steps.
    const int steps = static_cast<int>(total / dt + 2.f);
    for (int i = 0; i < steps; ++i) Director::getInstance().mainLoop(dt);
    return NodeState::of(*node);
}

TEST_F(SequenceTest, EndsInTheSameStateAt30And60FpsAndInOneStep) {
    // Must match the durations in runToEnd(). The spawn counts with its longer action, 0.5 s, and
    // one round of the repeat takes 0.1 + 0.05 s, giving 2.45 s in all.
    const float total = 0.3f + 0.5f + 3 * 0.15f + 0.2f + 0.4f + 0.3f + 0.1f + 0.2f;
    std::vector<std::string> at60, at30, odd, once;
    const NodeState s60 = runToEnd(node_, 1.f / 60.f, total, &at60);
    const NodeState s30 = runToEnd(node_, 1.f / 30.f, total, &at30);
    // 0.07 s does not line up with most boundaries between the actions, so steps are split between
    // neighbours.
    const NodeState sOdd = runToEnd(node_, 0.07f, total, &odd);
    const NodeState sOnce = runToEnd(node_, total + 1.f, total, &once);

    const std::vector<std::string> expectedCalls{"moved", "spawned", "loop", "loop", "loop", "end"};
    EXPECT_EQ(at60, expectedCalls);
    EXPECT_EQ(at30, expectedCalls);
    EXPECT_EQ(odd, expectedCalls);
    EXPECT_EQ(once, expectedCalls);

    NodeState expected;
    // MoveTo is absolute, so the moves before it leave no trace. After it come the jump by -50 and
    // the curve by +40, both ending at their starting height: (90, 100).
    expected.position = Vec2(100.f, 100.f) + Vec2(-50.f, 0.f) + Vec2(40.f, 0.f);
    expected.rotation = 90.f;
    expected.scaleX = expected.scaleY = 2.f;
    expected.opacity = 50;
    expected.color = Color3B(10, 20, 30);
    EXPECT_EQ(s60, expected);
    EXPECT_EQ(s30, expected);
    EXPECT_EQ(sOdd, expected);
    EXPECT_EQ(sOnce, expected);
}

TEST_F(SequenceTest, LeftoverTimeOfOneActionGoesToTheNext) {
    node_->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10.f, 0.f)), MoveBy::create(0.1f, Vec2(0.f, 10.f))));
    // The first move takes 0.1 s; the remaining 0.05 s is half of the second move, so y is 5.
    frame(0.15f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10.f);
    EXPECT_NEAR(node_->getPositionY(), 5.f, 1e-4f);
    frame(0.05f);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 10.f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, InstantActionsRunInTheStepThatReachesThem) {
    std::vector<std::pair<std::string, int>> calls;
    auto note = [&](const char* what) {
        return CallFunc::create([&calls, this, what] { calls.emplace_back(what, frameCount() + 1); });
    };
    node_->runAction(Sequence::create(note("first"), DelayTime::create(0.1f), note("second"), note("third"),
                                      Hide::create(), DelayTime::create(0.1f), note("last")));
    frames(20, 1.f / 60.f);
    // 0.1 s is 6 frames at 60 fps, and the second delay ends after 12. "second" and "third" share
    // frame 6 because instant actions use no time and do not wait for another frame.
    const std::vector<std::pair<std::string, int>> expected{{"first", 1}, {"second", 6}, {"third", 6}, {"last", 12}};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(node_->isVisible());
}

TEST_F(SequenceTest, RelativeActionsStartWhereThePreviousOneLeftTheNode) {
    // MoveBy must read its start when its turn comes: 50 + 10 = 60. Had it been read when the
    // sequence was added, the end would not follow from the MoveTo.
    node_->runAction(Sequence::create(MoveTo::create(0.2f, Vec2(50.f, 50.f)), MoveBy::create(0.2f, Vec2(10.f, 0.f))));
    frames(30, 1.f / 60.f);
    EXPECT_EQ(node_->getPosition(), Vec2(60.f, 50.f));
}

TEST_F(SequenceTest, EasingSwingingBackAcrossTheBoundaryResumesTheFirstAction) {
    // Elastic out passes 0.96 early, overshoots, and falls back below 0.96
    // (about 0.956 at t = 0.35) before settling: the second move is undone and
    // the first one continues on its own path, not from where the node is.
    node_->runAction(EaseElasticOut::create(
        Sequence::create(MoveBy::create(0.96f, Vec2(10.f, 0.f)), MoveBy::create(0.04f, Vec2(0.f, 10.f)))));
    // The two moves last 1 s together, so seconds equal the fraction of the sequence, and the
    // boundary between them is at 0.96.
    frame(0.2f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10.f);
    EXPECT_GT(node_->getPositionY(), 10.f);  // in the overshoot
    frame(0.15f);
    const float eased = easing::elasticOut(0.35f);
    // Guards the setup: if the curve were not below the boundary here, the checks that follow
    // would say nothing about going back.
    ASSERT_LT(eased, 0.96f);
    // With about 0.956 the first move is at 10 * 0.956 / 0.96, roughly 9.96, and y is back at 0.
    EXPECT_NEAR(node_->getPositionX(), 10.f * eased / 0.96f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 0.f, 1e-4f);
    frame(0.65f);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 10.f));
}

TEST_F(SequenceTest, ReverseRunsTheReversedActionsBackwards) {
    node_->setPosition(Vec2(5.f, 5.f));
    Sequence* there = Sequence::create(MoveBy::create(0.2f, Vec2(10.f, 0.f)), RotateBy::create(0.2f, 45.f));
    Sequence* back = there->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.4f);
    node_->runAction(Sequence::create(there, back));
    frame(0.4f);
    EXPECT_EQ(node_->getPosition(), Vec2(15.f, 5.f));
    EXPECT_FLOAT_EQ(node_->getRotation(), 45.f);
    // 0.2 s turn the node back, and the other 0.1 s is half of the returning move: 15 - 5 = 10.
    frame(0.3f);  // the reverse turns back first, then moves
    EXPECT_FLOAT_EQ(node_->getRotation(), 0.f);
    EXPECT_NEAR(node_->getPositionX(), 10.f, 1e-4f);
    frame(0.1f);
    EXPECT_EQ(node_->getPosition(), Vec2(5.f, 5.f));
}

TEST_F(SequenceTest, ReverseIsNullWhenAnActionCannotBeReversed) {
    // MoveTo has no reverse, and one such action makes the result null for the whole sequence;
    // leaving it out would give a wrong way back.
    EXPECT_EQ(Sequence::create(MoveBy::create(1.f, Vec2(1.f, 0.f)), MoveTo::create(1.f, Vec2()))->reverse(), nullptr);
}

TEST_F(SequenceTest, CloneRunsIndependentlyOfTheOriginal) {
    Node* other = Node::create();
    scene_->addChild(other);
    int calls = 0;
    Sequence* original = Sequence::create(MoveBy::create(0.1f, Vec2(10.f, 0.f)), CallFunc::create([&] { ++calls; }));
    node_->runAction(original);
    other->runAction(original->clone());
    frames(10, 1.f / 60.f);
    // Both callbacks refer to the same counter, so one call from the original and one from the
    // clone make 2. The positions show that each sequence moved just its own node.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(other->getPosition(), Vec2(10.f, 0.f));
}

TEST_F(SequenceTest, FactoriesSkipNullsAndRefuseAnEmptyList) {
    // The null is skipped, so a sequence of a single action is valid.
    Sequence* one = Sequence::create(DelayTime::create(0.5f), nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_FLOAT_EQ(one->getDuration(), 0.5f);
    Sequence* three = Sequence::create(std::vector<FiniteTimeAction*>{
        DelayTime::create(0.1f), nullptr, DelayTime::create(0.2f), DelayTime::create(0.3f)});
    ASSERT_NE(three, nullptr);
    // 0.1 + 0.2 + 0.3 s: the null in the middle neither ends the list nor adds time.
    EXPECT_FLOAT_EQ(three->getDuration(), 0.6f);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_TRUE(log_.contains("Sequence: no actions"));
    log_.clear();
}

TEST_F(SequenceTest, StoppedByItsOwnCallbackRunsNothingAfterIt) {
    int after = 0;
    // The callback stops the very sequence that is running it. The sequence must stay usable until
    // that call returns, and then has to see that it was stopped before going on to the next
    // action.
    node_->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] { node_->stopAllActions(); }),
                                      CallFunc::create([&] { ++after; }), MoveBy::create(0.1f, Vec2(10.f, 0.f))));
    // 0.5 s is well beyond the 0.2 s the full sequence would take, so a move that still ran would
    // show.
    frames(30, 1.f / 60.f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node_->getPosition(), Vec2());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine::testing
