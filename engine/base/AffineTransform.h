#pragma once
// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
// Composition follows the usual rule: concat(t1, t2) applies t1 first, then t2,
// so a node's world transform is concat(nodeToParent, parentToWorld).
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }
    // Rotation by `degrees` clockwise on screen (the engine's convention: positive
    // rotation turns a node clockwise, y up).
    static AffineTransform rotationClockwise(float degrees);

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box that holds the transformed rectangle.
    Rect apply(const Rect& r) const;
    // Applies *this, then `then`.
    AffineTransform concat(const AffineTransform& then) const;
    // The inverse; a singular transform (zero scale) gives the identity.
    AffineTransform inverse() const;
    bool isIdentity() const { return a == 1.f && b == 0.f && c == 0.f && d == 1.f && tx == 0.f && ty == 0.f; }

    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

}  // namespace engine
