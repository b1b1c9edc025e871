// The dispatcher with nodes: scene-graph order, the node life cycle (running,
// visible, removed, destroyed) and nodes removed from inside their callbacks.
// Nodes reach the Director's dispatcher, so these tests use that one.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

using namespace engine;
using Calls = std::vector<std::string>;

namespace {

// A node that records its name when drawn, so a test can compare the touch
// order with the order Node::visit really draws in.
class DrawSpyNode : public Node {
public:
    // The node comes back autoreleased, so the caller owns nothing. It must get a parent or a
    // RefPtr before the pool drains.
    static DrawSpyNode* create(Calls* drawn) {
        auto* n = new DrawSpyNode(drawn);
        n->init();
        n->autorelease();
        return n;
    }
    void draw(Renderer&, const AffineTransform&) override { drawn_->push_back(getName()); }

private:
    explicit DrawSpyNode(Calls* drawn) : drawn_(drawn) {}
    Calls* drawn_;
};

// Fixture with a root node that is entered by hand. Listener callbacks append to calls and drawing
// appends to drawn, so touch order and drawing order can be compared as lists of names. The
// pointers in nodes own nothing and are good only while something else keeps the node alive.
class SceneGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The RefPtr takes its own reference here, so root outlives the pool drains that some
        // tests do halfway.
        root = DrawSpyNode::create(&drawn);
        root->setName("root");
        root->onEnter();  // stands for the running scene
    }
    // The root leaves the way a scene would, exit first and cleanup second, while it is still
    // alive. The Director is shared by the tests, so it is reset once the nodes are gone. The log
    // check comes last to catch problems raised by the teardown itself.
    void TearDown() override {
        root->onExit();
        root->cleanup();
        root.reset();
        AutoreleasePool::drainCurrent();
        Director::getInstance().reset();
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.problems().empty()) << log.problems().front();
    }

    EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    Node* add(Node* parent, const std::string& name, int z = 0) {
        Node* n = DrawSpyNode::create(&drawn);
        n->setName(name);
        parent->addChild(n, z);
        // A second node with the same name would replace this entry, so names must be unique
        // within a test.
        nodes[name] = n;
        return n;
    }

    // A scene-graph touch listener on `node` recording "<name>:<phase>".
    EventListenerTouchOneByOne* listen(Node* node, bool claim = false, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        // The name is copied into the callbacks, so they do not touch the node, which some tests
        // free.
        const std::string name = node->getName();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
        // The listener is registered at once with its callbacks set. Tests may still swap a
        // callback on the returned pointer, because the dispatcher calls what the listener holds
        // at dispatch time.
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // With listeners that do not claim, which is the default of listen, a tap records just the
    // began; the ended is for claimers.
    void tap() {
        dispatcher().dispatchTouchBegan(0, {5.f, 5.f});
        dispatcher().dispatchTouchEnded(0, {5.f, 5.f});
    }

    // The order the tree is drawn in, front-most first.
    Calls frontToBack() {
        // Each visit appends to drawn, so names from an earlier visit must go first.
        drawn.clear();
        NullRenderer renderer;
        root->visit(renderer);
        // Drawing runs back to front while touches are offered front first, hence the reversal.
        return Calls(drawn.rbegin(), drawn.rend());
    }

    static Calls began(const Calls& names) {
        Calls out;
        for (auto& n : names) out.push_back(n + ":began");
        return out;
    }

    // The test's own pool, so autoreleased objects never reach the process-wide one.
    AutoreleasePool pool;
    LogCapture log;
    RefPtr<Node> root;
    std::map<std::string, Node*> nodes;
    Calls calls;
    Calls drawn;
};

// --- Order ------------------------------------------------------------------------

