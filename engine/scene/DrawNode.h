#pragma once
// A node that draws a list of simple primitives it collects: filled dots and
// thick segments with round ends, in node space. The list grows until clear();
// it is drawn in one batch (Renderer::drawPrimitives) with the node's displayed
// colour and opacity applied on top of each primitive's own colour.
// Nothing here re-enters.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear() { primitives_.clear(); }

    const std::vector<DrawPrimitive>& getPrimitives() const { return primitives_; }
    // The box holding every primitive (radius included), in node space; empty
    // when there is none.
    Rect getPrimitivesBounds() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    DrawNode() = default;

private:
    std::vector<DrawPrimitive> primitives_;
};

}  // namespace engine
