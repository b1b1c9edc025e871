#pragma once
// A node that shows its children only inside a rectangle of its own space: the
// window of a scrolling list or paged view, the reel window of a slot display.
//
// The rectangle (the clipping region) is in this node's space, origin at the
// bottom-left of its content, like a bounding box; by default it follows the
// content size (setClippingRegion fixes it). Drawing pushes the region onto the
// renderer's clip stack (Renderer::pushClip) for the children and pops it
// afterwards. Backends clip to screen-aligned rectangles, so a rotated node
// clips to the screen-aligned hull of its region. The node draws nothing
// itself; with clipping disabled it is a plain node.
//
// Touches are not clipped here: code that takes touches inside a clipped area
// asks isInsideClip(worldPoint) so a hidden row is never hit.
//
// Ownership and re-entrancy: as Node; drawing calls nothing back.
#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingRectangleNode : public Node {
public:
    // The region follows the content size.
    static ClippingRectangleNode* create();
    // A fixed region (node space).
    static ClippingRectangleNode* create(const Rect& region);

    void setClippingRegion(const Rect& region);
    // The fixed region, or the content rectangle when none is fixed.
    Rect getClippingRegion() const;
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    // The region in world (design) coordinates: the screen-aligned hull.
    Rect getClippingRegionInWorld() const;
    // Whether a world point lies inside the region and inside every enabled
    // clipping ancestor's (always true with clipping disabled everywhere).
    bool isInsideClip(const Vec2& worldPoint) const;

    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    ClippingRectangleNode() = default;

private:
    Rect region_;
    bool regionSet_ = false;
    bool clippingEnabled_ = true;
};

}  // namespace engine
