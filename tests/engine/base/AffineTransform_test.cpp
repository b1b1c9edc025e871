/*
 * Pushes hand-worked points and rectangles through transforms and compares the results within
 * 1e-4, since rotated coordinates seldom come out exact in float. The rectangle edge checks
 * compare exactly and need no tolerance.
 */
#include "engine/base/AffineTransform.h"

#include <gtest/gtest.h>

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

namespace {

void expectNear(const Vec2& got, const Vec2& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST(AffineTransform, ConcatAppliesLeftThenRight) {
    // Scale by 2 then move by (10, 0): (1, 1) -> (2, 2) -> (12, 2).
    auto t = AffineTransform::scaling(2, 2).concat(AffineTransform::translation(10, 0));
    expectNear(t.apply(Vec2(1, 1)), Vec2(12, 2));
    // The other order moves first: (1, 1) -> (11, 1) -> (22, 2).
    auto u = AffineTransform::translation(10, 0).concat(AffineTransform::scaling(2, 2));
    expectNear(u.apply(Vec2(1, 1)), Vec2(22, 2));
}

TEST(AffineTransform, PositiveRotationTurnsClockwise) {
    // 90° clockwise with y up takes the +y axis to +x.
    expectNear(AffineTransform::rotationClockwise(90).apply(Vec2(0, 1)), Vec2(1, 0));
    expectNear(AffineTransform::rotationClockwise(90).apply(Vec2(1, 0)), Vec2(0, -1));
}

TEST(AffineTransform, InverseUndoesTransform) {
    auto t = AffineTransform::rotationClockwise(30)
                 .concat(AffineTransform::scaling(2, 3))
                 .concat(AffineTransform::translation(5, -7));
    // The round trip needs no hand-made matrix. With a rotation and unequal scales 2 and 3, an
    // inverse that undid the steps in the wrong order would miss (3, 4).
    expectNear(t.inverse().apply(t.apply(Vec2(3, 4))), Vec2(3, 4));
    // A zero x scale flattens the plane and cannot be undone; the expected answer is the identity.
    EXPECT_TRUE(AffineTransform::scaling(0, 1).inverse().isIdentity());
}

TEST(AffineTransform, RectBoundsAfterRotation) {
    // Clockwise by 90° sends (x, y) to (y, -x), so corner (4, 2) lands on (2, -4). The bounds
    // become x 0..2 and y -4..0.
    Rect r = AffineTransform::rotationClockwise(90).apply(Rect(0, 0, 4, 2));
    EXPECT_NEAR(r.origin.x, 0, 1e-4f);
    EXPECT_NEAR(r.origin.y, -4, 1e-4f);
    EXPECT_NEAR(r.size.width, 2, 1e-4f);
    EXPECT_NEAR(r.size.height, 4, 1e-4f);
}

TEST(Rect, ContainsIncludesEdges) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.containsPoint(Vec2(0, 0)));
    EXPECT_TRUE(r.containsPoint(Vec2(10, 5)));
    EXPECT_FALSE(r.containsPoint(Vec2(10.01f, 5)));
    EXPECT_FALSE(r.containsPoint(Vec2(5, -0.01f)));
}

}  // namespace
