/*
 * Checks that actions started together run side by side on one node and that the group lasts as
 * long as its longest member. The tests sample the node during and after the run, since a shorter
 * action has to finish early and keep its end state while the others go on. Actions that change
 * the same property must add up rather than overwrite one another.
 */
#include "engine/action/Spawn.h"

#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "ActionFixture.h"

namespace engine::testing {
namespace {

class SpawnTest : public ActionFixture {};

TEST_F(SpawnTest, EndsWithTheLongestAction) {
    int endFrame = 0;
    Spawn* spawn = Spawn::create(MoveBy::create(0.2f, Vec2(10.f, 0.f)), RotateBy::create(0.5f, 90.f));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    node_->runAction(Sequence::create(spawn, CallFunc::create([&] { endFrame = frameCount() + 1; })));
    // 12 frames are 0.2 s, the end of the move, with the rotation at 2/5 of its way.
    frames(12, 1.f / 60.f);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 0.f));  // the shorter one is done and stays
    EXPECT_LT(node_->getRotation(), 90.f);
    frames(30, 1.f / 60.f);
    // The callback waits for the longer action: 0.5 s * 60 = frame 30.
    EXPECT_EQ(endFrame, 30);
    EXPECT_FLOAT_EQ(node_->getRotation(), 90.f);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 0.f));
}

TEST_F(SpawnTest, MovesAddUp) {
    node_->runAction(Spawn::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)), MoveBy::create(0.5f, Vec2(0.f, 20.f)),
                                   JumpBy::create(0.5f, Vec2(5.f, 0.f), 10.f, 1)));
    // At half time x is 5 + 2.5. This works just because the moves add their own change; with
    // absolute writes the last one would win.
    frame(0.25f);
    EXPECT_NEAR(node_->getPositionX(), 7.5f, 1e-4f);
    EXPECT_NEAR(node_->getPositionY(), 10.f + 10.f, 1e-4f);  // half of 20, plus the top of the jump
    frame(0.25f);
    EXPECT_EQ(node_->getPosition(), Vec2(15.f, 20.f));
}

TEST_F(SpawnTest, InstantActionInsideRunsOnce) {
    int calls = 0;
    node_->runAction(Spawn::create(CallFunc::create([&] { ++calls; }), MoveBy::create(0.5f, Vec2(10.f, 0.f))));
    // 40 frames run past the 0.5 s of the spawn, so a callback repeated in later steps would be
    // counted.
    frames(40, 1.f / 60.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 0.f));
}

TEST_F(SpawnTest, ReverseAndCloneKeepTheOriginalActions) {
    Spawn* spawn = Spawn::create(MoveBy::create(0.2f, Vec2(10.f, 0.f)), ScaleBy::create(0.4f, 2.f));
    // The members are reversed one by one and still start together, so the way back also takes 0.4
    // s; the scale goes from 2 back to 1.
    Spawn* back = spawn->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.4f);
    EXPECT_FLOAT_EQ(spawn->clone()->getDuration(), 0.4f);
    node_->runAction(Sequence::create(spawn, back));
    frame(0.4f);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 0.f));
    EXPECT_FLOAT_EQ(node_->getScale(), 2.f);
    frame(0.4f);
    EXPECT_EQ(node_->getPosition(), Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(node_->getScale(), 1.f);
}

TEST_F(SpawnTest, EmptyListIsAnError) {
    // Nulls are skipped first, so a list holding nothing else counts as empty.
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{nullptr}), nullptr);
    EXPECT_TRUE(log_.contains("Spawn: no actions"));
    log_.clear();
}

}  // namespace
}  // namespace engine::testing