TEST_F(SceneGraphTest, FrontMostNodeFirstWithNestedAndNegativeZOrders) {
    // root: a(-1){a1(1)}, b(0){bNeg(-5), bPos(3)}, c(0, after b), d(2){dNeg(-1)}
    Node* a = add(root.get(), "a", -1);
    add(a, "a1", 1);
    Node* b = add(root.get(), "b", 0);
    add(b, "bNeg", -5);
    add(b, "bPos", 3);
    add(root.get(), "c", 0);
    Node* d = add(root.get(), "d", 2);
    add(d, "dNeg", -1);
    // Registered in a scrambled order, so registration order cannot pass for
    // drawing order.
    for (const char* name : {"bNeg", "a", "d", "root", "c", "a1", "dNeg", "bPos", "b"})
        listen(name == std::string("root") ? root.get() : nodes[name]);

    // A node draws its negative children, then itself, then the others by rising z. Drawing
    // therefore goes a, a1, root, bNeg, b, bPos, c, dNeg, d, and this is that list reversed. c
    // beats b at equal z because it was added later.
    const Calls expected = {"d", "dNeg", "c", "bPos", "b", "bNeg", "root", "a1", "a"};
    ASSERT_EQ(frontToBack(), expected);  // the hand-made expectation is how it draws
    tap();
    EXPECT_EQ(calls, began(expected));
}

TEST_F(SceneGraphTest, OrderFollowsZOrderChangesAndLaterArrivals) {
    Node* x = add(root.get(), "x", 0);
    Node* y = add(root.get(), "y", 0);
    listen(x);
    listen(y);
    tap();
    EXPECT_EQ(calls, began({"y", "x"}));

    calls.clear();
    // The previous tap has already put the listeners in order, so a z change must make the
    // dispatcher order them afresh.
    x->setLocalZOrder(1);
    tap();
    EXPECT_EQ(calls, began({"x", "y"}));

    calls.clear();
    y->setLocalZOrder(1);  // same z again: the last one given it goes in front
    Node* inner = add(x, "inner", -1);
    listen(inner);
    tap();
    // inner has z -1 under x, so it is drawn just before x and is offered the touch just after it.
    EXPECT_EQ(calls, began({"y", "x", "inner"}));
    Calls drawOrder = frontToBack();
    drawOrder.pop_back();  // the root, drawn first, has no listener
    EXPECT_EQ(calls, began(drawOrder));
}

TEST_F(SceneGraphTest, FixedNegativeBeforeSceneGraphAndPositiveAfter) {
    Node* n = add(root.get(), "node");
    listen(n);
    // The priorities are scrambled so that registration order cannot pass for priority order. 0 is
    // left out because fixed listeners may not use it.
    for (int priority : {2, -2, 1, -1}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, priority](Touch*, Event*) {
            calls.push_back("fixed" + std::to_string(priority));
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(l, priority);
    }
    tap();
    EXPECT_EQ(calls, (Calls{"fixed-2", "fixed-1", "node:began", "fixed1", "fixed2"}));
}

TEST_F(SceneGraphTest, ListenersOnOneNodeGoInRegistrationOrder) {
    Node* n = add(root.get(), "n");
    auto* first = listen(n);
    auto* second = listen(n);
    first->onTouchBegan = [this](Touch*, Event*) { calls.push_back("first"); return false; };
    second->onTouchBegan = [this](Touch*, Event*) { calls.push_back("second"); return false; };
    tap();
    EXPECT_EQ(calls, (Calls{"first", "second"}));
}

TEST_F(SceneGraphTest, SwallowingFrontNodeHidesTheTouchFromNodesBehind) {
    Node* back = add(root.get(), "back", 0);
    Node* front = add(root.get(), "front", 1);
    listen(back, true);
    // Swallowing needs a claim as well, so front does both. back would claim too, so its silence
    // shows that it was not even asked.
    listen(front, true, true);
    dispatcher().dispatchTouchBegan(0, {});
    dispatcher().dispatchTouchMoved(0, {1.f, 0.f});
    dispatcher().dispatchTouchEnded(0, {});
    EXPECT_EQ(calls, (Calls{"front:began", "front:moved", "front:ended"}));
}

