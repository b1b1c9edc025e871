/*
 * Approximates a smooth curve through a list of points with short straight segments and a dot at
 * each end. For every sample drawCardinalSpline picks a span and a position t in it, and
 * cardinalPoint blends the four points around that span.
 */
#include "game/fight/DrawNodeEx.h"

#include <algorithm>
#include <cmath>

CDrawNodeEx* CDrawNodeEx::create() {
    auto* node = new CDrawNodeEx();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

engine::Vec2 CDrawNodeEx::cardinalPoint(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                                        const engine::Vec2& p3, float tension, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float s = (1.f - tension) / 2.f;
    // The four weights add up to 1; t = 0 gives exactly p1 and t = 1 exactly p2, so neighbouring
    // spans meet. Tension 1 makes s zero, leaving straight lines.
    const float b1 = s * (-t3 + 2 * t2 - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return engine::Vec2(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4,
                        p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

void CDrawNodeEx::drawCardinalSpline(const std::vector<engine::Vec2>& points, float tension, unsigned segments,
                                     const engine::Color4F& colour) {
    if (points.empty()) return;
    // Zero would divide by zero in dt below.
    if (segments == 0) segments = 1;
    const int count = static_cast<int>(points.size());
    const float step = 1.f / static_cast<float>(count);
    // Repeats the end points for indices outside the list, so even a single point works.
    auto at = [&](int i) { return points[static_cast<size_t>(std::clamp(i, 0, count - 1))]; };

    // The first sample starts the line with a dot; later ones join the last one.
    bool first = true;
    engine::Vec2 last;
    for (unsigned i = 0; i <= segments; ++i) {
        const float dt = static_cast<float>(i) / static_cast<float>(segments);
        int p = 0;
        float t = 0;
        if (i == segments) {
            p = count - 1;
            t = 1.f;
        } else {
            // With 3 points and 4 segments, dt = 0.75 gives p = 2, t = 0.25.
            p = std::min(static_cast<int>(std::floor(dt / step)), count - 1);
            t = (dt - step * static_cast<float>(p)) / step;
        }
        const engine::Vec2 point = cardinalPoint(at(p - 1), at(p), at(p + 1), at(p + 2), tension, t);
        if (first) {
            drawDot(point, kLineRadius, colour);
            first = false;
        } else {
            drawSegment(last, point, kLineRadius, colour);
        }
        last = point;
    }
    drawDot(last, kLineRadius, colour);
}
