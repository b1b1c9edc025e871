/*
 * Checks that an easing wrapper changes the pace of its inner action but not its duration or its
 * end point. A table of factory functions drives one parameterized test over nine wrappers, and
 * separate tests cover overshoot, an eased sequence, reversing and a null inner action. Actions
 * run on the fixture's node_ and time moves by hand through frame() and frames(), so the expected
 * values follow from the sum of the steps.
 */
#include "engine/action/ActionEase.h"

#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "ActionFixture.h"

namespace engine::testing {
namespace {

class ActionEaseTest : public ActionFixture {};

struct EaseCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; they
    // also fix the extra arguments, so the test can build every wrapper the same way.
    ActionInterval* (*wrap)(ActionInterval*);
};

const EaseCase kEases[] = {
    {"EaseIn", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.f); }},
    {"EaseOut", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2.f); }},
    {"EaseInOut", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 0.5f); }},
    {"EaseExponentialIn", [](ActionInterval* a) -> ActionInterval* { return EaseExponentialIn::create(a); }},
    {"EaseBackOut", [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); }},
    {"EaseBackInOut", [](ActionInterval* a) -> ActionInterval* { return EaseBackInOut::create(a); }},
    {"EaseBounceOut", [](ActionInterval* a) -> ActionInterval* { return EaseBounceOut::create(a); }},
    {"EaseElasticOut", [](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a, 0.3f); }},
    {"EaseSineInOut", [](ActionInterval* a) -> ActionInterval* { return EaseSineInOut::create(a); }},
};

class EasedAction : public ActionFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EasedAction, KeepsTheDurationAndEndsExactlyAtTheTarget) {
    node_->setPosition(Vec2(3.f, 7.f));
    // Start and target are chosen so that start + (target - start) may round off the target in
    // float; the exact comparison below then needs a true landing.
    ActionInterval* eased = GetParam().wrap(MoveTo::create(0.5f, Vec2(100.3f, -20.7f)));
    ASSERT_NE(eased, nullptr);
    EXPECT_FLOAT_EQ(eased->getDuration(), 0.5f);
    int doneFrame = 0;
    // frameCount() goes up after mainLoop returns, so inside frame 30 it still reads 29; the + 1
    // gives the frame being run.
    node_->runAction(Sequence::create(eased, CallFunc::create([&] { doneFrame = frameCount() + 1; })));
    // 0.5 s is 30 frames of 1/60 s; the ten spare ones would show a late call-back or a node that
    // moves on after the end.
    frames(40, 1.f / 60.f);
    EXPECT_EQ(doneFrame, 30);
    EXPECT_EQ(node_->getPosition(), Vec2(100.3f, -20.7f));
}

INSTANTIATE_TEST_SUITE_P(All, EasedAction, ::testing::ValuesIn(kEases),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

TEST_F(ActionEaseTest, FeedsTheEasedProgressToTheInnerAction) {
    // Elastic out (period 0.3) is at 1.125 a fifth of the way: it overshoots.
    node_->runAction(EaseElasticOut::create(MoveBy::create(1.f, Vec2(100.f, 0.f))));
    // At 0.2 the curve is 1 + 2^-2 * sin(150°) = 1 + 0.25 * 0.5 = 1.125, so a move of 100 stands
    // at 112.5.
    frame(0.2f);
    EXPECT_NEAR(node_->getPositionX(), 112.5f, 1e-3f);
    frame(0.8f);
    EXPECT_EQ(node_->getPositionX(), 100.f);
}

TEST_F(ActionEaseTest, EaseInWithASmallRateStartsFast) {
    node_->setScale(0.1f);
    node_->runAction(EaseIn::create(ScaleTo::create(0.3f, 1.f), 0.3f));
    frame(0.03f);  // a tenth of the time: 0.1^0.3 ≈ 0.50 of the way
    EXPECT_NEAR(node_->getScale(), 0.1f + 0.9f * std::pow(0.1f, 0.3f), 1e-4f);
    frame(0.27f);
    EXPECT_EQ(node_->getScale(), 1.f);
}

TEST_F(ActionEaseTest, EasedSequenceOfLoopsEndsExactly) {
    // An eased motion made of repeated moves with jumps back, then a last move.
    const Vec2 start(0.f, 0.f);
    node_->setPosition(start);
    auto* loop = Sequence::create(MoveBy::create(1.f, Vec2(0.f, 100.f)), MoveTo::create(0.001f, start));
    // The inner sequence lasts 2 * 1.001 + 0.3 = 2.302 s. The jump back takes 0.001 s, far less
    // than a frame, so it must take effect even when a step passes right over it; otherwise the
    // last move would not start from 0 and end at 30.
    node_->runAction(EaseOut::create(
        Sequence::create(Repeat::create(loop, 2), MoveBy::create(0.3f, Vec2(0.f, 30.f))), 2.f));
    frames(200, 1.f / 60.f);
    EXPECT_EQ(node_->getPosition(), Vec2(0.f, 30.f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionEaseTest, ReverseUsesTheMirroredCurveOnTheReversedAction) {
    auto* in = EaseIn::create(MoveBy::create(1.f, Vec2(10.f, 0.f)), 2.f);
    EaseIn* back = in->reverse();
    ASSERT_NE(back, nullptr);
    // Undoing a power curve takes the inverse exponent: rate 2 becomes 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(back->getRate(), 0.5f);
    auto* backOut = EaseBackOut::create(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    auto* mirrored = backOut->reverse();
    ASSERT_NE(mirrored, nullptr);
    EXPECT_FLOAT_EQ(mirrored->ease(0.5f), easing::backIn(0.5f));
    // The null comes without a logged warning or error, because TearDown fails on messages left in
    // log_ and this test does not clear it.
    EXPECT_EQ(EaseBounceOut::create(MoveTo::create(1.f, Vec2()))->reverse(), nullptr);

    // One frame of 2 s covers both halves, so the time left over from the first must carry into
    // the second.
    node_->runAction(Sequence::create(in, back));
    frame(2.f);
    EXPECT_EQ(node_->getPosition(), Vec2(0.f, 0.f));
}

TEST_F(ActionEaseTest, MissingInnerActionIsAnError) {
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
    // One message per failed create; they are cleared because TearDown expects an empty log.
    EXPECT_EQ(log_.problems().size(), 2u);
    log_.clear();
}

}  // namespace
}  // namespace engine::testing