TEST_F(SceneGraphTest, CurrentTargetIsTheListenersNodeAndNullForFixed) {
    Node* n = add(root.get(), "n");
    std::vector<Node*> targets;
    auto* graph = EventListenerTouchOneByOne::create();
    graph->onTouchBegan = [&targets](Touch*, Event* e) {
        targets.push_back(e->getCurrentTarget());
        return true;
    };
    graph->onTouchEnded = [&targets](Touch*, Event* e) { targets.push_back(e->getCurrentTarget()); };
    dispatcher().addEventListenerWithSceneGraphPriority(graph, n);
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = [&targets](Touch*, Event* e) {
        targets.push_back(e->getCurrentTarget());
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(fixed, 1);
    EXPECT_EQ(graph->getAssociatedNode(), n);
    tap();
    // The began reaches graph with n, then fixed with null. Only graph claimed, so the ended adds
    // n once more.
    EXPECT_EQ(targets, (std::vector<Node*>{n, nullptr, n}));
}

// --- Running and visible ----------------------------------------------------------------

TEST_F(SceneGraphTest, InvisibleNodesAndChildrenOfInvisibleNodesGetNoTouch) {
    Node* hidden = add(root.get(), "hidden");
    Node* child = add(hidden, "child");
    // With z -1 this node lies behind the hidden ones, so its call shows that the dispatch goes on
    // past them.
    Node* shown = add(root.get(), "shown", -1);
    listen(hidden);
    listen(child);
    listen(shown);
    // Only the parent's flag changes. The child must miss the touch through its ancestor, as its
    // own flag still says visible.
    hidden->setVisible(false);
    tap();
    EXPECT_EQ(calls, began({"shown"}));

    calls.clear();
    hidden->setVisible(true);
    tap();
    EXPECT_EQ(calls, began({"child", "hidden", "shown"}));
}

TEST_F(SceneGraphTest, ClaimerHiddenDuringTheTouchStillFinishesIt) {
    Node* button = add(root.get(), "button");
    listen(button, true);
    dispatcher().dispatchTouchBegan(0, {});
    // Visibility decides who is offered a began. A claimer keeps its touch afterwards, so a button
    // hidden while pressed can still finish the press.
    button->setVisible(false);
    dispatcher().dispatchTouchEnded(0, {});
    EXPECT_EQ(calls, (Calls{"button:began", "button:ended"}));
}

TEST_F(SceneGraphTest, NodesThatAreNotRunningGetNothing) {
    // The RefPtr keeps the node alive while it is taken out of the tree and put back below.
    RefPtr<Node> detached = Node::create();
    detached->setName("detached");
    auto* l = listen(detached.get());
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { calls.push_back("key"); };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, detached.get());
    dispatcher().addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("ev", [this](EventCustom*) { calls.push_back("custom"); }),
        detached.get());
    // Registering on a node that is not running is allowed; the listener simply starts out paused.
    EXPECT_TRUE(l->isPaused());
    tap();
    dispatcher().dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    dispatcher().dispatchCustomEvent("ev");
    EXPECT_TRUE(calls.empty());

    root->addChild(detached.get());  // enters: resumed
    tap();
    dispatcher().dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    dispatcher().dispatchCustomEvent("ev");
    EXPECT_EQ(calls, (Calls{"detached:began", "key", "custom"}));

    calls.clear();
    // Passing false skips the cleanup, so the listeners stay registered and adding the node again
    // is enough to wake them.
    detached->removeFromParentAndCleanup(false);  // exits: paused, still registered
    EXPECT_TRUE(l->isRegistered());
    tap();
    EXPECT_TRUE(calls.empty());

    root->addChild(detached.get());
    tap();
    EXPECT_EQ(calls, began({"detached"}));

    calls.clear();
    // Without an argument the removal cleans up, so adding the node again brings nothing back. l
    // and keys can still be queried because the undrained pool holds a reference to each.
    detached->removeFromParent();  // cleanup: removed
    EXPECT_FALSE(l->isRegistered());
    EXPECT_FALSE(keys->isRegistered());
    root->addChild(detached.get());
    tap();
    EXPECT_TRUE(calls.empty());
}

TEST_F(SceneGraphTest, PausedNodeGetsNothingUntilResumed) {
    Node* n = add(root.get(), "n");
    listen(n);
    // The node stays in the tree and visible, so the pause alone has to silence its listeners.
    n->pause();
    tap();
    EXPECT_TRUE(calls.empty());
    n->resume();
    tap();
    EXPECT_EQ(calls, began({"n"}));
}

