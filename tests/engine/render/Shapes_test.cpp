/*
 * Checks the geometry and colour helpers behind shape drawing through their return values alone.
 * Outlines are judged by properties instead of listed points: toSegment measures each vertex
 * against the primitive's centre line, and convex checks that the vertices turn one way. Colours
 * and particle corners are compared with worked values, in a space where y grows upward.
 */
#include "engine/render/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float distance(const Vec2& a, const Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The distance from `p` to the segment from `a` to `b`.
float toSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
    const Vec2 d = b - a;
    const float len2 = d.x * d.x + d.y * d.y;
    // The projection of p is clamped to 0..1, so a point beyond an end is measured to that end. A
    // segment of no length takes t = 0, which avoids dividing 0 by 0 and leaves the distance to a.
    const float t = len2 > 0.f ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.f, 1.f) : 0.f;
    return distance(p, a + d * t);
}

// Whether the polygon turns one way at every corner.
bool convex(const std::vector<Vec2>& poly) {
    int sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[(i + 1) % poly.size()];
        const Vec2& c = poly[(i + 2) % poly.size()];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // A nearly straight corner has no dependable sign, so it is passed over and does not count
        // as a turn.
        if (std::fabs(cross) < 1e-3f) continue;
        const int s = cross > 0.f ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

TEST(PrimitiveOutlineTest, DotsAndSegmentsAreConvexOutlinesAtTheirRadius) {
    DrawPrimitive dot;
    dot.from = dot.to = Vec2(10, 20);
    dot.radius = 5.f;
    DrawPrimitive segment;
    segment.kind = DrawPrimitive::Kind::Segment;
    segment.from = Vec2(0, 0);
    segment.to = Vec2(30, 40);
    segment.radius = 4.f;
    DrawPrimitive zeroLength = segment;  // a segment with no length is a dot
    zeroLength.to = zeroLength.from;
    for (const DrawPrimitive* p : {&dot, &segment, &zeroLength}) {
        const std::vector<Vec2> outline = primitiveOutline(*p, 1.f);
        // Checked before convex, which would also accept an empty outline.
        ASSERT_GE(outline.size(), 12u);
        for (const Vec2& v : outline) EXPECT_NEAR(toSegment(v, p->from, p->to), p->radius, 1e-3f);
        EXPECT_TRUE(convex(outline));
    }
    // The round ends reach past both ends along the segment.
    const std::vector<Vec2> outline = primitiveOutline(segment, 1.f);
    float farthest = 0.f;
    // Measured from the middle: the segment is 50 long, so each end is 25 away and the round cap
    // adds the radius of 4. The tolerance leaves room for a cap with no vertex exactly on the
    // axis.
    for (const Vec2& v : outline) farthest = std::max(farthest, distance(v, Vec2(15, 20)));
    EXPECT_NEAR(farthest, 25.f + 4.f, 0.1f);
}

TEST(PrimitiveOutlineTest, LargerOnScreenTakesMorePointsWithinBounds) {
    DrawPrimitive dot;
    dot.radius = 10.f;
    const size_t small = primitiveOutline(dot, 0.1f).size();
    const size_t large = primitiveOutline(dot, 8.f).size();
    const size_t huge = primitiveOutline(dot, 1000.f).size();
    // A radius of 10 at scale 0.1 is 1 on screen, and at 1000 it is 10000; these land on the lower
    // and upper limits of the point count.
    EXPECT_EQ(small, 12u);
    EXPECT_GT(large, small);
    EXPECT_EQ(huge, 96u);
    dot.radius = 0.f;
    EXPECT_TRUE(primitiveOutline(dot, 1.f).empty());
}

TEST(ShapeColourTest, PrimitivesTakeTheBatchColourAndParticlesItsOpacity) {
    DrawPrimitive p;
    p.color = Color4F(1.f, 0.5f, 0.f, 1.f);
    PrimitiveBatch batch;
    batch.color = Color3B(255, 128, 255);
    batch.opacity = 128;
    // Channels multiply as fractions: green is 0.5 * 128 / 255, about 0.251, which is 64 as a
    // byte.
    EXPECT_EQ(primitiveColor(p, batch), Color4B(255, 64, 0, 128));
    Particle particle;
    particle.color = Color4F(0.f, 1.f, 1.f, 0.5f);
    // 0.5 * 255 is 127.5, so 128 shows rounding to nearest where truncation would give 127.
    EXPECT_EQ(particleColor(particle, 255), Color4B(0, 255, 255, 128));
    EXPECT_EQ(particleColor(particle, 0).a, 0);
}

TEST(ParticleCornersTest, CornersTurnClockwiseAroundThePosition) {
    Particle p;
    p.position = Vec2(100, 50);
    p.size = 10.f;
    const std::array<Vec2, 4> upright = particleCorners(p);
    EXPECT_NEAR(upright[0].x, 95.f, 1e-4f);  // top-left
    EXPECT_NEAR(upright[0].y, 55.f, 1e-4f);
    EXPECT_NEAR(upright[2].x, 105.f, 1e-4f);  // bottom-right
    EXPECT_NEAR(upright[2].y, 45.f, 1e-4f);
    p.rotation = 90.f;  // a quarter turn clockwise: the top-left corner goes to the top right
    const std::array<Vec2, 4> turned = particleCorners(p);
    EXPECT_NEAR(turned[0].x, 105.f, 1e-4f);
    EXPECT_NEAR(turned[0].y, 55.f, 1e-4f);
    EXPECT_NEAR(turned[1].x, 105.f, 1e-4f);  // top-right to bottom-right
    EXPECT_NEAR(turned[1].y, 45.f, 1e-4f);
}

}  // namespace
}  // namespace engine
