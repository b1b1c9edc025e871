// What a backend draws for a record that stands for the whole screen: a
// colour over the whole output, a picture with mirrored copies sideways.
#include "engine/render/ScreenCover.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// A picture quad of 100 x 100 points in a column at x 0..100, placed by a
// translation (a widget at the design origin).
SpriteQuad picture(bool flipX = false) {
    SpriteQuad q;
    q.textureFile = "sky.png";
    q.textureRect = Rect(0, 0, 50, 50);
    // The quad is twice the size of the texture rectangle, so mixing up the two would show in the
    // results.
    q.quad = Rect(0, 0, 100, 100);
    q.nodeToWorld = AffineTransform::translation(0, 0);
    q.color = Color4B(255, 255, 255, 255);
    q.flipX = flipX;
    q.coversScreen = true;
    return q;
}

TEST(ScreenCoverTest, AColourFillsTheWholeOutput) {
    SpriteQuad dim;
    dim.quad = Rect(0, 0, 100, 100);
    dim.nodeToWorld = AffineTransform::translation(0, 0);
    dim.color = Color4B(0, 0, 0, 128);
    dim.coversScreen = true;
    // Spans -100 to 200 across and -20 to 120 up, past the quad on every side.
    const Rect output(-100, -20, 300, 140);
    const std::vector<SpriteQuad> parts = screenCover(dim, output);
    ASSERT_EQ(parts.size(), 1u);
    // Compares the placed box, so it doesn't matter how a part divides its position between quad
    // and transform.
    EXPECT_EQ(parts[0].nodeToWorld.apply(parts[0].quad), output);
    EXPECT_EQ(parts[0].color, dim.color);
    EXPECT_FALSE(parts[0].coversScreen);
}

TEST(ScreenCoverTest, APictureGoesOnSidewaysEveryOtherCopyMirrored) {
    // Copies sit 100 points apart, and those an odd number of steps from the original have its
    // flipX reversed. An output from -30 to 130 still gets whole copies at -100 and 100, not cut
    // ones.
    struct Case {
        const char* what;
        Rect output;
        bool flipX;
        std::vector<std::pair<float, bool>> parts;  // (left edge, mirrored), left to right
    } cases[] = {
        {"the output is the column", Rect(0, 0, 100, 100), false, {{0, false}}},
        {"a bar on each side", Rect(-100, 0, 300, 100), false, {{-100, true}, {0, false}, {100, true}}},
        {"a part copy reaching the edge", Rect(-30, 0, 160, 100), false, {{-100, true}, {0, false}, {100, true}}},
        {"two copies a side", Rect(-200, 0, 500, 100), false,
         {{-200, false}, {-100, true}, {0, false}, {100, true}, {200, false}}},
        {"a mirrored picture's copies unmirrored", Rect(-100, 0, 300, 100), true,
         {{-100, false}, {0, true}, {100, false}}},
        {"a tall window: no copies above or below", Rect(0, -100, 100, 300), false, {{0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SpriteQuad> parts = screenCover(picture(c.flipX), c.output);
        // The order of the parts is left open, so they are sorted by left edge to match the table.
        std::sort(parts.begin(), parts.end(), [](const SpriteQuad& a, const SpriteQuad& b) {
            return a.nodeToWorld.apply(a.quad).getMinX() < b.nodeToWorld.apply(b.quad).getMinX();
        });
        ASSERT_EQ(parts.size(), c.parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(parts[i].nodeToWorld.apply(parts[i].quad), Rect(c.parts[i].first, 0, 100, 100));
            EXPECT_EQ(parts[i].flipX, c.parts[i].second);
            // Mirroring shows in flipX alone; the texture rectangle stays as it was.
            EXPECT_EQ(parts[i].textureRect, Rect(0, 0, 50, 50));
            EXPECT_FALSE(parts[i].coversScreen);
        }
    }
}

TEST(ScreenCoverTest, ATurnedPictureIsDrawnAsItIs) {
    SpriteQuad q = picture();
    q.nodeToWorld = AffineTransform::rotationClockwise(10.f);
    // An upright picture would get three parts for this output; the turned one stays single.
    const std::vector<SpriteQuad> parts = screenCover(q, Rect(-100, 0, 300, 100));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].quad, q.quad);
    EXPECT_FALSE(parts[0].flipX);
}

TEST(ScreenCoverTest, TheDesignAreaIsCoveredByAnUprightBoxReachingEveryEdge) {
    const Size area(640, 1136);
    // One point short of an edge still counts as covering, four points do not. Moved left by 20,
    // the box ends at 620 and misses the right edge at 640. Scaled by 1.2 it runs from -64 to 704
    // across and from -113.6 to 1249.6 up, so it covers. The turned box is large enough to contain
    // the whole area, yet is refused because it isn't upright.
    struct Case {
        const char* what;
        Rect box;
        AffineTransform t;
        bool covers;
    } cases[] = {
        {"the design area", Rect(0, 0, 640, 1136), AffineTransform::identity(), true},
        {"past every edge", Rect(-10, -10, 700, 1200), AffineTransform::identity(), true},
        {"a point short of each edge", Rect(1, 1, 638, 1134), AffineTransform::identity(), true},
        {"four points short at the top", Rect(0, 0, 640, 1132), AffineTransform::identity(), false},
        {"moved left", Rect(0, 0, 640, 1136), AffineTransform::translation(-20, 0), false},
        {"scaled up from the centre", Rect(0, 0, 640, 1136),
         AffineTransform{1.2f, 0.f, 0.f, 1.2f, -64.f, -113.6f}, true},
        {"turned", Rect(-500, -500, 2000, 2000), AffineTransform::rotationClockwise(5.f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(coversArea(c.box, c.t, area), c.covers);
    }
}

}  // namespace
}  // namespace engine
