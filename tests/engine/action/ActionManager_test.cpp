/*
 * Pins down when the action manager steps, pauses, keeps and drops actions and their targets. Most
 * tests add actions through a node of the running scene, step frames through the Director and then
 * read the node's state or the manager's counts. A large group changes the manager from inside a
 * call-back, where the order in which targets were first added decides what has already stepped in
 * that frame. Lifetime tests use TrackedNode, whose flag can still be read after the node is gone.
 * The last test drives a separate manager directly with update().
 */
#include "engine/action/ActionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "ActionFixture.h"

namespace engine::testing {
namespace {

class ActionManagerTest : public ActionFixture {};

// --- Running, pausing ---------------------------------------------------------

TEST_F(ActionManagerTest, ActionsOfANodeNotRunningWaitUntilItEnters) {
    Node* outside = Node::create();
    // The pool lets go of the node in the first frame, so the test holds its own reference while
    // the node has no parent.
    RefPtr<Node> keep(outside);
    outside->runAction(MoveBy::create(0.5f, Vec2(10.f, 0.f)));
    EXPECT_TRUE(manager().isTargetPaused(outside));
    frames(60, 1.f / 60.f);
    EXPECT_EQ(outside->getPosition(), Vec2());
    EXPECT_EQ(outside->getNumberOfRunningActions(), 1u);

    scene_->addChild(outside);
    EXPECT_FALSE(manager().isTargetPaused(outside));
    // 15 frames are 0.25 s, half of the move. Had the second spent outside the scene counted, the
    // move would already be over at 10.
    frames(15, 1.f / 60.f);
    EXPECT_NEAR(outside->getPositionX(), 5.f, 1e-4f);  // its time starts when it enters
    frames(15, 1.f / 60.f);
    EXPECT_EQ(outside->getPosition(), Vec2(10.f, 0.f));
}

TEST_F(ActionManagerTest, NodeTakenOutWithoutCleanupPausesAndResumes) {
    RefPtr<Node> keep(node_);
    node_->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    frames(30, 1.f / 60.f);
    // Without cleanup the action stays with the manager, paused at 0.5 s. The next 30 frames leave
    // x at 30, and the last 30 after the return finish the move.
    node_->removeFromParentAndCleanup(false);
    frames(30, 1.f / 60.f);
    EXPECT_NEAR(node_->getPositionX(), 30.f, 1e-3f);
    scene_->addChild(node_);
    frames(30, 1.f / 60.f);
    EXPECT_EQ(node_->getPosition(), Vec2(60.f, 0.f));
}

TEST_F(ActionManagerTest, PauseAndResumeTarget) {
    node_->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    manager().pauseTarget(node_);
    frames(30, 1.f / 60.f);
    EXPECT_EQ(node_->getPosition(), Vec2());
    manager().resumeTarget(node_);
    frames(60, 1.f / 60.f);
    EXPECT_EQ(node_->getPosition(), Vec2(60.f, 0.f));
}

TEST_F(ActionManagerTest, ActionsOfATargetRunInTheOrderAdded) {
    std::string order;
    node_->runAction(CallFunc::create([&] { order += "a"; }));
    Node* other = Node::create();
    scene_->addChild(other);
    other->runAction(CallFunc::create([&] { order += "c"; }));
    node_->runAction(CallFunc::create([&] { order += "b"; }));
    // A frame of zero length is enough to run a CallFunc. They were added as a, c, b, but both of
    // node_'s actions come before the first one of `other`.
    frame(0.f);
    EXPECT_EQ(order, "abc");  // targets in order of their first action, then actions in order
}

// --- Ownership ------------------------------------------------------------------

TEST_F(ActionManagerTest, RetainsTheActionAndTargetWhileRunningOnly) {
    bool destroyed = false;
    Node* orphan = TrackedNode::create(&destroyed);
    Action* move = orphan->runAction(MoveBy::create(0.1f, Vec2(1.f, 0.f)));
    // The count holds as long as no frame has run, since the end of a frame drains the pool and
    // drops one of the two.
    EXPECT_EQ(move->getReferenceCount(), 2u);  // the pool's and the manager's
    AutoreleasePool::drainCurrent();
    EXPECT_FALSE(destroyed);  // kept by the manager although nobody else holds it
    scene_->addChild(orphan);
    // Ten frames are about 0.167 s, past the 0.1 s move, so the action has ended and the manager
    // has let go of the node.
    frames(10, 1.f / 60.f);
    EXPECT_FALSE(destroyed);  // now the scene holds it
    // With pool and manager out of the way the scene holds the last reference, so the removal
    // destroys the node at once and `orphan` must not be used afterwards.
    orphan->removeFromParent();
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, RemovingANodeWithCleanupRemovesItsActions) {
    bool destroyed = false;
    Node* child = TrackedNode::create(&destroyed);
    scene_->addChild(child);
    child->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(1.f, 0.f))));
    child->runAction(DelayTime::create(5.f));
    // This frame also drains the pool, which leaves just the scene and the manager holding the
    // child. The removal must make both let go for the flag to be set.
    frame(0.1f);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(child), 2u);
    child->removeFromParentAndCleanup(true);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(manager().getNumberOfTargets(), 0u);
    // Steps the manager after the target is gone, to show that nothing of it is left in the walk.
    frames(5, 0.1f);
}

