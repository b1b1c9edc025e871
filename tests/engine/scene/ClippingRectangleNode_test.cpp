/*
 * Draws small node trees into a recording renderer and checks which clip rectangle was in force
 * for each named picture. A clipping node turns its region into world coordinates, combines it
 * with the clip already active, visits its children and restores the previous clip, so the depth
 * must be back at zero after a visit. The same regions also answer whether a touch point is
 * visible, without any drawing.
 */
#include "engine/scene/ClippingRectangleNode.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/res/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::ClippingRectangleNode;
using engine::Rect;
using engine::Size;
using engine::Vec2;

class ClippingTest : public scenetest::SceneFixture {
protected:
    // The name is how a test finds the picture among the renderer's records. The anchor is moved
    // to the origin so that a position means the picture's corner and the expected numbers stay
    // simple.
    engine::Sprite* picture(const std::string& name, float w, float h) {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create("p.png", Rect(0, 0, w, h)));
        s->setName(name);
        s->setAnchorPoint(Vec2());
        return s;
    }
};

// A reel window: a tall strip of digits moves behind a small window; only the
// window shows, and what is drawn after the window is not clipped.
TEST_F(ClippingTest, ChildrenAreClippedToTheRegionInWorldCoordinates) {
    engine::Node* root = engine::Node::create();
    ClippingRectangleNode* window = ClippingRectangleNode::create();
    window->setContentSize(Size(50, 60));
    window->setPosition(100, 200);
    window->setName("window");
    engine::Sprite* strip = picture("strip", 50, 720);
    // In the window's space the strip runs from -300 to 420 while the window shows 0 to 60, so
    // most of it lies outside on both sides.
    strip->setPosition(0, -300);
    window->addChild(strip);
    root->addChild(window);
    root->addChild(picture("after", 10, 10));

    root->visit(renderer);
    const auto* s = renderer.findByName("strip");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->clipped);
    // The window's position and content size in world coordinates; the strip's own size and
    // position do not affect it.
    EXPECT_EQ(s->clip, Rect(100, 200, 50, 60));
    const auto* after = renderer.findByName("after");
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->clipped);
    EXPECT_EQ(renderer.clipDepth(), 0u);
    EXPECT_EQ(renderer.unbalancedPops(), 0u);
    // The clipping node itself draws nothing.
    EXPECT_EQ(renderer.findByName("window"), nullptr);
}

TEST_F(ClippingTest, NestedClipsIntersectAndAScaledNodeClipsItsScaledRegion) {
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    inner->setPosition(50, 60);
    inner->setScale(2.f);  // covers 50..250 × 60..260 in the outer's space
    inner->addChild(picture("deep", 10, 10));
    outer->addChild(inner);
    outer->visit(renderer);
    const auto* deep = renderer.findByName("deep");
    ASSERT_NE(deep, nullptr);
    // The outer clip covers 0..100 both ways and the inner 50..250 by 60..260. They share 50..100
    // by 60..100, which is 50 wide and 40 high.
    EXPECT_EQ(deep->clip, Rect(50, 60, 50, 40));

    // Disjoint clips leave nothing visible: an empty clip, still clipped.
    renderer.clear();
    inner->setPosition(500, 500);
    outer->visit(renderer);
    ASSERT_NE(renderer.findByName("deep"), nullptr);
    EXPECT_TRUE(renderer.findByName("deep")->clipped);
    EXPECT_EQ(renderer.findByName("deep")->clip.size, Size(0, 0));
    EXPECT_EQ(renderer.clipDepth(), 0u);
}

TEST_F(ClippingTest, RotatedRegionClipsToItsScreenAlignedHull) {
    ClippingRectangleNode* c = ClippingRectangleNode::create(Rect(0, 0, 100, 50));
    c->setRotation(90.f);  // clockwise about its origin: x → -y
    c->addChild(picture("p", 1, 1));
    c->visit(renderer);
    const Rect clip = renderer.findByName("p")->clip;
    // The turn takes corner (100,0) to (0,-100) and (0,50) to (50,0), so the hull spans x 0..50
    // and y -100..0. A tolerance is used because the rotation goes through floating-point sines
    // and cosines.
    EXPECT_NEAR(clip.origin.x, 0.f, 1e-3f);
    EXPECT_NEAR(clip.origin.y, -100.f, 1e-3f);
    EXPECT_NEAR(clip.size.width, 50.f, 1e-3f);
    EXPECT_NEAR(clip.size.height, 100.f, 1e-3f);
    EXPECT_EQ(c->getClippingRegionInWorld().size.height, clip.size.height);
}

TEST_F(ClippingTest, DisabledOrInvisibleNodesPushNoClip) {
    ClippingRectangleNode* c = ClippingRectangleNode::create(Rect(0, 0, 10, 10));
    c->addChild(picture("p", 100, 100));
    // Disabling affects the clip alone: the child is still drawn, at full size. Hiding the node,
    // further down, stops the child from being drawn at all.
    c->setClippingEnabled(false);
    c->visit(renderer);
    ASSERT_NE(renderer.findByName("p"), nullptr);
    EXPECT_FALSE(renderer.findByName("p")->clipped);

    renderer.clear();
    c->setClippingEnabled(true);
    c->setVisible(false);
    c->visit(renderer);
    EXPECT_TRUE(renderer.records().empty());
    EXPECT_EQ(renderer.clipDepth(), 0u);
}

// Rows scrolled out of a list's window must not take touches.
TEST_F(ClippingTest, IsInsideClipChecksEveryEnabledClippingAncestor) {
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    engine::Node* plain = engine::Node::create();
    plain->setPosition(10, 10);
    // Through its parent's offset this covers 10..210 by 10..30 in world coordinates, and the
    // outer region cuts that down to 10..100 by 10..30.
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(0, 0, 200, 20));
    plain->addChild(inner);
    outer->addChild(plain);
    struct Case {
        Vec2 point;
        bool inside;
    };
    // (50,35) lies above the inner region, (5,20) to the left of it, and (150,20) inside the inner
    // region but beyond the outer one. (10,10) is exactly on the corner and counts as inside.
    for (const Case& c : {Case{{50, 20}, true}, Case{{50, 35}, false}, Case{{150, 20}, false}, Case{{10, 10}, true},
                          Case{{5, 20}, false}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(inner->isInsideClip(c.point), c.inside);
    }
    outer->setClippingEnabled(false);
    // The point refused before is accepted once the outer node no longer clips, although that node
    // is still an ancestor.
    EXPECT_TRUE(inner->isInsideClip(Vec2(150, 20)));
}

TEST_F(ClippingTest, TheDefaultRegionFollowsTheContentSize) {
    ClippingRectangleNode* c = ClippingRectangleNode::create();
    c->setContentSize(Size(30, 40));
    EXPECT_EQ(c->getClippingRegion(), Rect(0, 0, 30, 40));
    c->setContentSize(Size(70, 80));
    EXPECT_EQ(c->getClippingRegion(), Rect(0, 0, 70, 80));
    // Setting a region by hand ends the link to the content size, so the resize that follows must
    // not change it.
    c->setClippingRegion(Rect(5, 5, 10, 10));
    c->setContentSize(Size(1, 1));
    EXPECT_EQ(c->getClippingRegion(), Rect(5, 5, 10, 10));
}

}  // namespace
