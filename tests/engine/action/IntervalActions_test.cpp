// The single interval actions (move, scale, rotate, fade, tint, jump, bezier):
// their end states, a middle state, reverse and clone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/action/Actions.h"
#include "ActionFixture.h"

namespace engine::testing {
namespace {

// What reverse() gives: nothing, an action that brings the node back to its
// start state, or another action (FadeIn's reverse is a FadeOut).
enum class Reverse { None, ReturnsToStart, Other };

// One row of the table, run by the three parameterized tests below. middle and end edit a copy of
// the state recorded after setUp, so a row names just the properties its action changes, and the
// comparison also catches a change to another one. make is a function so that a new action is
// built inside the running test and not while the table is initialized.
struct IntervalCase {
    const char* name;
    Reverse reverse;
    std::function<void(Node&)> setUp;
    std::function<ActionInterval*()> make;
    std::function<void(NodeState&)> middle;  // expected at half time, from the start state
    std::function<void(NodeState&)> end;     // expected at the end, from the start state
};

// The values are unequal and away from the usual defaults, so an action that starts from a default
// or mixes up x and y gives a visibly wrong result.
void startState(Node& n) {
    n.setPosition(Vec2(10.f, 20.f));
    n.setScale(2.f, 3.f);
    n.setRotation(30.f);
    n.setOpacity(200);
    n.setColor(Color3B(100, 150, 200));
}

// Numbers follow from startState. ScaleBy multiplies: (2, 3) by (2, 0.5) ends at (4, 1.5), half
// way (3, 2.25). From 350 to 10 degrees the short way is +20, so the middle is 360 and the end is
// 10, not 370. TintBy aims at (300, -50, 210) and is clamped to (255, 0, 210); taking the same
// amounts off again gives (55, 200, 200), hence Other. A cubic curve from 0 is at (3*c1 + 3*c2 +
// end) / 8 at half time: BezierBy gives (20, 30), added to (10, 20).
const IntervalCase kCases[] = {
    {"MoveBy", Reverse::ReturnsToStart, startState, [] { return MoveBy::create(1.f, Vec2(0.3f, -7.1f)); },
     [](NodeState& s) { s.position = Vec2(10.15f, 16.45f); },
     [](NodeState& s) { s.position = Vec2(10.f, 20.f) + Vec2(0.3f, -7.1f); }},
    {"MoveTo", Reverse::None, startState, [] { return MoveTo::create(1.f, Vec2(0.1f, 0.3f)); },
     [](NodeState& s) { s.position = Vec2(5.05f, 10.15f); }, [](NodeState& s) { s.position = Vec2(0.1f, 0.3f); }},
    {"ScaleTo", Reverse::None, startState, [] { return ScaleTo::create(1.f, 0.5f); },
     [](NodeState& s) { s.scaleX = 1.25f; s.scaleY = 1.75f; }, [](NodeState& s) { s.scaleX = s.scaleY = 0.5f; }},
    {"ScaleBy", Reverse::ReturnsToStart, startState, [] { return ScaleBy::create(1.f, 2.f, 0.5f); },
     [](NodeState& s) { s.scaleX = 3.f; s.scaleY = 2.25f; }, [](NodeState& s) { s.scaleX = 4.f; s.scaleY = 1.5f; }},
    {"RotateBy", Reverse::ReturnsToStart, startState, [] { return RotateBy::create(1.f, 730.f); },
     [](NodeState& s) { s.rotation = 395.f; }, [](NodeState& s) { s.rotation = 760.f; }},
    {"RotateToTheShortWay", Reverse::None, startState, [] { return RotateTo::create(1.f, -10.f); },
     [](NodeState& s) { s.rotation = 10.f; }, [](NodeState& s) { s.rotation = -10.f; }},
    {"RotateToAcrossZero", Reverse::None, [](Node& n) { startState(n); n.setRotation(350.f); },
     [] { return RotateTo::create(1.f, 10.f); },
     [](NodeState& s) { s.rotation = 360.f; }, [](NodeState& s) { s.rotation = 10.f; }},
    {"FadeTo", Reverse::None, startState, [] { return FadeTo::create(1.f, 100); },
     [](NodeState& s) { s.opacity = 150; }, [](NodeState& s) { s.opacity = 100; }},
    {"FadeIn", Reverse::Other, startState, [] { return FadeIn::create(1.f); },
     [](NodeState& s) { s.opacity = 228; }, [](NodeState& s) { s.opacity = 255; }},
    {"FadeOut", Reverse::Other, startState, [] { return FadeOut::create(1.f); },
     [](NodeState& s) { s.opacity = 100; }, [](NodeState& s) { s.opacity = 0; }},
    {"TintTo", Reverse::None, startState, [] { return TintTo::create(1.f, Color3B(169, 59, 40)); },
     [](NodeState& s) { s.color = Color3B(135, 105, 120); }, [](NodeState& s) { s.color = Color3B(169, 59, 40); }},
    {"TintByClampsAtTheByteRange", Reverse::Other, startState, [] { return TintBy::create(1.f, 200, -200, 10); },
     [](NodeState& s) { s.color = Color3B(200, 50, 205); }, [](NodeState& s) { s.color = Color3B(255, 0, 210); }},
    {"JumpBy", Reverse::ReturnsToStart, startState, [] { return JumpBy::create(1.f, Vec2(40.f, 0.f), 10.f, 3); },
     // Half way: in the middle of the second jump, at its top.
     [](NodeState& s) { s.position = Vec2(30.f, 30.f); }, [](NodeState& s) { s.position = Vec2(50.f, 20.f); }},
    {"JumpInPlace", Reverse::ReturnsToStart, startState, [] { return JumpBy::create(1.f, Vec2(), 10.f, 2); },
     [](NodeState& s) { s.position = Vec2(10.f, 20.f); }, [](NodeState& s) { s.position = Vec2(10.f, 20.f); }},
    {"JumpTo", Reverse::None, startState, [] { return JumpTo::create(1.f, Vec2(-3.3f, 7.7f), 20.f, 5); },
     [](NodeState& s) { s.position = Vec2(3.35f, 13.85f + 20.f); },
     [](NodeState& s) { s.position = Vec2(-3.3f, 7.7f); }},
    {"BezierBy", Reverse::ReturnsToStart, startState,
     [] { return BezierBy::create(1.f, BezierConfig{Vec2(0.f, 40.f), Vec2(40.f, 40.f), Vec2(40.f, 0.f)}); },
     [](NodeState& s) { s.position = Vec2(30.f, 50.f); }, [](NodeState& s) { s.position = Vec2(50.f, 20.f); }},
    {"BezierTo", Reverse::None, startState,
     [] { return BezierTo::create(1.f, BezierConfig{Vec2(10.f, 60.f), Vec2(50.f, 60.f), Vec2(50.1f, 20.3f)}); },
     [](NodeState& s) { s.position = Vec2(30.0125f, 50.0375f); },
     [](NodeState& s) { s.position = Vec2(50.1f, 20.3f); }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IntervalCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds just the parameter to a fixture that is already a test; TestWithParam
// would bring in the ::testing::Test base a second time.
class IntervalAction : public ActionFixture, public ::testing::WithParamInterface<IntervalCase> {
protected:
    // For states reached through fractions or through there and back, where float rounding is
    // expected. The bytes may differ by 1 because a half can round either way: FadeIn from 200 is
    // at 227.5 at half time, and the table says 228.
    static void expectNear(const NodeState& actual, const NodeState& expected) {
        EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3f);
        EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3f);
        EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-4f);
        EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-4f);
        EXPECT_NEAR(actual.rotation, expected.rotation, 1e-3f);
        EXPECT_NEAR(actual.opacity, expected.opacity, 1);
        EXPECT_NEAR(actual.color.r, expected.color.r, 1);
        EXPECT_NEAR(actual.color.g, expected.color.g, 1);
        EXPECT_NEAR(actual.color.b, expected.color.b, 1);
    }
};

