/*
 * Pins down the behaviour of Node: child order and ownership, transforms, colour and opacity
 * inheritance, life-cycle callbacks and drawing. The suites share one SceneFixture under several
 * alias names, which supplies the director, the renderer and the check for reported problems.
 * Tests of order build trees of SpyNode, whose overrides append "name:event" to a common journal
 * that is then compared with an expected list. Nodes come from create() autoreleased, so a test
 * that watches destruction first holds its root and drains the pool, leaving the parents as the
 * only owners of the children. Many tests call onEnter and onExit on a root by hand in place of a
 * running scene.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/action/MoveBy.h"
#include "engine/app/Scheduler.h"
#include "engine/scene/Scene.h"

namespace {

using engine::AffineTransform;
using engine::Color3B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using scenetest::SceneFixture;

// Records its life-cycle calls into a shared journal, and can run a hook
// from inside any of them.
class SpyNode : public Node {
public:
    // The returned node belongs to the autorelease pool, so a caller that drains the pool must
    // have added or retained it first. The journal may be null, in which case nothing is noted;
    // otherwise it has to outlive the callbacks.
    static SpyNode* create(const std::string& name, std::vector<std::string>* journal) {
        auto* n = new SpyNode();
        n->init();
        n->setName(name);
        n->journal_ = journal;
        n->autorelease();
        return n;
    }
    // The base runs first and enters the children, so a child's entry comes before its parent's in
    // the journal. The hook runs last, when the node already counts as running.
    void onEnter() override {
        Node::onEnter();
        note("enter");
        if (onEnterHook) onEnterHook();
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        note("finish");
    }
    // The note and the hook come before the base call, so a parent's exit is noted ahead of its
    // children's and the hook can change the tree while the exit is still under way. cleanup()
    // keeps the same parent-first order.
    void onExit() override {
        note("exit");
        if (onExitHook) onExitHook();
        Node::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }
    void draw(engine::Renderer&, const AffineTransform&) override {
        note("draw");
        if (onDrawHook) onDrawHook();
    }
    ~SpyNode() override {
        // Written from the destructor, so the flag has to outlive the node. The tests that set it
        // see the node destroyed before they return.
        if (destroyed) *destroyed = true;
    }

    std::function<void()> onEnterHook, onExitHook, onDrawHook;
    bool* destroyed = nullptr;

private:
    void note(const std::string& what) {
        if (journal_) journal_->push_back(getName() + ":" + what);
    }
    std::vector<std::string>* journal_ = nullptr;
};

std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (const Node* n : nodes) out.push_back(n->getName());
    return out;
}

Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

// Rotations go through floating-point arithmetic and seldom land on exact values, so points are
// compared within a tolerance.
void expectNear(const Vec2& actual, const Vec2& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// --- Children ----------------------------------------------------------------------

using NodeChildren = SceneFixture;

TEST_F(NodeChildren, OrderedByZThenArrival) {
    Node* root = Node::create();
    root->addChild(named("a"), 1);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), 0);
    root->addChild(named("e"), -1);
    // The z-order sorts first and arrival breaks ties: b and e share -1, d has 0, and a and c
    // share 1, each pair in the order it was added.
    EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
    EXPECT_EQ(root->getChildrenCount(), 5u);
}

TEST_F(NodeChildren, SetLocalZOrderResortsStablyAndGoesLastAmongEquals) {
    Node* root = Node::create();
    Node* a = named("a");
    Node* b = named("b");
    Node* c = named("c");
    root->addChild(a, 0);
    root->addChild(b, 0);
    root->addChild(c, 1);
    a->setLocalZOrder(1);  // joins c's z-order after it
    EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_GT(a->getOrderOfArrival(), c->getOrderOfArrival());
    // If this call handed out a new arrival number, c would move behind a and the order would
    // become b, a, c.
    c->setLocalZOrder(1);  // the same z again changes nothing
    EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"b", "c", "a"}));
    b->setLocalZOrder(5);
    EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(b->getLocalZOrder(), 5);
}

TEST_F(NodeChildren, LookupByNameAndTagFindsFirstInDrawingOrder) {
    Node* root = Node::create();
    Node* late = named("x");
    Node* early = named("x");
    // This node arrives first but has the higher z, so a lookup in order of arrival would return
    // it. The expected match is the sibling with z 1, which is drawn earlier.
    root->addChild(late, 2, 7);
    root->addChild(early, 1, 7);
    EXPECT_EQ(root->getChildByName("x"), early);
    EXPECT_EQ(root->getChildByTag(7), early);
    EXPECT_EQ(root->getChildByName("nope"), nullptr);
    EXPECT_EQ(root->getChildByTag(99), nullptr);
    Node* byName = Node::create();
    root->addChild(byName, 0, std::string("named"));
    EXPECT_EQ(root->getChildByName("named"), byName);
    EXPECT_EQ(byName->getParent(), root);
}

TEST_F(NodeChildren, ParentRetainsChildrenAndReleasesOnRemoval) {
    // The reference held here keeps the root alive through the drain below, which would otherwise
    // free it together with its child.
    engine::RefPtr<Node> root(Node::create());
    bool destroyed = false;
    SpyNode* child = SpyNode::create("c", nullptr);
    child->destroyed = &destroyed;
    root->addChild(child);
    engine::AutoreleasePool::drainCurrent();
    EXPECT_FALSE(destroyed);
    // The pool's reference is gone and the parent's is the one left, so the removal on the next
    // line destroys the child at once. After that the pointer must not be used.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->removeFromParent();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeChildren, RemoveAllChildrenClearsParents) {
    Node* root = Node::create();
    Node* a = named("a");
    Node* b = named("b");
    root->addChild(a);
    root->addChild(b);
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(NodeChildren, RemoveByNameTagAndForeignChildIgnored) {
    Node* root = Node::create();
    Node* other = Node::create();
    Node* a = named("a");
    Node* b = named("b");
    b->setTag(3);
    root->addChild(a);
    root->addChild(b);
    other->removeChild(a);  // not its child: nothing happens
    EXPECT_EQ(a->getParent(), root);
    root->removeChildByName("a");
    root->removeChildByTag(3);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeChildren, RefusesNullSecondParentAndCycles) {
    Node* root = Node::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    root->addChild(child);
    child->addChild(grandChild);

    root->addChild(nullptr);
    expectProblem("null child");
    Node* other = Node::create();
    other->addChild(child);
    expectProblem("already has a parent");
    EXPECT_EQ(child->getParent(), root);
    // The root has no parent, so the second-parent check cannot catch this call. It takes a walk
    // up from grandChild through child to find root among the ancestors.
    grandChild->addChild(root);
    expectProblem("cycle");
    EXPECT_EQ(root->getParent(), nullptr);
    Node* lone = Node::create();
    // A node added to itself is the shortest cycle, and it too must leave the child list empty.
    lone->addChild(lone);
    expectProblem("cycle");
    EXPECT_EQ(lone->getChildrenCount(), 0u);
}

TEST_F(NodeChildren, IdentityFields) {
    Node* n = Node::create();
    int data = 0;
    n->setName("n");
    n->setTag(12);
    n->setUserData(&data);
    EXPECT_EQ(n->getName(), "n");
    EXPECT_EQ(n->getTag(), 12);
    EXPECT_EQ(n->getUserData(), &data);
    EXPECT_EQ(Node::create()->getTag(), Node::kInvalidTag);
}

TEST_F(NodeChildren, DescriptionIsTheClassOwnNameAndTheNodeName) {
    Node* named = Node::create();
    named->setName("panel");
    EXPECT_EQ(named->getDescription(), "Node 'panel'");
    // No name was set on this scene, so the description is the class name alone, without a quoted
    // part.
    EXPECT_EQ(engine::Scene::create()->getDescription(), "Scene");
    std::vector<std::string> journal;
    // A class of this file, in no namespace of the engine's.
    EXPECT_EQ(SpyNode::create("spy", &journal)->getDescription(), "SpyNode 'spy'");
}

// --- Transforms ----------------------------------------------------------------------

using NodeTransform = SceneFixture;

struct LocalCase {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local;     // a point in node space
    Vec2 inParent;  // where it lands in the parent
};

TEST_F(NodeTransform, NodeToParentTable) {
    // Each expected point is position + rotation(scale × (local - anchor × size)). For "scale
    // about the anchor" the anchor lies at (10, 5), so (20, 10) becomes (10, 5), scaled to (20,
    // 15) and moved to (120, 65). Rotation is in degrees, clockwise with y pointing up.
    const LocalCase cases[] = {
        {"identity", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, {3, 4}, {3, 4}},
        {"translation", {100, 50}, {0, 0}, {10, 10}, 1, 1, 0, {3, 4}, {103, 54}},
        {"centre anchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, {0, 0}, {90, 45}},
        {"anchor is the position", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, {10, 5}, {100, 50}},
        {"scale about the anchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 2, 3, 0, {20, 10}, {120, 65}},
        {"clockwise 90 turns +x to -y", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {0, -1}},
        {"clockwise 90 turns +y to +x", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {0, 1}, {1, 0}},
        {"rotation about the anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 180, {20, 20}, {40, 40}},
        {"negative scale mirrors", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {2, 3}, {-2, 3}},
    };
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        expectNear(n->getNodeToParentTransform().apply(c.local), c.inParent);
        // The inverse has to lead back to the local point. This works for all the rows because
        // none has a zero scale, which could not be inverted.
        expectNear(n->getParentToNodeTransform().apply(c.inParent), c.local);
    }
}

TEST_F(NodeTransform, SettersInvalidateTheCachedTransform) {
    Node* n = Node::create();
    n->setContentSize(Size(10, 10));
    // Reading the transform before the first change fills the cache, and each later read fills it
    // again. A setter that failed to mark it stale would therefore return the previous result.
    expectNear(n->getNodeToParentTransform().apply(Vec2()), Vec2());
    n->setPosition(5, 6);
    expectNear(n->getNodeToParentTransform().apply(Vec2()), Vec2(5, 6));
    n->setAnchorPoint(Vec2(1, 1));
    // The origin now lies a full size away from the anchor: (5, 6) - (10, 10) = (-5, -4). The
    // smaller size below gives (5, 6) - (2, 2) = (3, 4).
    expectNear(n->getNodeToParentTransform().apply(Vec2()), Vec2(-5, -4));
    n->setContentSize(Size(2, 2));
    expectNear(n->getNodeToParentTransform().apply(Vec2()), Vec2(3, 4));
    n->setScaleX(2);
    expectNear(n->getNodeToParentTransform().apply(Vec2()), Vec2(1, 4));
    n->setScaleY(3);
    expectNear(n->getNodeToParentTransform().apply(Vec2()), Vec2(1, 0));
    n->setRotation(180);
    // Before the turn the origin sits at (-4, -6) from the anchor, after scaling by 2 and 3. Half
    // a turn flips that to (4, 6), and adding the position (5, 6) gives (9, 12).
    expectNear(n->getNodeToParentTransform().apply(Vec2()), Vec2(9, 12));
    n->setPositionX(0);
    n->setPositionY(0);
    EXPECT_EQ(n->getPositionX(), 0.f);
    EXPECT_EQ(n->getPositionY(), 0.f);
}

TEST_F(NodeTransform, WorldConversionsThroughNestedParents) {
    Node* root = Node::create();
    root->setPosition(100, 200);
    root->setScale(2);
    Node* mid = Node::create();
    mid->setPosition(10, 0);
    mid->setRotation(90);
    Node* leaf = Node::create();
    leaf->setContentSize(Size(20, 10));
    leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
    leaf->setPosition(5, 0);
    root->addChild(mid);
    mid->addChild(leaf);

    // leaf's anchor sits at (5,0) in mid; mid turns it to (0,-5); +(10,0); ×2; +(100,200).
    expectNear(leaf->convertToWorldSpaceAR(Vec2()), Vec2(120, 190));
    // The AR variants measure from the anchor point, the plain ones from the lower left corner.
    // The anchor of this 20 × 10 node is at (10, 5), so both calls name the same world point.
    expectNear(leaf->convertToWorldSpace(Vec2(10, 5)), Vec2(120, 190));
    expectNear(leaf->convertToNodeSpace(Vec2(120, 190)), Vec2(10, 5));
    expectNear(leaf->convertToNodeSpaceAR(Vec2(120, 190)), Vec2());
    for (const Vec2& p : {Vec2(0, 0), Vec2(3, -7), Vec2(20, 10)}) {
        expectNear(leaf->convertToNodeSpace(leaf->convertToWorldSpace(p)), p);
    }
    const AffineTransform w = leaf->getNodeToWorldTransform();
    const AffineTransform inv = leaf->getWorldToNodeTransform();
    expectNear(inv.apply(w.apply(Vec2(7, 8))), Vec2(7, 8));
}

TEST_F(NodeTransform, BoundingBoxIsInParentSpace) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 40));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(200, 100);
    // The anchor is the centre, so the box reaches half a size to each side of the position: 200 -
    // 50 = 150 and 100 - 20 = 80. At half scale the left edge moves to 200 - 25 = 175.
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 150, 1e-3);
    EXPECT_NEAR(box.getMinY(), 80, 1e-3);
    EXPECT_NEAR(box.size.width, 100, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);

    n->setScale(0.5f);
    box = n->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 175, 1e-3);
    EXPECT_NEAR(box.size.width, 50, 1e-3);

    n->setScale(1);
    n->setRotation(90);  // a turned box: the hull swaps width and height
    box = n->getBoundingBox();
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
    EXPECT_NEAR(box.getMidX(), 200, 1e-3);
    EXPECT_NEAR(box.getMidY(), 100, 1e-3);
}

TEST_F(NodeTransform, HitTestWithNodeSpaceAndContentRect) {
    Node* root = Node::create();
    root->setPosition(300, 300);
    root->setScale(2);
    Node* button = Node::create();
    button->setContentSize(Size(50, 20));
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    root->addChild(button);
    auto hit = [&](Vec2 world) {
        // The point is brought into the button's own space and the rectangle left as it is, so the
        // parent's position and scale are taken into account without transforming the box.
        const Vec2 local = button->convertToNodeSpace(world);
        return Rect(Vec2(), button->getContentSize()).containsPoint(local);
    };
    // The button spans (250..350, 280..320) on screen.
    EXPECT_TRUE(hit(Vec2(300, 300)));
    EXPECT_TRUE(hit(Vec2(251, 281)));
    EXPECT_TRUE(hit(Vec2(350, 320)));  // edges hit
    EXPECT_FALSE(hit(Vec2(249, 300)));
    EXPECT_FALSE(hit(Vec2(300, 321)));
    // The same test in the parent's space with the bounding box.
    EXPECT_TRUE(button->getBoundingBox().containsPoint(root->convertToNodeSpace(Vec2(340, 310))));
    EXPECT_FALSE(button->getBoundingBox().containsPoint(root->convertToNodeSpace(Vec2(360, 310))));
}

// --- Colour and opacity ------------------------------------------------------------------

using NodeColour = SceneFixture;

TEST_F(NodeColour, OpacityCascadesOnlyThroughCascadingParents) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    mid->setOpacity(128);
    leaf->setOpacity(255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);  // off by default
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);

    // The flag sits on the parent and decides what its children inherit. It does not affect
    // whether the node itself inherits from above.
    mid->setCascadeOpacityEnabled(true);
    EXPECT_TRUE(mid->isCascadeOpacityEnabled());
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);  // root does not cascade into mid

    root->setCascadeOpacityEnabled(true);
    // 128 × 128 / 255 is a little over 64 and is stored as 64. The leaf takes mid's displayed
    // value, not its own setting of 128, so the factors multiply down the chain.
    EXPECT_EQ(mid->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    root->setOpacity(0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
    EXPECT_EQ(leaf->getOpacity(), 255);  // own value untouched
}

TEST_F(NodeColour, ColourCascadesByChannel) {
    Node* root = Node::create();
    Node* leaf = Node::create();
    root->addChild(leaf);
    root->setColor(Color3B(255, 128, 0));
    leaf->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 255, 255));
    root->setCascadeColorEnabled(true);
    EXPECT_TRUE(root->isCascadeColorEnabled());
    // Channel by channel, child × parent / 255: 128 × 255 gives 128, 255 × 128 gives 128, and 255
    // × 0 gives 0.
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(leaf->getColor(), Color3B(128, 255, 255));
    // A removed child stops inheriting.
    leaf->removeFromParentAndCleanup(false);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 255, 255));
}

// --- Life cycle --------------------------------------------------------------------------

using NodeLifecycle = SceneFixture;

TEST_F(NodeLifecycle, EnterAndExitOrderAcrossATree) {
    std::vector<std::string> j;
    SpyNode* root = SpyNode::create("root", &j);
    SpyNode* a = SpyNode::create("a", &j);
    SpyNode* b = SpyNode::create("b", &j);
    SpyNode* a1 = SpyNode::create("a1", &j);
    // b is added before a but has the higher z, so the expected journals tell drawing order apart
    // from the order of adding.
    root->addChild(b, 2);
    root->addChild(a, 1);
    a->addChild(a1);

    root->onEnter();
    root->onEnterTransitionDidFinish();
    // The base marks the node running and enters its children (in drawing
    // order) before an override's own code runs; "finish" likewise.
    EXPECT_EQ(j, (std::vector<std::string>{"a1:enter", "a:enter", "b:enter", "root:enter", "a1:finish", "a:finish",
                                           "b:finish", "root:finish"}));
    EXPECT_TRUE(a1->isRunning());
    j.clear();

    root->onExit();
    // The exit order is not the reverse of the enter order: each parent comes before its own
    // children, and siblings again follow drawing order, a before b.
    EXPECT_EQ(j, (std::vector<std::string>{"root:exit", "a:exit", "a1:exit", "b:exit"}));
    EXPECT_FALSE(a1->isRunning());
    EXPECT_FALSE(root->isRunning());
}

TEST_F(NodeLifecycle, AddingToRunningParentEntersAndRemovingExitsThenCleansUp) {
    std::vector<std::string> j;
    SpyNode* root = SpyNode::create("root", &j);
    root->onEnter();
    j.clear();
    SpyNode* c = SpyNode::create("c", &j);
    SpyNode* c1 = SpyNode::create("c1", &j);
    c->addChild(c1);
    root->addChild(c);
    // The whole subtree gets "enter" before any of it gets "finish". Both arrive although root
    // itself has only had onEnter called.
    EXPECT_EQ(j, (std::vector<std::string>{"c1:enter", "c:enter", "c1:finish", "c:finish"}));
    j.clear();
    root->removeChild(c, true);
    // The subtree has exited completely before cleanup starts at its top, so c1 is no longer
    // running when c is cleaned up.
    EXPECT_EQ(j, (std::vector<std::string>{"c:exit", "c1:exit", "c:cleanup", "c1:cleanup"}));
    j.clear();

    // Without cleanup: exit only.
    SpyNode* d = SpyNode::create("d", &j);
    root->addChild(d);
    j.clear();
    d->removeFromParentAndCleanup(false);
    EXPECT_EQ(j, (std::vector<std::string>{"d:exit"}));
    root->onExit();
}

TEST_F(NodeLifecycle, NotRunningParentDoesNotEnter) {
    std::vector<std::string> j;
    Node* root = Node::create();
    SpyNode* c = SpyNode::create("c", &j);
    root->addChild(c);
    root->removeChild(c, true);
    // Cleanup does not depend on the node having run: the removal skips the exit but still cleans
    // up.
    EXPECT_EQ(j, (std::vector<std::string>{"c:cleanup"}));
}

TEST_F(NodeLifecycle, SiblingRemovedDuringEnterIsNotEntered) {
    std::vector<std::string> j;
    SpyNode* root = SpyNode::create("root", &j);
    SpyNode* a = SpyNode::create("a", &j);
    SpyNode* b = SpyNode::create("b", &j);
    root->addChild(a, 1);
    root->addChild(b, 2);
    bool bDestroyed = false;
    b->destroyed = &bDestroyed;
    // The hook fires while root is still entering its children, after a and before b has had its
    // turn.
    a->onEnterHook = [&] { b->removeFromParent(); };
    engine::RefPtr<Node> keep(root);
    engine::AutoreleasePool::drainCurrent();  // b now lives only through root
    root->onEnter();
    EXPECT_TRUE(bDestroyed);
    // b shows a cleanup but neither enter nor exit, because it left before its turn. Its pointer
    // is dead by now; a walk that held on to it without a reference would enter freed memory.
    EXPECT_EQ(j, (std::vector<std::string>{"a:enter", "b:cleanup", "root:enter"}));
    root->onExit();
}

TEST_F(NodeLifecycle, ChildAddedDuringEnterIsEnteredOnceByAddChild) {
    std::vector<std::string> j;
    SpyNode* root = SpyNode::create("root", &j);
    SpyNode* a = SpyNode::create("a", &j);
    SpyNode* late = SpyNode::create("late", &j);
    root->addChild(a);
    a->onEnterHook = [&] { root->addChild(late); };
    root->onEnter();
    // addChild on a running parent enters it; the walk does not enter it again.
    EXPECT_EQ(std::count(j.begin(), j.end(), "late:enter"), 1);
    EXPECT_TRUE(late->isRunning());
    root->onExit();
}

TEST_F(NodeLifecycle, NodeRemovingItselfFromItsExitIsRemovedOnce) {
    std::vector<std::string> j;
    SpyNode* root = SpyNode::create("root", &j);
    SpyNode* c = SpyNode::create("c", &j);
    root->addChild(c);
    root->onEnter();
    j.clear();
    // The hook asks for the removal that is already in progress. If that started it over, the
    // journal would hold a second exit or cleanup.
    c->onExitHook = [&] { c->removeFromParent(); };
    root->removeChild(c, true);
    EXPECT_EQ(j, (std::vector<std::string>{"c:exit", "c:cleanup"}));
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->onExit();
}

TEST_F(NodeLifecycle, ExitPausesAndEnterResumesTimersAndActions) {
    engine::Scheduler& scheduler = director().getScheduler();
    Node* root = Node::create();
    Node* n = Node::create();
    root->addChild(n);
    int ticks = 0;
    // This overload takes no interval, and the timer fires once per scheduler update while the
    // node is not paused.
    n->schedule([&](float) { ++ticks; }, "tick");
    n->runAction(engine::MoveBy::create(1.f, Vec2(100, 0)));
    // Not running yet: both wait.
    scheduler.update(0.25f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(n->getPositionX(), 0.f);

    root->onEnter();
    scheduler.update(0.25f);
    EXPECT_EQ(ticks, 1);
    // A quarter of the one-second move over 100 units gives 25. The update made before onEnter did
    // not count towards the action's time.
    EXPECT_NEAR(n->getPositionX(), 25.f, 1e-3);

    root->onExit();
    scheduler.update(0.25f);
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(n->getPositionX(), 25.f, 1e-3);
    // Exit pauses the timer and the action but leaves both registered, so a later enter can carry
    // on with them.
    EXPECT_TRUE(n->isScheduled("tick"));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(NodeLifecycle, RemovalWithCleanupStopsActionsAndTimers) {
    engine::Scheduler& scheduler = director().getScheduler();
    Node* root = Node::create();
    root->onEnter();
    Node* n = Node::create();
    root->addChild(n);
    int ticks = 0, updates = 0;
    // An interval of zero fires on each update. One step of 0.5 therefore brings one tick from
    // here and one from the 0.1 second one-shot below, two in all.
    n->schedule([&](float) { ++ticks; }, 0.f, "tick");
    n->scheduleOnce([&](float) { ++ticks; }, 0.1f, "once");
    struct Counter : Node {
        int* updates;
        void update(float) override { ++*updates; }
    };
    // This local class has no create(), so the test hands the new object to the pool itself. The
    // pointer to the count is set before the first update uses it.
    auto* counter = new Counter();
    counter->updates = &updates;
    counter->autorelease();
    root->addChild(counter);
    counter->scheduleUpdate();
    n->runAction(engine::MoveBy::create(1.f, Vec2(100, 0)));
    scheduler.update(0.5f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(updates, 1);

    n->retain();  // keep it to look at it after removal
    n->removeFromParent();
    counter->removeFromParent();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(n->isScheduled("tick"));
    // The position is remembered so that a move still running after the removal would show up as a
    // difference after the next update.
    const float x = n->getPositionX();
    scheduler.update(0.5f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(n->getPositionX(), x);
    n->release();
    root->onExit();
}

TEST_F(NodeLifecycle, RemovalWithoutCleanupKeepsActionsForReAdding) {
    engine::Scheduler& scheduler = director().getScheduler();
    Node* root = Node::create();
    root->onEnter();
    Node* n = Node::create();
    root->addChild(n);
    n->runAction(engine::MoveBy::create(1.f, Vec2(100, 0)));
    scheduler.update(0.5f);
    n->retain();
    n->removeFromParentAndCleanup(false);
    scheduler.update(0.25f);
    // Halfway through the move x is 50, and it stays there because the update above ran while the
    // node was out of the tree.
    EXPECT_NEAR(n->getPositionX(), 50.f, 1e-3);
    root->addChild(n);
    // The test's own reference is given up only after root holds the node again.
    n->release();
    scheduler.update(0.25f);
    // The action continues from where it stopped: 0.5 + 0.25 of the second gives 75. A restarted
    // action would have begun again from the present position.
    EXPECT_NEAR(n->getPositionX(), 75.f, 1e-3);
    root->onExit();
}

TEST_F(NodeLifecycle, ActionQueriesAndStops) {
    Node* n = Node::create();
    auto* move = engine::MoveBy::create(1.f, Vec2(1, 0));
    move->setTag(4);
    EXPECT_EQ(n->runAction(move), move);
    n->runAction(engine::MoveBy::create(1.f, Vec2(0, 1)));
    // The node was never entered, so neither action has advanced. The count includes actions that
    // are waiting.
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(n->getActionByTag(4), move);
    n->stopActionByTag(4);
    EXPECT_EQ(n->getActionByTag(4), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->runAction(nullptr);
    expectProblem("null action");
}

TEST_F(NodeLifecycle, UnscheduleAndUpdateControls) {
    Node* root = Node::create();
    root->onEnter();
    int ticks = 0;
    root->schedule([&](float) { ++ticks; }, "a");
    director().getScheduler().update(0.1f);
    root->unschedule("a");
    director().getScheduler().update(0.1f);
    EXPECT_EQ(ticks, 1);
    root->schedule([&](float) { ++ticks; }, "b");
    // "b" is removed before an update can reach it, so the count still stands at the single tick
    // made by "a".
    root->unscheduleAllCallbacks();
    director().getScheduler().update(0.1f);
    EXPECT_EQ(ticks, 1);
    root->onExit();
}

TEST_F(NodeLifecycle, DestroyedNodeLeavesNoTimersBehind) {
    int ticks = 0;
    {
        // The inner scope ends just the raw pointer. The node stays alive in the pool until the
        // drain below.
        Node* n = Node::create();
        n->schedule([&](float) { ++ticks; }, "t");
        n->resume();  // runs although it was never entered
        director().getScheduler().update(0.1f);
        EXPECT_EQ(ticks, 1);
    }
    engine::AutoreleasePool::drainCurrent();  // frees it without cleanup()
    // If the scheduler still held the timer, this update would run its callback and raise the
    // count to 2.
    director().getScheduler().update(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeLifecycle, GetSceneFindsTheRootScene) {
    engine::Scene* scene = engine::Scene::create();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    a->addChild(b);
    // The search climbs from b through a to the scene. A node whose topmost ancestor is not a
    // scene yields null, as the next check shows.
    EXPECT_EQ(b->getScene(), scene);
    EXPECT_EQ(Node::create()->getScene(), nullptr);
}

// --- Drawing -------------------------------------------------------------------------------

using NodeVisit = SceneFixture;

TEST_F(NodeVisit, NegativeZBeforeParentThenTheRest) {
    std::vector<std::string> j;
    SpyNode* root = SpyNode::create("root", &j);
    root->addChild(SpyNode::create("front", &j), 1);
    root->addChild(SpyNode::create("back", &j), -1);
    root->addChild(SpyNode::create("zero", &j), 0);
    SpyNode* deep = SpyNode::create("deep", &j);
    // The z of -5 counts only among the children of "back". It puts deep ahead of back itself but
    // has no bearing on the siblings of back.
    root->getChildByName("back")->addChild(deep, -5);
    root->visit(renderer);
    EXPECT_EQ(j, (std::vector<std::string>{"deep:draw", "back:draw", "root:draw", "zero:draw", "front:draw"}));
}

TEST_F(NodeVisit, InvisibleSubtreesAreSkipped) {
    std::vector<std::string> j;
    SpyNode* root = SpyNode::create("root", &j);
    SpyNode* hidden = SpyNode::create("hidden", &j);
    hidden->addChild(SpyNode::create("under-hidden", &j));
    root->addChild(hidden);
    root->addChild(SpyNode::create("shown", &j));
    hidden->setVisible(false);
    EXPECT_FALSE(hidden->isVisible());
    root->visit(renderer);
    // Hiding a node drops its children as well, although "under-hidden" is itself still visible.
    // Its sibling is drawn as usual.
    EXPECT_EQ(j, (std::vector<std::string>{"root:draw", "shown:draw"}));
}

TEST_F(NodeVisit, MutationDuringVisitTakesEffectAfterwards) {
    std::vector<std::string> j;
    SpyNode* root = SpyNode::create("root", &j);
    SpyNode* a = SpyNode::create("a", &j);
    SpyNode* b = SpyNode::create("b", &j);
    root->addChild(a, 1);
    root->addChild(b, 2);
    bool bDestroyed = false;
    b->destroyed = &bDestroyed;
    a->onDrawHook = [&] {
        b->removeFromParent();
        root->addChild(SpyNode::create("new", &j), 3);
        EXPECT_FALSE(bDestroyed);  // released only when the walk ends
    };
    root->retain();
    // With the pool emptied, root alone holds b, so bDestroyed shows exactly when the walk lets go
    // of it.
    engine::AutoreleasePool::drainCurrent();
    root->visit(renderer);
    EXPECT_TRUE(bDestroyed);
    // b is removed before its turn and is not drawn, and "new" has to wait for the next visit. No
    // exit is noted because root was never entered.
    EXPECT_EQ(j, (std::vector<std::string>{"root:draw", "a:draw", "b:cleanup"}));
    j.clear();
    // b is destroyed by now and the hook still refers to it, so the hook has to be cleared before
    // the second visit.
    a->onDrawHook = nullptr;
    root->visit(renderer);
    EXPECT_EQ(j, (std::vector<std::string>{"root:draw", "a:draw", "new:draw"}));
    root->release();
}

TEST_F(NodeVisit, RemoveAllChildrenFromInsideTheWalk) {
    std::vector<std::string> j;
    SpyNode* root = SpyNode::create("root", &j);
    SpyNode* a = SpyNode::create("a", &j);
    root->addChild(a, 1);
    root->addChild(SpyNode::create("b", &j), 2);
    // The hook is stored in a and removes a while it runs. The node must therefore stay alive
    // until the hook has returned, although root no longer lists it.
    a->onDrawHook = [&] { root->removeAllChildren(); };
    root->retain();
    engine::AutoreleasePool::drainCurrent();
    root->visit(renderer);
    EXPECT_EQ(j, (std::vector<std::string>{"root:draw", "a:draw", "a:cleanup", "b:cleanup"}));
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->release();
}

TEST_F(NodeLifecycle, RemoveAllChildrenKeepsChildrenAddedByTheCallbacks) {
    std::vector<std::string> j;
    SpyNode* root = SpyNode::create("root", &j);
    SpyNode* a = SpyNode::create("a", &j);
    SpyNode* b = SpyNode::create("b", &j);
    SpyNode* late = SpyNode::create("late", &j);
    root->addChild(a, 1);
    root->addChild(b, 2);
    root->onEnter();
    // Both changes happen while removeAllChildren is working through a. The late node joins a
    // running root and is entered, and b is gone before the loop would have reached it.
    a->onExitHook = [&] {
        root->addChild(late, 0);
        b->removeFromParent();  // a sibling taken out by a callback is removed once
    };
    j.clear();
    root->removeAllChildren();
    // The removal applies to the children present when it began. Looping until the list was empty
    // would have taken "late" out too.
    EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"late"}));
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(std::count(j.begin(), j.end(), "b:exit"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b:cleanup"), 1);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
    root->onExit();
}

TEST_F(NodeVisit, WorldTransformPassedToDraw) {
    // Keeps the transform passed to draw, so the test can check where the node's origin lands in
    // world space: (10, 20) + (1, 2) = (11, 22).
    struct Probe : Node {
        AffineTransform seen;
        void draw(engine::Renderer&, const AffineTransform& world) override { seen = world; }
    };
    Node* root = Node::create();
    root->setPosition(10, 20);
    auto* probe = new Probe();
    probe->autorelease();
    probe->setPosition(1, 2);
    root->addChild(probe);
    root->visit(renderer);
    expectNear(probe->seen.apply(Vec2()), Vec2(11, 22));
    // A subtree visited alone starts from its parent's world transform.
    probe->visit(renderer);
    expectNear(probe->seen.apply(Vec2()), Vec2(11, 22));
}

}  // namespace
