// CallFunc, Show, Hide, ToggleVisibility, Place and RemoveSelf.
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "ActionFixture.h"

namespace engine::testing {
namespace {

class InstantActionTest : public ActionFixture {};

// runAction() just registers the action; the work happens in the next frame. The second frame
// shows that a finished action is dropped and not stepped again.
TEST_F(InstantActionTest, RunsInTheFirstStepAndEnds) {
    int calls = 0;
    node_->runAction(CallFunc::create([&] { ++calls; }));
    EXPECT_EQ(calls, 0);  // not when added
    frame(1.f / 60.f);
    EXPECT_EQ(calls, 1);
    frame(1.f / 60.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(InstantActionTest, VisibilityActions) {
    // The switches fall at 0, 0.1, 0.2 and 0.3 s, while the samples are taken at 0.05, 0.15, 0.25
    // and 0.35 s. Sampling in the middle of a delay keeps float rounding from moving a switch to
    // the other side of a check.
    node_->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), ToggleVisibility::create(),
                                      DelayTime::create(0.1f), ToggleVisibility::create(), DelayTime::create(0.1f),
                                      Show::create()));
    frame(0.05f);
    EXPECT_FALSE(node_->isVisible());
    frame(0.1f);
    EXPECT_TRUE(node_->isVisible());
    frame(0.1f);
    EXPECT_FALSE(node_->isVisible());
    frame(0.1f);
    EXPECT_TRUE(node_->isVisible());
}

TEST_F(InstantActionTest, ShowAndHideReverseEachOther) {
    ActionInstant* hide = Show::create()->reverse();
    node_->runAction(hide);
    // A step of zero seconds is enough, since an instant action needs no elapsed time to finish.
    frame(0.f);
    EXPECT_FALSE(node_->isVisible());
    node_->runAction(Hide::create()->reverse());
    frame(0.f);
    EXPECT_TRUE(node_->isVisible());
}

TEST_F(InstantActionTest, PlacePutsTheNodeAtOnce) {
    // MoveBy has to take its start after Place has run: 5 + 10 gives x = 15. A start taken when
    // the sequence was added would miss the placement.
    node_->runAction(Sequence::create(Place::create(Vec2(5.f, -5.f)), MoveBy::create(1.f, Vec2(10.f, 0.f))));
    frame(0.f);
    EXPECT_EQ(node_->getPosition(), Vec2(5.f, -5.f));
    frame(1.f);
    EXPECT_EQ(node_->getPosition(), Vec2(15.f, -5.f));
}

TEST_F(InstantActionTest, CallFuncCloneAndReverseCallTheSameFunction) {
    int calls = 0;
    CallFunc* call = CallFunc::create([&] { ++calls; });
    node_->runAction(Sequence::create(call, call->clone(), call->reverse()));
    frame(0.f);
    EXPECT_EQ(calls, 3);
}

TEST_F(InstantActionTest, CallFuncNHandsOverTheTarget) {
    Node* seen = nullptr;
    node_->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) { seen = n; })));
    frame(0.1f);
    EXPECT_EQ(seen, node_);
}

TEST_F(InstantActionTest, EmptyFunctionDoesNothing) {
    // An empty std::function throws when called, so the action has to test for it and still end
    // normally.
    node_->runAction(CallFunc::create(nullptr));
    frame(0.f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(InstantActionTest, RemoveSelfAfterAFadeFreesTheNodeAndItsOtherActions) {
    bool destroyed = false;
    Node* sprite = TrackedNode::create(&destroyed);
    scene_->addChild(sprite);
    int after = 0;
    sprite->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    sprite->runAction(Sequence::create(DelayTime::create(0.2f), FadeOut::create(0.5f), RemoveSelf::create(),
                                       CallFunc::create([&] { ++after; })));
    // 41 frames are about 0.683 s, just short of the 0.2 + 0.5 s before RemoveSelf; frame 42
    // reaches 0.7 s.
    frames(41, 1.f / 60.f);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(sprite->getParent(), scene_);
    frame(1.f / 60.f);  // 0.7 s: removed with cleanup, which stops the rest
    // From here on sprite is a dangling pointer, so the checks use just the flag, the scene and
    // the manager.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    EXPECT_EQ(manager().getNumberOfTargets(), 0u);
}

TEST_F(InstantActionTest, RemoveSelfWithoutCleanupKeepsTheOtherActions) {
    Node* holder = Node::create();
    scene_->addChild(holder);
    // This reference keeps holder alive once the scene has let go of it; without it the reads
    // below could touch a freed node.
    RefPtr<Node> keep(holder);
    holder->runAction(Sequence::create(RemoveSelf::create(false), CallFunc::create([] {})));
    frame(0.f);
    EXPECT_EQ(holder->getParent(), nullptr);
    EXPECT_EQ(holder->getReferenceCount(), 1u);  // ours; the manager let go of it
}

}  // namespace
}  // namespace engine::testing
