#pragma once
// CDrawNodeEx: the drawing node of the letter input's line. On top of the
// engine's draw node (filled dots and thick segments) it draws a smooth line
// through a list of points as a cardinal spline sampled into segments of a fixed
// thickness, so the line bends through the selected letters instead of turning
// sharp corners at them. Owns only its primitives; nothing re-enters.
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/DrawNode.h"

class CDrawNodeEx : public engine::DrawNode {
public:
    static CDrawNodeEx* create();

    // The thickness (radius) of the line's dots and segments.
    static constexpr float kLineRadius = 10.f;

    // Samples the spline through points at segments + 1 evenly spaced times and
    // joins the samples with segments of radius kLineRadius, with a dot at both
    // ends. tension 0 is the Catmull-Rom curve; 1 runs straight between points.
    // One point draws a dot there; no points draw nothing.
    void drawCardinalSpline(const std::vector<engine::Vec2>& points, float tension, unsigned segments,
                            const engine::Color4F& colour);

    // The point of the curve at t (0..1) between control points p1 and p2, with
    // p0 and p3 their outer neighbours.
    static engine::Vec2 cardinalPoint(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                                      const engine::Vec2& p3, float tension, float t);

protected:
    CDrawNodeEx() = default;
};
