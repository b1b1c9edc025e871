/*
 * Brackets the drawing of a subtree with a push and a pop on the renderer's clip stack, and
 * answers point tests against the same regions. Both uses take the rectangle from
 * getClippingRegion.
 */
#include "engine/scene/ClippingRectangleNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create() {
    auto* node = new ClippingRectangleNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& region) {
    ClippingRectangleNode* node = create();
    if (node) node->setClippingRegion(region);
    return node;
}

void ClippingRectangleNode::setClippingRegion(const Rect& region) {
    region_ = region;
    regionSet_ = true;
}

Rect ClippingRectangleNode::getClippingRegion() const {
    // A flag, not a test for an empty rectangle, marks a fixed region, so a region deliberately
    // set to zero size stays in force.
    if (regionSet_) return region_;
    return Rect(Vec2(), getContentSize());
}

Rect ClippingRectangleNode::getClippingRegionInWorld() const {
    return getNodeToWorldTransform().apply(getClippingRegion());
}

bool ClippingRectangleNode::isInsideClip(const Vec2& worldPoint) const {
    // The walk starts at this node and goes up to the root; other node types and disabled clips
    // are passed over, and one miss settles the answer.
    for (const Node* n = this; n; n = n->getParent()) {
        const auto* clip = dynamic_cast<const ClippingRectangleNode*>(n);
        if (clip && clip->clippingEnabled_ && !clip->getClippingRegionInWorld().containsPoint(worldPoint)) return false;
    }
    return true;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!clippingEnabled_ || !isVisible()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // Built from the transform handed to this visit, so the clip matches what is being drawn.
    // Node::visit still receives parentToWorld, not this product.
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    renderer.pushClip(world.apply(getClippingRegion()));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

}  // namespace engine