TEST_P(IntervalAction, IsHalfWayAtHalfTimeAndExactlyAtTheEnd) {
    const IntervalCase& c = GetParam();
    c.setUp(*node_);
    const NodeState start = NodeState::of(*node_);
    node_->runAction(c.make());
    // 30 frames of 1/60 s are half of the one second that the actions in the table last.
    frames(30, 1.f / 60.f);
    NodeState middle = start;
    c.middle(middle);
    expectNear(NodeState::of(*node_), middle);
    frames(30, 1.f / 60.f);
    // Starts again from start, because middle has already been edited.
    NodeState end = start;
    c.end(end);
    // Compared with ==, unlike the middle: an action has to land on its end value and not on a sum
    // of small steps. That is why the MoveBy row writes its end as a float addition.
    EXPECT_EQ(NodeState::of(*node_), end);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_P(IntervalAction, CloneDoesTheSame) {
    const IntervalCase& c = GetParam();
    c.setUp(*node_);
    const NodeState start = NodeState::of(*node_);
    ActionInterval* original = c.make();
    // The copy is taken before the original has run, and the original never runs, so the copy must
    // carry the parameters itself. A single one-second step also covers the whole action at once.
    ActionInterval* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->getDuration(), original->getDuration());
    node_->runAction(copy);
    frame(1.f);
    NodeState end = start;
    c.end(end);
    EXPECT_EQ(NodeState::of(*node_), end);
}

