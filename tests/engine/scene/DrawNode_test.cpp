/*
 * Checks how a DrawNode gathers dots and segments and hands them to the renderer. The first test
 * reads the collected list and its bounds directly; the second visits a parent panel and inspects
 * what the recording renderer received.
 */
#include "engine/scene/DrawNode.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace {

using engine::Color4F;
using engine::DrawNode;
using engine::DrawPrimitive;
using engine::Vec2;

using DrawNodeTest = scenetest::SceneFixture;

TEST_F(DrawNodeTest, CollectsPrimitivesInOrderUntilCleared) {
    DrawNode* n = DrawNode::create();
    const Color4F red(1, 0, 0, 1);
    n->drawDot(Vec2(1, 2), 10, red);
    n->drawSegment(Vec2(1, 2), Vec2(5, 6), 10, red);
    ASSERT_EQ(n->getPrimitives().size(), 2u);
    EXPECT_EQ(n->getPrimitives()[0], (DrawPrimitive{DrawPrimitive::Kind::Dot, Vec2(1, 2), Vec2(1, 2), 10, red}));
    EXPECT_EQ(n->getPrimitives()[1].kind, DrawPrimitive::Kind::Segment);
    EXPECT_EQ(n->getPrimitives()[1].to, Vec2(5, 6));
    // The dot covers -9 to 11 across and -8 to 12 up. The segment's end at (5, 6) extends that by
    // its radius to 15 and 16, so both sides measure 24.
    const engine::Rect bounds = n->getPrimitivesBounds();
    EXPECT_EQ(bounds, engine::Rect(-9, -8, 14 + 10 - 0, 14 + 10 - 0));
    n->clear();
    EXPECT_TRUE(n->getPrimitives().empty());
    EXPECT_EQ(n->getPrimitivesBounds(), engine::Rect());
}

TEST_F(DrawNodeTest, DrawsOneBatchWithDisplayedOpacity) {
    engine::Node* panel = engine::Node::create();
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(51);
    DrawNode* line = DrawNode::create();
    line->setName("line");
    panel->addChild(line);
    panel->visit(renderer);
    EXPECT_TRUE(renderer.records().empty());  // nothing to draw yet

    line->drawDot(Vec2(0, 0), 10, Color4F(1, 1, 1, 1));
    line->drawSegment(Vec2(0, 0), Vec2(10, 0), 10, Color4F(1, 1, 1, 1));
    panel->visit(renderer);
    ASSERT_EQ(renderer.records().size(), 1u);
    const auto& r = renderer.records()[0];
    EXPECT_EQ(r.kind, engine::RecordingRenderer::Kind::Primitives);
    EXPECT_EQ(r.primitives.size(), 2u);
    // Opacity travels beside the primitives: the line's own 255 scaled by the panel's 51 gives 51.
    EXPECT_EQ(r.opacity, 51);
}

}  // namespace
