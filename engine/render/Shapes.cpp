/*
 * Computes colours and node-space points from the records alone, keeping no state between calls.
 * Outlines run counter-clockwise with y up, and the last point joins the first without being
 * repeated.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
}

Color4B primitiveColor(const DrawPrimitive& p, const PrimitiveBatch& batch) {
    // Batch channels are bytes, so dividing by 255 makes them factors: red 1.0 under a batch red
    // of 128 gives 128.
    return Color4B(unitToByte(p.color.r * batch.color.r / 255.f), unitToByte(p.color.g * batch.color.g / 255.f),
                   unitToByte(p.color.b * batch.color.b / 255.f),
                   unitToByte(p.color.a * static_cast<float>(batch.opacity) / 255.f));
}

std::vector<Vec2> primitiveOutline(const DrawPrimitive& p, float pixelsPerUnit) {
    std::vector<Vec2> outline;
    // Written as a negation so that a NaN radius is turned away too.
    if (!(p.radius > 0.f)) return outline;
    // Radius 10 at 2 pixels per unit gives 12 + 12 = 24 steps.
    const int steps = std::clamp(static_cast<int>(p.radius * pixelsPerUnit * 0.6f) + 12, 12, 96);
    const Vec2 d = p.to - p.from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Ends this close give no usable direction, so the segment becomes a circle around `from`.
    if (p.kind == DrawPrimitive::Kind::Dot || len < 1e-4f) {
        for (int i = 0; i < steps; ++i) {
            const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(steps);
            outline.push_back(p.from + Vec2(std::cos(a), std::sin(a)) * p.radius);
        }
        return outline;
    }
    const float base = std::atan2(d.y, d.x);
    const int half = steps / 2;
    // Half a turn around `to`, then the other half around `from`; the straight sides are the joins
    // between them. 24 steps give 13 points an end.
    for (int i = 0; i <= half; ++i) {
        const float a = base - kPi / 2.f + kPi * static_cast<float>(i) / static_cast<float>(half);
        outline.push_back(p.to + Vec2(std::cos(a), std::sin(a)) * p.radius);
    }
    for (int i = 0; i <= half; ++i) {
        const float a = base + kPi / 2.f + kPi * static_cast<float>(i) / static_cast<float>(half);
        outline.push_back(p.from + Vec2(std::cos(a), std::sin(a)) * p.radius);
    }
    return outline;
}

Color4B particleColor(const Particle& p, uint8_t opacity) {
    const float fade = static_cast<float>(opacity) / 255.f;
    return Color4B(unitToByte(p.color.r), unitToByte(p.color.g), unitToByte(p.color.b), unitToByte(p.color.a * fade));
}

std::array<Vec2, 4> particleCorners(const Particle& p) {
    const float h = p.size / 2.f;
    const float rad = p.rotation * kPi / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Clockwise with y up: at 90° the offset (0, 1) becomes (1, 0).
    auto corner = [&](float x, float y) { return p.position + Vec2(x * cs + y * sn, -x * sn + y * cs); };
    return {corner(-h, h), corner(h, h), corner(h, -h), corner(-h, -h)};
}

}  // namespace engine