TEST_P(IntervalAction, ReverseWhereGivenLeadsBackToTheStart) {
    const IntervalCase& c = GetParam();
    c.setUp(*node_);
    const NodeState start = NodeState::of(*node_);
    ActionInterval* action = c.make();
    // reverse() is called before the action has started, so it can rely on the parameters alone
    // and not on a recorded start state.
    FiniteTimeAction* back = action->reverse();
    if (c.reverse == Reverse::None) {
        EXPECT_EQ(back, nullptr);
        return;
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDuration(), action->getDuration());
    // These reverses do not restore the start: FadeIn takes 200 to 255, and the FadeOut after it
    // goes on to 0.
    if (c.reverse == Reverse::Other) return;
    // In a sequence the reverse begins where the action ended. The two last one second each, so
    // the single step of 2 s finishes both.
    node_->runAction(Sequence::create(action, back));
    frame(2.f);
    expectNear(NodeState::of(*node_), start);
}

// The row name becomes part of the test name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(All, IntervalAction, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) {
                             return std::string(info.param.name);
                         });

class IntervalActionTest : public ActionFixture {};

TEST_F(IntervalActionTest, FadeInAndFadeOutReverseEachOther) {
    // Starting at 0 matters: FadeIn ends at 255 and FadeOut at 0, so the pair returns to the start
    // from this opacity alone.
    node_->setOpacity(0);
    FadeIn* in = FadeIn::create(0.5f);
    node_->runAction(Sequence::create(in, in->reverse()));
    frame(0.5f);
    EXPECT_EQ(node_->getOpacity(), 255);
    frame(0.5f);
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(IntervalActionTest, MoveByFollowsAMoveMadeByTheGame) {
    node_->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    frame(0.5f);
    // MoveBy must add its progress to the current position. If it wrote start plus offset, the
    // second half would wipe out the 100 added here, and y would end at 0.
    node_->setPosition(node_->getPosition() + Vec2(0.f, 100.f));
    frame(0.5f);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 100.f));
}

TEST_F(IntervalActionTest, FadeKeepsTheByteRangeUnderAnOvershootingEasing) {
    // Only 5 below the maximum, so progress above 1 aims past 255: at 1.1 the target is 250 + 5.5.
    // Stored in a byte without a clamp, 256 would become 0.
    node_->setOpacity(250);
    node_->runAction(EaseBackOut::create(FadeIn::create(1.f)));
    for (int i = 0; i < 60; ++i) {
        frame(1.f / 60.f);
        EXPECT_GE(node_->getOpacity(), 250);  // an overflow would wrap to a small value
    }
    EXPECT_EQ(node_->getOpacity(), 255);
}

TEST_F(IntervalActionTest, ZeroDurationEndsInItsFirstStep) {
    node_->runAction(MoveTo::create(0.f, Vec2(7.f, 8.f)));
    // With no duration and no elapsed time, progress cannot be had by dividing one by the other (0
    // / 0), yet the action must reach its end value and finish.
    frame(0.f);
    EXPECT_EQ(node_->getPosition(), Vec2(7.f, 8.f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, NegativeDurationIsTakenAsZero) {
    EXPECT_EQ(DelayTime::create(-1.f)->getDuration(), 0.f);
}

}  // namespace
}  // namespace engine::testing