TEST_F(SceneGraphTest, RecursiveTargetCallsReachDescendantsOnly) {
    Node* panel = add(root.get(), "panel");
    Node* button = add(panel, "button");
    Node* label = add(button, "label");
    Node* other = add(root.get(), "other", -1);
    auto* lPanel = listen(panel);
    auto* lButton = listen(button);
    auto* lLabel = listen(label);
    auto* lOther = listen(other);

    // The flag true extends the call to the whole subtree. other is a sibling of panel and must
    // stay untouched.
    dispatcher().pauseEventListenersForTarget(panel, true);
    EXPECT_TRUE(lPanel->isPaused() && lButton->isPaused() && lLabel->isPaused());
    EXPECT_FALSE(lOther->isPaused());
    dispatcher().resumeEventListenersForTarget(panel, true);
    tap();
    EXPECT_EQ(calls, began({"label", "button", "panel", "other"}));

    // With false only button's own listener goes; label, its child, keeps its listener.
    dispatcher().removeEventListenersForTarget(button, false);
    EXPECT_FALSE(lButton->isRegistered());
    EXPECT_TRUE(lLabel->isRegistered());
    // The walk must pass through button, which has no listener left, to reach label below it.
    dispatcher().removeEventListenersForTarget(panel, true);
    EXPECT_FALSE(lPanel->isRegistered() || lLabel->isRegistered());
    EXPECT_TRUE(lOther->isRegistered());
}

TEST_F(SceneGraphTest, NodeFreedWithoutCleanupTakesItsListenersAlong) {
    Node* raw = Node::create();
    auto* l = listen(raw);
    // Keeps the listener alive past its node, so its state can be read after the node is gone.
    RefPtr<EventListenerTouchOneByOne> keep = l;
    AutoreleasePool::drainCurrent();  // frees the never-added node
    EXPECT_FALSE(keep->isRegistered());
    // The link to the node must be cleared, or it would point at freed memory.
    EXPECT_EQ(keep->getAssociatedNode(), nullptr);
    tap();
    EXPECT_TRUE(calls.empty());
}

// --- Removing nodes from inside callbacks -------------------------------------------------

TEST_F(SceneGraphTest, NodeRemovedWithCleanupInItsOwnCallbackIsSafe) {
    Node* behind = add(root.get(), "behind", 0);
    Node* self = add(root.get(), "self", 1);
    listen(behind, true);
    auto* l = listen(self, true);
    l->onTouchBegan = [this, self](Touch* t, Event* e) {
        calls.push_back("self:began");
        EXPECT_EQ(e->getCurrentTarget(), self);
        self->removeFromParent();  // the parent held the only reference
        // Still alive until the callback returns; the touch too.
        EXPECT_EQ(self->getParent(), nullptr);
        EXPECT_EQ(t->getId(), 0);
        // The claim comes from a listener that is already removed, so it must not count: the touch
        // goes on to behind, which gets all later phases.
        return true;
    };
    // Gives up the pool's references, leaving the tree as the node's only owner. Without this the
    // node would survive its removal anyway and the test would prove nothing.
    AutoreleasePool::drainCurrent();
    dispatcher().dispatchTouchBegan(0, {});
    dispatcher().dispatchTouchMoved(0, {1.f, 1.f});
    dispatcher().dispatchTouchEnded(0, {});
    EXPECT_EQ(calls, (Calls{"self:began", "behind:began", "behind:moved", "behind:ended"}));
}

TEST_F(SceneGraphTest, ParentRemovedFromAChildsEndedCallbackIsSafe) {
    Node* window = add(root.get(), "window");
    Node* close = add(window, "close");
    Node* underneath = add(window, "underneath", -1);
    auto* l = listen(close, true);
    listen(underneath, true);
    l->onTouchEnded = [this, window](Touch*, Event*) {
        calls.push_back("close:ended");
        window->removeFromParent();  // takes both listeners with it
    };
    // As above, the pool must let go so that removing window really frees the subtree in the
    // middle of the dispatch.
    AutoreleasePool::drainCurrent();
    dispatcher().dispatchTouchBegan(0, {});
    dispatcher().dispatchTouchEnded(0, {});
    tap();
    // Both nodes claimed, but close is in front and its ended takes window away, so underneath
    // gets no ended. The extra tap adds nothing either.
    EXPECT_EQ(calls, (Calls{"close:began", "underneath:began", "close:ended"}));
}

TEST_F(SceneGraphTest, NodeHiddenByAnEarlierListenerMissesTheBegan) {
    Node* back = add(root.get(), "back", 0);
    Node* front = add(root.get(), "front", 1);
    auto* l = listen(front);
    listen(back);
    // back is visible when the dispatch starts. Its visibility has to be read when its turn comes,
    // not once up front.
    l->onTouchBegan = [this, back](Touch*, Event*) {
        calls.push_back("front:began");
        back->setVisible(false);
        return false;
    };
    tap();
    EXPECT_EQ(calls, (Calls{"front:began"}));
}

}  // namespace