TEST_F(ActionManagerTest, AddingARunningActionAgainIsRefused) {
    Action* move = node_->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    node_->runAction(move);
    EXPECT_TRUE(log_.contains("already running"));
    log_.clear();
    // The refusal leaves the first registration untouched: one action is listed, and it still
    // covers its full 60 in one second.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frame(1.f);
    EXPECT_EQ(node_->getPosition(), Vec2(60.f, 0.f));
}

TEST_F(ActionManagerTest, NullActionOrTargetIsAnError) {
    manager().addAction(nullptr, node_, false);
    manager().addAction(DelayTime::create(1.f), nullptr, false);
    EXPECT_EQ(log_.problems().size(), 2u);
    log_.clear();
    // A refused call must not leave an empty entry behind, not even for the valid node_ passed
    // with the null action.
    EXPECT_EQ(manager().getNumberOfTargets(), 0u);
}

// --- Tags -------------------------------------------------------------------------

TEST_F(ActionManagerTest, FindsAndRemovesActionsByTag) {
    Action* a = MoveBy::create(1.f, Vec2(10.f, 0.f));
    a->setTag(7);
    Action* b = RotateBy::create(1.f, 90.f);
    b->setTag(8);
    node_->runAction(a);
    node_->runAction(b);
    EXPECT_EQ(node_->getActionByTag(7), a);
    EXPECT_EQ(node_->getActionByTag(8), b);
    // Looking up a tag that is not there is no error: a logged message would fail the test in
    // TearDown, as the log is not cleared here.
    EXPECT_EQ(node_->getActionByTag(9), nullptr);
    EXPECT_EQ(node_->getActionByTag(Action::kInvalidTag), nullptr);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frame(1.f);
    EXPECT_EQ(node_->getPosition(), Vec2());
    EXPECT_FLOAT_EQ(node_->getRotation(), 90.f);
}

TEST_F(ActionManagerTest, StopActionRemovesJustThatOne) {
    Action* a = node_->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    node_->runAction(RotateBy::create(1.f, 90.f));
    node_->stopAction(a);
    // `a` can still be read after the manager dropped it, because no frame has run yet and the
    // pool keeps its reference.
    EXPECT_EQ(a->getTarget(), nullptr);  // stopped
    frame(1.f);
    EXPECT_EQ(node_->getPosition(), Vec2());
    EXPECT_FLOAT_EQ(node_->getRotation(), 90.f);
}

TEST_F(ActionManagerTest, RemoveAllActionsByTag) {
    for (int i = 0; i < 3; ++i) {
        Action* a = DelayTime::create(1.f);
        // The tags come out as 5, 2, 5, so the removal has to take the first and last entries and
        // leave the one between them.
        a->setTag(i == 1 ? 2 : 5);
        node_->runAction(a);
    }
    manager().removeAllActionsByTag(5, node_);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_NE(node_->getActionByTag(2), nullptr);
}

// --- Re-entrant calls from call-backs --------------------------------------------

