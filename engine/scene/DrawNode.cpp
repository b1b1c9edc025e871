/*
 * Collects dots and segments in a vector and hands the whole vector to the renderer as one batch.
 * The bounds are computed afresh from the vector at each call.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>

namespace engine {

DrawNode* DrawNode::create() {
    DrawNode* n = new DrawNode();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    // A dot is stored with both ends at its centre, so getPrimitivesBounds treats it like a
    // segment.
    primitives_.push_back({DrawPrimitive::Kind::Dot, position, position, radius, color});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    primitives_.push_back({DrawPrimitive::Kind::Segment, from, to, radius, color});
}

Rect DrawNode::getPrimitivesBounds() const {
    if (primitives_.empty()) return {};
    // Starts from a bare point of the first primitive; the loop then adds the radii, the first
    // one's included. A single dot at (10, 10) with radius 3 gives origin (7, 7) and size 6 x 6.
    float minX = primitives_[0].from.x, maxX = minX, minY = primitives_[0].from.y, maxY = minY;
    for (const DrawPrimitive& p : primitives_) {
        minX = std::min({minX, p.from.x - p.radius, p.to.x - p.radius});
        maxX = std::max({maxX, p.from.x + p.radius, p.to.x + p.radius});
        minY = std::min({minY, p.from.y - p.radius, p.to.y - p.radius});
        maxY = std::max({maxY, p.from.y + p.radius, p.to.y + p.radius});
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (primitives_.empty()) return;
    PrimitiveBatch b;
    b.node = this;
    // Points at the node's own list without copying it, so the batch is good only while the node
    // lives, and clear() or a new primitive changes what it shows.
    b.primitives = &primitives_;
    b.nodeToWorld = nodeToWorld;
    b.opacity = getDisplayedOpacity();
    b.color = getDisplayedColor();
    renderer.drawPrimitives(b);
}

}  // namespace engine
