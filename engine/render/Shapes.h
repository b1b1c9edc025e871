#pragma once
// The geometry of draw-node primitives and particles, the same for every
// pixel backend: each turns these node-space outlines and corners into its
// own vertices.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A primitive's colour: its own times the batch's displayed colour and opacity.
Color4B primitiveColor(const DrawPrimitive& p, const PrimitiveBatch& batch);

// A primitive's outline in node space as one convex polygon around the
// midpoint of its ends (a circle, or a segment's two half circles joined), so
// a backend fills it as one fan and overlapping parts are not blended twice.
// `pixelsPerUnit` (output pixels per node unit) sets how many points a curve
// takes. Empty when the radius is not positive.
std::vector<Vec2> primitiveOutline(const DrawPrimitive& p, float pixelsPerUnit);

// A particle's colour with its alpha times the batch's opacity.
Color4B particleColor(const Particle& p, uint8_t opacity);

// A particle's corners in node space, for its picture's top-left, top-right,
// bottom-right and bottom-left, turned clockwise by its rotation (y up).
std::array<Vec2, 4> particleCorners(const Particle& p);

}  // namespace engine