TEST_F(ActionManagerTest, CallbackStoppingItsOwnTargetStopsTheOtherActionsToo) {
    Action* later = node_->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    (void)later;
    // The place in the list matters: the x move is added before this call-back and the y move
    // after it, so one has stepped when the stop comes and the other has not.
    node_->runAction(CallFunc::create([this] { node_->stopAllActions(); }));
    node_->runAction(MoveBy::create(1.f, Vec2(0.f, 10.f)));
    frame(0.5f);
    // The first move stepped before the call-back, the last one never did.
    EXPECT_NEAR(node_->getPositionX(), 5.f, 1e-4f);
    EXPECT_EQ(node_->getPositionY(), 0.f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    // A second half-second would bring x to 10 if the stopped move were still being stepped.
    frame(0.5f);
    EXPECT_NEAR(node_->getPositionX(), 5.f, 1e-4f);
}

TEST_F(ActionManagerTest, CallbackStoppingAnotherNodeKeepsItFromSteppingInThatFrame) {
    Node* other = Node::create();
    scene_->addChild(other);
    // node_ gets its action first, so this runs before `other` has its turn. The manager must then
    // skip a target whose actions vanished during the walk.
    node_->runAction(CallFunc::create([other] { other->stopAllActions(); }));
    other->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    frame(0.5f);
    EXPECT_EQ(other->getPosition(), Vec2());
    // Both entries are gone by the end of the frame: the CallFunc of node_ has finished and
    // `other` was emptied.
    EXPECT_EQ(manager().getNumberOfTargets(), 0u);
}

TEST_F(ActionManagerTest, CallbackRemovingItsOwnTargetFromTheTreeIsSafe) {
    bool destroyed = false;
    Node* child = TrackedNode::create(&destroyed);
    scene_->addChild(child);
    int after = 0;
    // The delay ends exactly with the 0.1 s frame, so the call-back runs in it. Removing the child
    // stops the sequence that is executing, hence the following CallFunc must not run and `after`
    // stays 0. The manager has to keep target and action alive until this step returns.
    child->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([child] {
        child->removeFromParentAndCleanup(true);  // the scene held the last reference
    }), CallFunc::create([&] { ++after; })));
    child->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    frame(0.1f);
    EXPECT_TRUE(destroyed);  // freed once its step was over
    EXPECT_EQ(after, 0);
    frames(3, 0.1f);
}

TEST_F(ActionManagerTest, CallbackRemovingAnotherNodeWithItsActionsIsSafe) {
    bool destroyed = false;
    Node* victim = TrackedNode::create(&destroyed);
    scene_->addChild(victim);
    // The victim is registered before node_, so it has already stepped when the call-back removes
    // it, and the list shrinks behind the current position.
    victim->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    node_->runAction(CallFunc::create([victim] { victim->removeFromParent(); }));
    frame(0.1f);
    EXPECT_TRUE(destroyed);
    frames(3, 0.1f);
}

TEST_F(ActionManagerTest, ActionRunFromACallbackStartsSteppingInTheNextFrame) {
    node_->runAction(CallFunc::create([this] { node_->runAction(MoveBy::create(0.5f, Vec2(10.f, 0.f))); }));
    frame(0.25f);
    // The CallFunc has finished and the new move is listed but has had no time yet; the next two
    // frames take it to 5 and then 10.
    EXPECT_EQ(node_->getPosition(), Vec2());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frame(0.25f);
    EXPECT_NEAR(node_->getPositionX(), 5.f, 1e-4f);
    frame(0.25f);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 0.f));
}

TEST_F(ActionManagerTest, ActionRunFromACallbackOnANodeStillToBeSteppedWaitsTooForTheNextFrame) {
    Node* later = Node::create();
    scene_->addChild(later);
    node_->runAction(CallFunc::create([later] { later->runAction(MoveBy::create(0.5f, Vec2(10.f, 0.f))); }));
    // The long delay gives `later` an entry in this frame's walk before the call-back adds the
    // move, so the new action is not held back merely by its target being new.
    later->runAction(DelayTime::create(10.f));  // `later` is stepped after node_ in each frame
    frame(0.25f);
    EXPECT_EQ(later->getPosition(), Vec2());
    frame(0.25f);
    EXPECT_NEAR(later->getPositionX(), 5.f, 1e-4f);
}

TEST_F(ActionManagerTest, NodeWhoseActionsWereStoppedInTheFrameTakesNewOnesFromTheNextFrame) {
    Node* later = Node::create();
    scene_->addChild(later);
    later->runAction(DelayTime::create(10.f));
    // Here the target's list is emptied and refilled before its turn comes. The entry must survive
    // with the new move, and that move must not get this frame's 0.25 s.
    node_->runAction(CallFunc::create([later] {
        later->stopAllActions();
        later->runAction(MoveBy::create(0.5f, Vec2(10.f, 0.f)));
    }));
    frame(0.25f);
    EXPECT_EQ(later->getPosition(), Vec2());
    EXPECT_EQ(later->getNumberOfRunningActions(), 1u);
    frame(0.25f);
    EXPECT_NEAR(later->getPositionX(), 5.f, 1e-4f);
}

TEST_F(ActionManagerTest, CallbackStoppingAllAndRunningANewActionOnItsTarget) {
    int calls = 0;
    node_->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this, &calls] {
        ++calls;
        // This stops the sequence whose call-back is still executing. It must not come back in a
        // later frame, which `calls` would show, and the move added next must not be lost with it.
        node_->stopAllActions();
        node_->runAction(MoveTo::create(0.1f, Vec2(3.f, 4.f)));
    })));
    frames(20, 1.f / 60.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node_->getPosition(), Vec2(3.f, 4.f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, CallbackRemovingEverythingIsSafe) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 4; ++i) {
        Node* n = Node::create();
        scene_->addChild(n);
        n->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(1.f, 0.f))));
        nodes.push_back(n);
    }
    // Runs on the second of four targets: nodes[0] has stepped, nodes[2] and nodes[3] are still to
    // come. Removing the children takes node_ out as well, so afterwards the test reads only
    // counts and no node.
    nodes[1]->runAction(CallFunc::create([this] {
        manager().removeAllActions();
        scene_->removeAllChildren();
    }));
    frame(0.1f);
    EXPECT_EQ(manager().getNumberOfTargets(), 0u);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    frames(3, 0.1f);
}

TEST_F(ActionManagerTest, ReleasingTheLastReferenceOfAClosureFreesItsNode) {
    // A call-back holding the only reference to another node: when the action
    // ends and is released, the node goes, and its own destructor reaches the
    // manager while it is finishing the frame.
    bool destroyed = false;
    Node* held = TrackedNode::create(&destroyed);
    held->runAction(DelayTime::create(10.f));  // the manager retains it, paused
    RefPtr<Node> ref(held);
    // The closure holds its own copy of the reference. Stopping the actions makes the manager let
    // go of the node, which is outside the scene and paused, so its delay would otherwise keep it
    // alive.
    node_->runAction(CallFunc::create([ref]() mutable { ref->stopAllActions(); }));
    // From here the closure's copy is the test's only counted hold on the node, so releasing the
    // CallFunc can destroy it.
    ref.reset();
    frame(0.1f);
    AutoreleasePool::drainCurrent();
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, DirectorResetReleasesRunningActionsAndTargets) {
    bool destroyed = false;
    Node* orphan = TrackedNode::create(&destroyed);
    orphan->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    AutoreleasePool::drainCurrent();
    EXPECT_FALSE(destroyed);
    // TearDown resets the Director once more, so a reset must also work when there is nothing left
    // to release.
    Director::getInstance().reset();
    EXPECT_TRUE(destroyed);
}

// --- A manager of its own (the Director's is not involved) ------------------------

TEST(StandaloneActionManager, StepsActionsAndDropsFinishedOnes) {
    // This test does not use the fixture, so it captures the log itself and checks it at the end.
    LogCapture log;
    Director::getInstance().reset();
    ActionManager own;
    Node* n = Node::create();
    // The false argument adds the action unpaused: it steps although the node is in no scene.
    own.addAction(MoveBy::create(0.5f, Vec2(10.f, 0.f)), n, false);
    own.addAction(RepeatForever::create(RotateBy::create(1.f, 360.f)), n, false);
    EXPECT_EQ(own.getNumberOfRunningActionsInTarget(n), 2u);
    own.update(0.25f);
    // The two updates add up to 0.5 s, so the move ends in the second one and is dropped within
    // that same call, leaving the endless rotation.
    own.update(0.25f);
    EXPECT_EQ(n->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(own.getNumberOfRunningActionsInTarget(n), 1u);
    own.removeAllActions();
    EXPECT_EQ(own.getNumberOfTargets(), 0u);
    // Drained before the log is checked, so that messages from releasing the node and the actions
    // are caught too.
    AutoreleasePool::drainCurrent();
    EXPECT_TRUE(log.problems().empty());
}

}  // namespace
}  // namespace engine::testing
