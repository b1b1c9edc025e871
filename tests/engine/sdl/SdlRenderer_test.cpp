// The pixel backend: what each kind of record looks like in pixels (probed
// at points whose colour is certain), render targets, and golden images of
// a few scenes that use every record kind.
#include "engine/render/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "SdlFixture.h"
#include "engine/app/GLView.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace sdltest;
using engine::Color3B;
using engine::Color4F;
using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

// Upright 32 × 16 picture: top row red | yellow, bottom row green | blue.
Color4B sheetPicture(int x, int y) { return y < 8 ? (x < 16 ? kRed : kYellow) : (x < 16 ? kGreen : kBlue); }

}  // namespace

// Gives each test a fresh scene under `root`, plus two registered frames cut from one sheet. A
// test hangs sprites on `root` through the helpers, draws them into an image and probes points
// well inside areas of flat colour, so that filtering along the edges does not decide the result.
class SdlRendererTest : public SdlFixture {
protected:
    // The base set-up goes first, since the pictures, the file lookup and the renderer used by the
    // tests build on it. The sheet must be written before its full path is asked for, and the
    // frames are registered under names that `frameSprite` can look up.
    void SetUp() override {
        SdlFixture::SetUp();
        // sheet.png holds the picture twice: upright at (0, 0), and stored
        // turned clockwise (16 × 32 texels) at (32, 0).
        writePicture("sheet.png", makeImage(64, 32, [](int x, int y) {
                         if (x < 32 && y < 16) return sheetPicture(x, y);
                         // Maps a stored texel back to the upright picture. Stored top-left (32,
                         // 0) reads `sheetPicture(0, 15)`, the green bottom-left corner, and
                         // stored top-right (47, 0) reads `sheetPicture(0, 0)`, the red top-left
                         // one: a clockwise quarter turn.
                         if (x >= 32 && x < 48) return sheetPicture(y, 15 - (x - 32));
                         return Color4B(0, 0, 0, 0);
                     }));
        const std::string sheet = engine::FileUtils::getInstance().fullPathForFilename("sheet.png");
        SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 32, 16)), "upright.png");
        // The rectangle gives the frame's upright size, 32 × 16, although the sheet stores it as
        // 16 wide and 32 tall. The final `true` marks it as stored turned; without it the
        // rectangle would take in empty texels to the right of x = 48.
        SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(sheet, Rect(32, 0, 32, 16), true),
                                                       "turned.png");
        root = Node::create();
    }
    void TearDown() override {
        // The scene goes before the base tears down its part, the reverse of the order in `SetUp`.
        root.reset();
        SdlFixture::TearDown();
    }

    // `root` holds the sprite once it is added, so the returned pointer is for further set-up and
    // lasts as long as the sprite stays in the scene. Position is the sprite's centre, in points
    // with y up.
    Sprite* sprite(const std::string& file, const Vec2& pos, float scale = 1.f) {
        Sprite* s = Sprite::create(file);
        s->setPosition(pos);
        s->setScale(scale);
        root->addChild(s);
        return s;
    }
    // The same as `sprite`, but the name is that of a registered frame and not of a file, so the
    // two frames of the sheet can be shown side by side.
    Sprite* frameSprite(const std::string& frame, const Vec2& pos, float scale = 1.f) {
        Sprite* s = Sprite::createWithSpriteFrameName(frame);
        s->setPosition(pos);
        s->setScale(scale);
        root->addChild(s);
        return s;
    }

    RefPtr<Node> root;
};

// The four quarters of the picture have different colours, so a wrong flip, a turn the wrong way
// or a swapped axis each puts some wrong colour under a probe. Both frames of the sheet should
// look alike on screen however they are stored.
TEST_F(SdlRendererTest, SpritesKeepTheirOrientationUnderFlipsTurnsAndRotatedFrames) {
    renderer->setClearColor(Color3B(0, 0, 0));
    sprite("quad.png", Vec2(50, 150), 2.f);                                // 64 × 64 around (50, 150)
    sprite("quad.png", Vec2(150, 150), 2.f)->setFlippedX(true);
    sprite("quad.png", Vec2(50, 50), 2.f)->setRotation(90.f);              // a quarter turn clockwise
    frameSprite("turned.png", Vec2(150, 60), 2.f);                          // stored turned, shown upright
    const Image image = draw(root.get());
    struct Probe {
        const char* what;
        int x, y;
        Color4B want;
    };
    // Coordinates are screen points with y up. A 64 × 64 sprite around (50, 150) has its quarters
    // centred 16 points from the middle, so probes 20 points out stay inside one quarter. The
    // turned frame is 64 × 32 around (150, 60), hence the smaller vertical steps.
    const Probe probes[] = {
        {"upright top-left", 30, 170, kRed},       {"upright top-right", 70, 170, kGreen},
        {"upright bottom-left", 30, 130, kBlue},   {"upright bottom-right", 70, 130, kWhite},
        {"flipped top-left", 130, 170, kGreen},    {"flipped top-right", 170, 170, kRed},
        // Turned clockwise, the red top-left corner is now at the top right.
        {"turned top-right", 70, 70, kRed},        {"turned top-left", 30, 70, kBlue},
        {"turned bottom-right", 70, 30, kGreen},   {"turned bottom-left", 30, 30, kWhite},
        {"rotated frame top-left", 130, 70, kRed}, {"rotated frame top-right", 170, 70, kYellow},
        {"rotated frame bottom-left", 130, 50, kGreen}, {"rotated frame bottom-right", 170, 50, kBlue},
        {"outside every sprite", 100, 100, Color4B(0, 0, 0, 255)},
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(at(image, p.x, p.y), p.want)) << p.what;
}

// A picture as large as a screen, turned part way (a window swinging in): the
// software renderer's triangle fill works in 32-bit integers, and a triangle
// this large with texel coordinates this far out used to overflow them, so it
// read outside the picture (wrong colours, or a crash). Drawn on the screen
// and into a render target, which draw turned pictures each their own way.
TEST_F(SdlRendererTest, ALargePictureTurnedPartWayShowsItsOwnTexels) {
    // Much larger than the screen, so that even when turned the picture reaches far past the edges
    // and the visible texels lie hundreds of texels in from its corners.
    constexpr int kBig = 1200;
    // Quadrants as quad.png has them, a band of yellow along the bottom edge.
    writePicture("big.png", makeImage(kBig, kBig, [](int x, int y) {
                     // `makeImage` counts y downwards, so these are the last 40 rows, 1160 to
                     // 1199. The test must come before the quadrants, which would otherwise claim
                     // those rows.
                     if (y >= kBig - 40) return kYellow;
                     return y < kBig / 2 ? (x < kBig / 2 ? kRed : kGreen) : (x < kBig / 2 ? kBlue : kWhite);
                 }));
    renderer->setClearColor(Color3B(0, 0, 0));
    struct Case {
        float degrees;
        Vec2 position;  // of the picture's centre
    };
    // Centred, and far off to one side so most of each triangle is off screen.
    const Case cases[] = {{30.f, Vec2(100, 100)}, {-60.f, Vec2(100, 100)}, {15.f, Vec2(700, 100)}};
    for (const bool intoTarget : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(intoTarget ? "into a render target" : "on the screen");
            // Drops the picture of the previous case. Without this the earlier turns would stay in
            // the scene and show wherever the new one does not cover them.
            root->removeAllChildren();
            Sprite* big = sprite("big.png", c.position);
            big->setRotation(c.degrees);
            Image image;
            if (intoTarget) {
                // The target is never added to the scene, so the `RefPtr` is what keeps it alive
                // until its pixels have been read back. It has the screen's size, which lets the
                // same probe coordinates serve both paths.
                RefPtr<engine::RenderTexture> rt = engine::RenderTexture::create(kSide, kSide);
                ASSERT_TRUE(rt);
                rt->beginWithClear(0.f, 0.f, 0.f, 1.f);
                // Everything visited between `beginWithClear` and `end` lands in the target. The
                // pixels are read after `end`, when the drawing into it is complete.
                root->visit(*renderer);
                rt->end();
                image = renderer->readRenderTarget(rt->getTargetName());
            } else {
                image = draw(root.get());
            }
            ASSERT_EQ(image.width, kSide);
            // Each pixel shows the texel under it, turned back into the picture.
            const float rad = c.degrees * 3.14159265f / 180.f;
            // Counts the probes that were really compared, because the loop below skips many and
            // would pass without having looked at anything if it skipped them all.
            int checked = 0;
            for (int y = 5; y < kSide; y += 10) {
                for (int x = 5; x < kSide; x += 10) {
                    // Clockwise turn in a y-up space: undo it.
                    const float dx = x + 0.5f - c.position.x, dy = y + 0.5f - c.position.y;
                    // The inverse of a clockwise turn by `rad`. For 30 degrees around (100, 100),
                    // pixel (125, 105) has its centre at offset (25.5, 5.5), which turns back to
                    // about (19.3, 17.5) in the picture's own axes.
                    const float px = dx * std::cos(rad) - dy * std::sin(rad);
                    const float py = dx * std::sin(rad) + dy * std::cos(rad);
                    // Moves the origin from the centre to the top-left corner and flips y. The
                    // offset (19.3, 17.5) becomes texel (619.3, 582.5), right of the middle and
                    // above it, so green is expected.
                    const float tx = px + kBig / 2.f, ty = kBig / 2.f - py;  // texel, y down
                    // Skip pixels near an edge between colours, where filtering may mix.
                    auto clear = [](float v, float edge) { return std::fabs(v - edge) > 3.f; };
                    if (tx < 3.f || ty < 3.f || tx > kBig - 3.f || ty > kBig - 3.f) continue;
                    // The inner colour edges lie at 600 in both directions and at 1160 for the
                    // yellow band. A pixel less than about 3 texels from one of them may blend two
                    // colours, so it proves nothing.
                    if (!clear(tx, kBig / 2.f) || !clear(ty, kBig / 2.f) || !clear(ty, kBig - 40.f)) continue;
                    const Color4B want = ty >= kBig - 40 ? kYellow
                                         : ty < kBig / 2 ? (tx < kBig / 2 ? kRed : kGreen)
                                                         : (tx < kBig / 2 ? kBlue : kWhite);
                    EXPECT_TRUE(near(at(image, x, y), want)) << c.degrees << " degrees, at " << x << ", " << y;
                    ++checked;
                }
            }
            // The grid has 20 × 20 = 400 points. Even the case with the picture off to one side
            // leaves well over 100 of them to compare; a lower count means that the geometry of
            // the test no longer fits the picture.
            EXPECT_GT(checked, 100) << c.degrees << " degrees: the picture covers the screen";
        }
    }
}

// On a black background opacity reads directly as brightness, so half faded white comes out as 255
// × 128 / 255 = 128 in each channel.
TEST_F(SdlRendererTest, TintsAndCascadingOpacityMultiplyTheColour) {
    renderer->setClearColor(Color3B(0, 0, 0));
    Sprite* tinted = sprite("white.png", Vec2(40, 100), 4.f);
    tinted->setColor(Color3B(255, 128, 0));
    Sprite* faded = sprite("white.png", Vec2(100, 100), 4.f);
    faded->setOpacity(128);
    Node* parent = Node::create();
    // Lets the parent's opacity multiply into that of its child. The child's own 128 alone would
    // give a grey of 128, and the probe below expects 64.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    root->addChild(parent);
    Sprite* child = Sprite::create("white.png");
    child->setOpacity(128);
    child->setScale(4.f);
    child->setPosition(Vec2(160, 100));
    parent->addChild(child);
    const Image image = draw(root.get());
    EXPECT_TRUE(near(at(image, 40, 100), Color4B(255, 128, 0, 255)));
    EXPECT_TRUE(near(at(image, 100, 100), Color4B(128, 128, 128, 255), 4));
    EXPECT_TRUE(near(at(image, 160, 100), Color4B(64, 64, 64, 255), 4));  // 128 × 128 / 255
}

// A tint multiplies each texel of a coloured picture, channel by channel: the
// same picture or sheet shown with several tints at once, upright, turned and
// faded, each keeps its own tint and its own frame of the sheet.
TEST_F(SdlRendererTest, TintsMultiplyEachTexelOfAColouredPicture) {
    renderer->setClearColor(Color3B(0, 0, 0));
    const Color3B orange(255, 128, 0), cyan(0, 255, 255);
    struct Case {
        const char* what;
        Sprite* s;
        Color3B tint;
        uint8_t opacity;
        // The colour at each quarter's centre, offsets from the sprite's centre.
        std::vector<std::pair<Vec2, Color4B>> want;
    };
    const Color4B black(0, 0, 0, 255);
    // Later lines pick out entries 0, 1 and 3 by index, so the order of this table matters.
    // Expected colours are texel × tint / 255: white under orange gives (255, 128, 0), green gives
    // (0, 128, 0) and blue gives black. The faded entry halves that again, over black.
    Case cases[] = {
        {"orange", sprite("quad.png", Vec2(40, 160), 2.f), orange, 255,
         {{Vec2(-16, 16), kRed}, {Vec2(16, 16), Color4B(0, 128, 0, 255)}, {Vec2(-16, -16), black},
          {Vec2(16, -16), Color4B(255, 128, 0, 255)}}},
        {"cyan, the same picture", sprite("quad.png", Vec2(110, 160), 2.f), cyan, 255,
         {{Vec2(-16, 16), black}, {Vec2(16, 16), kGreen}, {Vec2(-16, -16), kBlue},
          {Vec2(16, -16), Color4B(0, 255, 255, 255)}}},
        {"orange and half faded", sprite("quad.png", Vec2(170, 160), 1.f), orange, 128,
         {{Vec2(-8, 8), Color4B(128, 0, 0, 255)}, {Vec2(8, -8), Color4B(128, 64, 0, 255)}}},
        {"orange, turned a quarter", sprite("quad.png", Vec2(40, 90), 2.f), orange, 255,
         {{Vec2(16, 16), kRed}, {Vec2(-16, -16), Color4B(255, 128, 0, 255)}, {Vec2(16, -16), Color4B(0, 128, 0, 255)}}},
        // Two frames of one sheet, one stored turned, with the same tint.
        {"upright frame", frameSprite("upright.png", Vec2(120, 90), 2.f), orange, 255,
         {{Vec2(-16, 8), kRed}, {Vec2(16, 8), Color4B(255, 128, 0, 255)}, {Vec2(-16, -8), Color4B(0, 128, 0, 255)},
          {Vec2(16, -8), black}}},
        {"frame stored turned", frameSprite("turned.png", Vec2(120, 30), 2.f), orange, 255,
         {{Vec2(-16, 8), kRed}, {Vec2(16, 8), Color4B(255, 128, 0, 255)}, {Vec2(-16, -8), Color4B(0, 128, 0, 255)},
          {Vec2(16, -8), black}}},
    };
    // The turn comes after the table is built, since the helper places sprites upright. The
    // expected colours of this entry already allow for it: red has moved from the top left to the
    // top right.
    cases[3].s->setRotation(90.f);
    for (Case& c : cases) {
        c.s->setColor(c.tint);
        c.s->setOpacity(c.opacity);
    }
    // Frames later, with every tint swapped, each still shows its own.
    for (const bool swapped : {false, true}) {
        // The two sprites show the same picture, so swapping both the tints and the expected lists
        // keeps each sprite matched with its tint. A result kept from the first frame by picture
        // or by sprite, and not by colour, would show the old tint here.
        if (swapped) {
            cases[0].s->setColor(cyan);
            cases[1].s->setColor(orange);
            std::swap(cases[0].want, cases[1].want);
        }
        const Image image = draw(root.get());
        for (const Case& c : cases) {
            for (const auto& [offset, want] : c.want) {
                // Sprite positions and offsets are whole numbers, so the casts lose nothing, and
                // the probe lands at the centre of a quarter, far from any colour edge.
                const Vec2 p = c.s->getPosition() + offset;
                EXPECT_TRUE(near(at(image, static_cast<int>(p.x), static_cast<int>(p.y)), want, 4))
                    << c.what << (swapped ? ", tints swapped" : "") << ", at offset " << offset.x << ", " << offset.y;
            }
        }
    }
}

// Tinted copies of a picture are kept for the next frames within a bound:
// many tints of a large picture, past it, each still show their own colour.
TEST_F(SdlRendererTest, ManyTintsOfALargePictureEachShowTheirColour) {
    // One copy has 1100 × 1100 = 1.21 million texels and the six tints together about 7.3 million,
    // although each sprite covers a mere 20 × 20 points on the screen.
    constexpr int kBig = 1100;
    writePicture("grey.png", makeImage(kBig, kBig, [](int, int) { return Color4B(200, 200, 200, 255); }));
    renderer->setClearColor(Color3B(0, 0, 0));
    const Color3B tints[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    std::vector<Sprite*> sprites;
    for (size_t i = 0; i < std::size(tints); ++i) {
        // The scale 20 / 1100 shrinks the picture to 20 points, and the centres lie 30 points
        // apart from x = 20 to x = 170, so neighbours do not overlap and each probe sees a single
        // tint.
        Sprite* s = sprite("grey.png", Vec2(20.f + 30.f * static_cast<float>(i), 100.f), 20.f / kBig);
        s->setColor(tints[i]);
        sprites.push_back(s);
    }
    // The second frame asks for all six tints again after the later ones have been through, so a
    // copy that was dropped has to be made anew with the right colour.
    for (int frame = 0; frame < 2; ++frame) {
        const Image image = draw(root.get());
        for (size_t i = 0; i < std::size(tints); ++i) {
            const Color3B& t = tints[i];
            // The product is worked out as an `int`, so 255 × 200 does not overflow eight bits.
            // Full channels give 200 and empty ones give 0.
            auto grey = [](uint8_t c) { return static_cast<uint8_t>(c * 200 / 255); };
            EXPECT_TRUE(near(at(image, static_cast<int>(sprites[i]->getPosition().x), 100),
                             Color4B(grey(t.r), grey(t.g), grey(t.b), 255), 4))
                << "tint " << i << ", frame " << frame;
        }
    }
}

// The outer clip spans 20 to 140 and the inner one 60 to 180 in both directions, so the fill may
// show from 60 to 140. The fill itself covers the whole screen, which leaves the clips alone to
// decide where it ends.
TEST_F(SdlRendererTest, UntexturedQuadsFillTheirRectangleAndClipsNest) {
    renderer->setClearColor(Color3B(0, 0, 0));
    auto* outer = engine::ClippingRectangleNode::create(Rect(20, 20, 120, 120));
    auto* inner = engine::ClippingRectangleNode::create(Rect(60, 60, 120, 120));
    root->addChild(outer);
    outer->addChild(inner);
    auto* fill = engine::ui::Layout::create();
    fill->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    fill->setBackGroundColor(Color3B(0, 200, 255));
    fill->setContentSize(Size(kSide, kSide));
    inner->addChild(fill);
    const Image image = draw(root.get());
    EXPECT_TRUE(near(at(image, 100, 100), Color4B(0, 200, 255, 255))) << "inside both clips";
    EXPECT_TRUE(near(at(image, 40, 40), Color4B(0, 0, 0, 255))) << "inside the outer clip only";
    EXPECT_TRUE(near(at(image, 160, 160), Color4B(0, 0, 0, 255))) << "inside the inner clip only";
    // The point lies 2 points in from the top-left corner of the shared area, which catches a clip
    // that is a few pixels too small or upside down.
    EXPECT_TRUE(near(at(image, 62, 138), Color4B(0, 200, 255, 255))) << "just inside the corner";
    // The clip ends with its node: a later quad covers the screen again.
    renderer->beginFrame(Size(kSide, kSide));
    root->visit(*renderer);
    fill->removeFromParent();
    fill->visit(*renderer);
    renderer->endFrame();
    EXPECT_TRUE(near(at(renderer->readScreen(), 5, 5), Color4B(0, 200, 255, 255)));
}

// The probes follow from distances. For the dot of radius 20, (40, 177) is 17 from the centre and
// (58, 178) about 25.5. For the segment of radius 10, (32, 60) is 8 past its end and (32, 68)
// about 11.3 away, though a square end would contain it.
TEST_F(SdlRendererTest, DotsAndSegmentsHaveRoundEndsAndTakeTheNodeOpacity) {
    renderer->setClearColor(Color3B(0, 0, 0));
    auto* d = engine::DrawNode::create();
    d->drawDot(Vec2(40, 160), 20.f, Color4F(0.f, 1.f, 0.f, 1.f));
    d->drawSegment(Vec2(40, 60), Vec2(160, 60), 10.f, Color4F(1.f, 1.f, 1.f, 1.f));
    root->addChild(d);
    Image image = draw(root.get());
    EXPECT_TRUE(near(at(image, 40, 160), kGreen));
    EXPECT_TRUE(near(at(image, 40, 177), kGreen)) << "inside the dot's rim";
    EXPECT_TRUE(near(at(image, 58, 178), Color4B(0, 0, 0, 255))) << "outside the circle, inside its square";
    EXPECT_TRUE(near(at(image, 100, 68), kWhite)) << "along the segment";
    EXPECT_TRUE(near(at(image, 32, 60), kWhite)) << "round end, on the axis";
    EXPECT_TRUE(near(at(image, 32, 68), Color4B(0, 0, 0, 255))) << "round end cuts the square corner";
    // The shapes are not drawn again into the node: its opacity is applied when it is next
    // visited, to shapes recorded earlier.
    d->setOpacity(128);
    image = draw(root.get());
    EXPECT_TRUE(near(at(image, 100, 60), Color4B(128, 128, 128, 255), 4));
}

TEST_F(SdlRendererTest, ParticlesBlendNormallyOrAdditively) {
    renderer->setClearColor(Color3B(40, 40, 40));
    // Two squares with a side of 40 share a centre and one is turned by 45 degrees, so the middle
    // is covered twice and the tips of the turned square once. The batches keep a pointer to this
    // list, so it must outlive the draw calls.
    const std::vector<engine::Particle> pair = {
        {Vec2(0, 0), 40.f, 0.f, Color4F(0.5f, 0.f, 0.f, 1.f)},
        {Vec2(0, 0), 40.f, 45.f, Color4F(0.5f, 0.f, 0.f, 1.f)},
    };
    const std::string white = engine::FileUtils::getInstance().fullPathForFilename("white.png");
    renderer->beginFrame(Size(kSide, kSide));
    engine::ParticleBatch normal;
    normal.textureFile = white;
    normal.particles = &pair;
    normal.nodeToWorld = engine::AffineTransform::translation(50, 100);
    renderer->drawParticles(normal);
    // Copied from the normal batch so that the blend mode and the place are the sole differences.
    // The dots further down are copied from `normal` as well, and so blend normally.
    engine::ParticleBatch additive = normal;
    additive.additive = true;
    additive.nodeToWorld = engine::AffineTransform::translation(150, 100);
    renderer->drawParticles(additive);
    engine::ParticleBatch dots = normal;
    dots.textureFile = "";  // no picture: soft round dots
    dots.nodeToWorld = engine::AffineTransform::translation(100, 30);
    renderer->drawParticles(dots);
    renderer->endFrame();
    const Image image = renderer->readScreen();
    EXPECT_TRUE(near(at(image, 50, 100), Color4B(128, 0, 0, 255), 4)) << "the upper particle covers";
    EXPECT_TRUE(near(at(image, 150, 100), Color4B(255, 40, 40, 255), 4)) << "40 + 128 + 128, clamped";
    // The dots have a radius of 20, half the particle size. At 19 points from the centre almost
    // nothing is left of the colour, and the grey background shows through.
    EXPECT_TRUE(near(at(image, 100, 30), Color4B(128, 0, 0, 255), 6)) << "the dot's centre is solid";
    EXPECT_TRUE(near(at(image, 100 + 19, 30), Color4B(40, 40, 40, 255), 8)) << "its rim fades out";
    // The rotated square reaches past the other one's corner only along the diagonals' normals.
    EXPECT_TRUE(near(at(image, 150, 100 + 26), Color4B(168, 40, 40, 255), 4));
}

TEST_F(SdlRendererTest, RenderTargetsAreDrawnOffscreenShownUprightAndSaved) {
    renderer->setClearColor(Color3B(0, 0, 0));
    auto* rt = engine::RenderTexture::create(64, 64);
    ASSERT_NE(rt, nullptr);
    // The sprite has no parent to hold it, so the `RefPtr` does. Scaled by 2 and centred at (32,
    // 32), it fills the 64 × 64 target exactly.
    RefPtr<Sprite> content = Sprite::create("quad.png");
    content->setScale(2.f);
    content->setPosition(Vec2(32, 32));
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    content->visit(*renderer);
    rt->end();
    // The image upright, top row first, as a file holds it.
    const Image image = renderer->readRenderTarget(rt->getTargetName());
    ASSERT_EQ(image.width, 64);
    // `image.at` counts y downwards, so (10, 10) is the top left, unlike the screen probes made
    // with `at`. Alpha is set to 255 here so that the comparison looks at colour alone.
    EXPECT_TRUE(near(Color4B(image.at(10, 10)[0], image.at(10, 10)[1], image.at(10, 10)[2], 255), kRed));
    EXPECT_TRUE(near(Color4B(image.at(54, 54)[0], image.at(54, 54)[1], image.at(54, 54)[2], 255), kWhite));
    // Shown by its sprite, it looks like what was drawn into it.
    root->addChild(rt);
    // The position is the picture's bottom-left corner and not its centre: the target covers 68 to
    // 132 in both directions, and the probes lie 10 points inside each corner.
    rt->setPosition(Vec2(68, 68));
    const Image screen = draw(root.get());
    EXPECT_TRUE(near(at(screen, 78, 122), kRed));
    EXPECT_TRUE(near(at(screen, 122, 122), kGreen));
    EXPECT_TRUE(near(at(screen, 78, 78), kBlue));
    EXPECT_TRUE(near(at(screen, 122, 78), kWhite));
    // Saved in both formats, upright.
    for (const char* name : {"target.png", "target.jpg"}) {
        // The files are read back from disk, so the test covers the saving as well as the pixels.
        // JPEG is lossy, which is why the tolerance below is as wide as 24; red on top at the left
        // and green at the right show that the rows were not saved upside down.
        SCOPED_TRACE(name);
        ASSERT_TRUE(rt->saveToFile(folder + name));
        const Image file = engine::sdl::loadImage(folder + name);
        ASSERT_EQ(file.width, 64);
        EXPECT_TRUE(near(Color4B(file.at(10, 10)[0], file.at(10, 10)[1], file.at(10, 10)[2], 255), kRed, 24));
        EXPECT_TRUE(near(Color4B(file.at(54, 10)[0], file.at(54, 10)[1], file.at(54, 10)[2], 255), kGreen, 24));
    }
    // An extension other than the supported ones makes the save return false and log a problem,
    // instead of writing a file in some other format.
    EXPECT_FALSE(rt->saveToFile(folder + "target.bmp"));
    expectProblem("the format follows the extension");
}

// Targets are opened and closed like brackets, the inner one within the outer one and both within
// a screen frame that has a clip. Each end must bring back the target that was being drawn before,
// along with its clip.
TEST_F(SdlRendererTest, NestedTargetsReturnToTheTargetAndClipOutsideThem) {
    renderer->setClearColor(Color3B(0, 0, 0));
    renderer->beginFrame(Size(kSide, kSide));
    renderer->pushClip(Rect(0, 0, 100, 100));
    renderer->beginRenderTarget("@rt/outer", Size(50, 50), true, Color4F(0.f, 0.f, 1.f, 1.f));
    renderer->beginRenderTarget("@rt/inner", Size(10, 10), true, Color4F(1.f, 0.f, 0.f, 1.f));
    renderer->endRenderTarget("@rt/inner");
    // Back in the outer target, whose own space is not clipped by the screen's clip.
    engine::SpriteQuad q;
    // In the outer target's own y-up space this is the top-right corner, so it is found at (45, 5)
    // in the image, which counts y downwards. If closing the inner target led straight back to the
    // screen, that pixel would still be blue.
    q.quad = Rect(40, 40, 10, 10);
    q.color = kWhite;
    renderer->drawQuad(q);
    renderer->endRenderTarget("@rt/outer");
    // Back on screen, inside the clip again.
    q.quad = Rect(0, 0, kSide, kSide);
    q.color = kGreen;
    // The quad asks for the whole screen, but the clip pushed before the targets were opened still
    // limits it to 0 to 100. So (50, 50) turns green and (150, 150) stays black.
    renderer->drawQuad(q);
    renderer->popClip();
    renderer->endFrame();
    const Image outer = renderer->readRenderTarget("@rt/outer");
    ASSERT_EQ(outer.width, 50);
    EXPECT_TRUE(near(Color4B(outer.at(5, 45)[0], outer.at(5, 45)[1], outer.at(5, 45)[2], 255), kBlue));
    EXPECT_TRUE(near(Color4B(outer.at(45, 5)[0], outer.at(45, 5)[1], outer.at(45, 5)[2], 255), kWhite));
    const Image screen = renderer->readScreen();
    EXPECT_TRUE(near(at(screen, 50, 50), kGreen));
    EXPECT_TRUE(near(at(screen, 150, 150), Color4B(0, 0, 0, 255)));
    // After its release the name behaves like one never used: reading gives an empty image, and
    // saving returns false and logs a problem.
    renderer->releaseRenderTarget("@rt/outer");
    EXPECT_TRUE(renderer->readRenderTarget("@rt/outer").empty());
    EXPECT_FALSE(renderer->saveRenderTarget("@rt/outer", folder + "gone.png"));
    expectProblem("has never been drawn");
}

// A renderer that logs at each attempt would fill the log at frame rate. Two frames ask for the
// same missing file, and exactly one entry is expected, while the area of the quad keeps the clear
// colour.
TEST_F(SdlRendererTest, AMissingPictureIsNamedOnceAndDrawsNothing) {
    renderer->setClearColor(Color3B(0, 0, 0));
    engine::SpriteQuad q;
    q.textureFile = "no_such_picture.png";
    q.textureRect = Rect(0, 0, 10, 10);
    q.quad = Rect(0, 0, 100, 100);
    for (int i = 0; i < 2; ++i) {
        renderer->beginFrame(Size(kSide, kSide));
        renderer->drawQuad(q);
        renderer->endFrame();
    }
    EXPECT_TRUE(near(at(renderer->readScreen(), 50, 50), Color4B(0, 0, 0, 255)));
    ASSERT_EQ(log.problems().size(), 1u);
    expectProblem("'no_such_picture.png' cannot be read");
}

TEST_F(SdlRendererTest, TheDesignSizeIsStretchedOverTheOutputAndTheClearIsAGradient) {
    // The probes show the order of the arguments: the first colour is at the top, the second at
    // the given fraction of the height and the last at the bottom. At 0.5 of 200 rows, green is
    // due at row 100.
    renderer->setClearGradient(Color3B(0, 0, 255), Color3B(0, 255, 0), 0.5f, Color3B(255, 0, 0));
    renderer->beginFrame(Size(100, 100));  // half the output: every point is 2 × 2 pixels
    engine::SpriteQuad q;
    q.quad = Rect(0, 0, 10, 10);
    q.color = kWhite;
    renderer->drawQuad(q);
    renderer->endFrame();
    const Image image = renderer->readScreen();
    // The 10 point quad becomes 20 pixels wide and high, so pixel 19 is the last one inside it and
    // 21 is clear of its edge.
    EXPECT_TRUE(near(at(image, 19, 19), kWhite));
    EXPECT_FALSE(near(at(image, 21, 21), kWhite));
    EXPECT_TRUE(near(Color4B(image.at(100, 0)[0], image.at(100, 0)[1], image.at(100, 0)[2], 255), kBlue, 6));
    EXPECT_TRUE(near(Color4B(image.at(100, 100)[0], image.at(100, 100)[1], image.at(100, 100)[2], 255), kGreen, 6));
    EXPECT_TRUE(near(Color4B(image.at(100, 199)[0], image.at(100, 199)[1], image.at(100, 199)[2], 255), kRed, 6));
}

// A window wider or taller than the design's proportions shows the design
// area in a column of its own, with the clear colour in the bars beside it.
// A colour panel covering the design area darkens those bars as it darkens
// the column; any other fill stays inside the column.
class SdlColumnTest : public SdlRendererTest {
protected:
    // Bright in all three channels, so that darkening by half is easy to tell from no change at
    // all.
    static constexpr Color3B kSky{200, 160, 120};
    // Draws `root` on an output of `w` x `h` pixels whose 100 x 100 column
    // (design 100 x 100, one point a pixel) starts `offset` pixels from the
    // bottom-left corner.
    Image drawInColumn(int w, int h, const Vec2& offset) {
        std::string error;
        // A separate output is made for each call, since the fixture's own renderer has a fixed
        // size and no bars beside the design area.
        auto out = engine::sdl::SdlRenderer::createOffscreen(w, h, &error);
        EXPECT_TRUE(out) << error;
        // A fatal gtest assertion cannot be used in a function that returns a value, so a failure
        // is reported and an empty image returned. Its width then differs from the one a caller
        // asked for.
        if (!out) return Image();
        engine::GLView* view = engine::GLView::create("column");
        // Frame and design size are equal, so the view scales by 1 and one point is one pixel. The
        // bars come from the larger output together with the view offset set below, not from the
        // view's own fitting.
        view->setFrameSize(100, 100);
        view->setDesignResolutionSize(100, 100, engine::ResolutionPolicy::SHOW_ALL);
        engine::Director::getInstance().setOpenGLView(view);
        out->setView(view);
        out->setViewOffset(offset);
        out->setClearColor(kSky);
        out->beginFrame(Size(100, 100));
        root->visit(*out);
        out->endFrame();
        Image image = out->readScreen();
        // Detaches the view once the pixels have been read, so that the output does not hold on to
        // it while going away at the end of the call.
        out->setView(nullptr);
        return image;
    }
    // Black at opacity 128 keeps 127 / 255 of what lies beneath: 200, 160, 120 becomes about 100,
    // 80, 60, the `dimmed` colour of the tests. The position is the bottom-left corner, so the
    // default one starts at the design origin.
    engine::ui::Layout* panel(const Size& size, const Vec2& pos = Vec2()) {
        auto* p = engine::ui::Layout::create();
        p->setContentSize(size);
        p->setPosition(pos);
        p->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
        p->setBackGroundColor(Color3B(0, 0, 0));
        p->setBackGroundColorOpacity(128);
        root->addChild(p);
        return p;
    }
    // Unlike `at`, this works for outputs of any size and keeps the alpha that was read.
    static Color4B pixel(const Image& image, int x, int y) {  // y down, as the image holds it
        const uint8_t* p = image.at(x, y);
        return Color4B(p[0], p[1], p[2], p[3]);
    }
};

TEST_F(SdlColumnTest, ADimOverTheDesignAreaDarkensTheBarsBesideTheColumnToo) {
    const Color4B dimmed(100, 80, 60, 255), sky(kSky, 255);
    struct Case {
        const char* what;
        int w, h;
        Vec2 offset;
        std::vector<std::pair<int, int>> bars;  // pixels outside the column
        std::pair<int, int> inside;
    } cases[] = {
        {"a wide window", 300, 100, Vec2(100, 0), {{2, 50}, {99, 5}, {200, 95}, {297, 50}}, {150, 50}},
        {"a tall window", 100, 300, Vec2(0, 100), {{50, 2}, {5, 99}, {95, 200}, {50, 297}}, {50, 150}},
    };
    // The panel is added once and the same scene is drawn for both windows, so the difference in
    // result comes from the output's shape alone.
    panel(Size(100, 100));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image image = drawInColumn(c.w, c.h, c.offset);
        ASSERT_EQ(image.width, c.w);
        EXPECT_TRUE(near(pixel(image, c.inside.first, c.inside.second), dimmed, 3)) << "the column";
        for (const auto& [x, y] : c.bars) {
            SCOPED_TRACE(testing::Message() << "bar pixel " << x << ", " << y);
            EXPECT_TRUE(near(pixel(image, x, y), dimmed, 3));
            EXPECT_FALSE(near(pixel(image, x, y), sky, 30));
        }
    }
}

TEST_F(SdlColumnTest, OtherFillsAndClippedDimsStayInsideTheColumn) {
    const Color4B dimmed(100, 80, 60, 255), sky(kSky, 255);
    // A panel short of the design area (the width only), and a dim under a
    // clip: each darkens what it covers in the column, never a bar.
    panel(Size(100, 40));
    // The clip spans 60 to 90 points, which is pixels 160 to 190 across and rows 10 to 40 from the
    // top. The first panel covers the lowest 40 points, rows 60 to 99, so the two dark areas do
    // not touch.
    auto* clip = engine::ClippingRectangleNode::create(Rect(60, 60, 30, 30));
    root->addChild(clip);
    auto* clipped = panel(Size(100, 100));
    // `panel` has already put the node under `root`. The extra reference keeps it alive between
    // leaving that parent and joining the clip, and is given back once the clip holds it.
    clipped->retain();
    clipped->removeFromParent();
    clip->addChild(clipped);
    clipped->release();
    const Image image = drawInColumn(300, 100, Vec2(100, 0));
    EXPECT_TRUE(near(pixel(image, 150, 80), dimmed, 3)) << "the band in the column";
    EXPECT_TRUE(near(pixel(image, 175, 25), dimmed, 3)) << "inside the clip";
    // Column point (50, 70) is above the lower panel and left of the clip, so the sky must still
    // show there undimmed.
    EXPECT_TRUE(near(pixel(image, 150, 30), sky, 3)) << "the column between them";
    // Two probes on each side, level with the lower panel and with the clip, so that either fill
    // leaking sideways would be caught.
    for (const auto& [x, y] : {std::pair{50, 80}, {250, 80}, {50, 25}, {250, 25}}) {
        SCOPED_TRACE(testing::Message() << "bar pixel " << x << ", " << y);
        EXPECT_TRUE(near(pixel(image, x, y), sky, 3));
    }
}

TEST_F(SdlColumnTest, ABackdropPictureGoesOnMirroredBesideTheColumn) {
    // quad.png over the design area: red | green above, blue | white below.
    auto* backdrop = engine::ui::ImageView::create("quad.png");
    // Lets the size set below count instead of the picture's own, so the small picture is
    // stretched over the whole design area. With the anchor at (0, 0) it starts exactly in the
    // bottom-left corner.
    backdrop->ignoreContentAdaptWithSize(false);
    backdrop->setAnchorPoint(Vec2(0, 0));
    backdrop->setContentSize(Size(100, 100));
    root->addChild(backdrop);
    const Image image = drawInColumn(300, 100, Vec2(100, 0));
    struct Probe {
        int x, y;
        Color4B want;
        const char* what;
    } probes[] = {
        {120, 20, kRed, "the column's own top left"},
        {180, 80, kWhite, "the column's own bottom right"},
        {90, 20, kRed, "left of the column: its left edge, mirrored"},
        {10, 20, kGreen, "the window's left edge: the picture's right edge"},
        {10, 80, kWhite, "below it"},
        {210, 20, kGreen, "right of the column: its right edge, mirrored"},
        {290, 80, kBlue, "the window's right edge: the picture's left edge"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(pixel(image, p.x, p.y), p.want)) << p.what;
}

TEST_F(SdlColumnTest, InsideARenderTargetAScreenFillKeepsToItsRectangle) {
    renderer->setClearColor(Color3B(0, 0, 0));
    renderer->beginFrame(Size(kSide, kSide));
    renderer->beginRenderTarget("@rt/screen", Size(50, 50), true, Color4F(0.f, 0.f, 1.f, 1.f));
    engine::SpriteQuad q;
    q.quad = Rect(0, 0, 20, 20);
    q.color = kWhite;
    // Marks the quad as covering the screen, although its rectangle is a 20 × 20 corner. Inside a
    // target there are no bars to carry the fill into, so the rectangle alone must be painted.
    q.coversScreen = true;
    renderer->drawQuad(q);
    renderer->endRenderTarget("@rt/screen");
    renderer->endFrame();
    const Image target = renderer->readRenderTarget("@rt/screen");
    ASSERT_EQ(target.width, 50);
    // The quad lies at the bottom left in y-up points, which is rows 30 to 49 of the image counted
    // from the top. Pixel (40, 10), in the opposite corner, must keep the target's clear colour.
    EXPECT_TRUE(near(pixel(target, 10, 40), kWhite));
    EXPECT_TRUE(near(pixel(target, 40, 10), kBlue)) << "the target's own clear beside the quad";
    renderer->releaseRenderTarget("@rt/screen");
}

// --- Golden images ---------------------------------------------------------------

TEST_F(SdlRendererTest, GoldenSprites) {
    // A gradient behind everything makes wrong blending visible wherever a sprite or panel is
    // translucent, because the background differs from row to row.
    renderer->setClearGradient(Color3B(29, 43, 83), Color3B(61, 90, 152), 0.55f, Color3B(244, 162, 97));
    sprite("quad.png", Vec2(40, 160), 1.5f);
    sprite("quad.png", Vec2(100, 160), 1.5f)->setFlippedY(true);
    // Turn, tint and opacity are combined on one sprite, so this covers the way they work together
    // and not each by itself.
    Sprite* spun = sprite("quad.png", Vec2(160, 160), 1.5f);
    spun->setRotation(30.f);
    spun->setColor(Color3B(255, 160, 60));
    spun->setOpacity(200);
    frameSprite("turned.png", Vec2(50, 95), 2.f)->setFlippedX(true);
    // Replaces the scale of 2 set by the helper. A negative y mirrors the frame vertically without
    // the flip flags, and the 32 × 16 frame ends up 64 × 16.
    frameSprite("upright.png", Vec2(140, 95), 2.f)->setScale(2.f, -1.f);
    auto* panel = engine::ui::Layout::create();
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(Color3B(255, 255, 255));
    panel->setBackGroundColorOpacity(90);
    panel->setContentSize(Size(120, 40));
    panel->setPosition(Vec2(70, 10));
    root->addChild(panel);
    // A dark border 8 texels wide around a light 8 × 8 middle, so that badly cut slices show up as
    // a border of uneven width.
    writePicture("frame9.png", makeImage(24, 24, [](int x, int y) {
                     const bool edge = x < 8 || y < 8 || x >= 16 || y >= 16;
                     return edge ? Color4B(30, 30, 60, 255) : Color4B(255, 220, 120, 255);
                 }));
    auto* nine = engine::ui::ImageView::create("frame9.png");
    nine->ignoreContentAdaptWithSize(false);
    nine->setContentSize(Size(60, 40));
    // The insets match the painted border. At 60 × 40 the corners keep their 8 × 8 size while the
    // middle stretches to 44 × 24; a plain stretch of the picture would thicken the border to 20
    // by about 13.
    nine->setCapInsets({8, 8, 8, 8});
    nine->setPosition(Vec2(5, 10));
    root->addChild(nine);
    compareGolden("sprites", draw(root.get()));
}

TEST_F(SdlRendererTest, GoldenTexts) {
    renderer->setClearColor(Color3B(250, 246, 229));
    // Adds the label to `root` with a shared dark colour and returns it, so the calls below can
    // change single properties before the scene is drawn.
    auto label = [&](const std::string& text, const std::string& font, float size, const Vec2& pos) {
        engine::Label* l = engine::Label::createWithSystemFont(text, font, size);
        l->setPosition(pos);
        l->setTextColor(Color4B(32, 12, 4, 255));
        root->addChild(l);
        return l;
    };
    label("WORD 42", "LeagueSpartan-Bold", 30, Vec2(100, 180));
    label("Quicksand text", "Quicksand-Bold", 22, Vec2(100, 150));
    engine::Label* shadowed = label("Shadow", "", 24, Vec2(60, 118));
    shadowed->setTextColor(Color4B(255, 201, 60, 255));
    // With y up, the offset (2, -2) puts the shadow to the right and below. Its alpha of 160 lets
    // some of the background through.
    shadowed->enableShadow(Color4B(0, 0, 0, 160), Size(2, -2));
    // Mixes Chinese characters with accented Latin letters in a single line, so the text depends
    // on UTF-8 decoding and on glyphs from more than one script.
    label("名字 Ünï", "Quicksand-Bold", 20, Vec2(150, 118));
    engine::Label* lines = label("right\naligned", "", 16, Vec2(190, 70));
    // The lines differ in length, so the alignment within the label is visible. The anchor below
    // then pins the label's right edge, not its middle, to x = 190.
    lines->setHorizontalAlignment(engine::TextHAlignment::RIGHT);
    lines->setAnchorPoint(Vec2(1.f, 0.5f));
    auto* wrapped = engine::ui::Text::create("words wrap inside a fixed box", "Quicksand-Bold", 16);
    // The fixed width makes the text break between words; without an area it would run on as one
    // line, and centring would have nothing to show.
    wrapped->setTextAreaSize(Size(100, 60));
    wrapped->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    wrapped->setTextColor(Color4B(27, 111, 90, 255));
    wrapped->setPosition(Vec2(60, 50));
    root->addChild(wrapped);
    compareGolden("texts", draw(root.get()));
}

TEST_F(SdlRendererTest, GoldenEffects) {
    renderer->setClearColor(Color3B(29, 43, 83));
    auto* d = engine::DrawNode::create();
    // Both segments end at (90, 120). The second is partly transparent and lies over the first at
    // the joint, and the dot, drawn last with a larger radius, covers the place where they meet.
    d->drawSegment(Vec2(20, 170), Vec2(90, 120), 6.f, Color4F(139 / 255.f, 37 / 255.f, 0.f, 1.f));
    d->drawSegment(Vec2(90, 120), Vec2(170, 170), 6.f, Color4F(34 / 255.f, 139 / 255.f, 34 / 255.f, 0.8f));
    d->drawDot(Vec2(90, 120), 12.f, Color4F(1.f, 246 / 255.f, 229 / 255.f, 1.f));
    root->addChild(d);
    auto* clip = engine::ClippingRectangleNode::create(Rect(110, 20, 80, 80));
    root->addChild(clip);
    // At 128 × 128 around the centre of the clip, the picture covers the whole 80 × 80 area at any
    // angle: the clip's corners are about 57 points from the centre and the picture's sides 64. So
    // the visible outline is the clip's.
    Sprite* big = Sprite::create("quad.png");
    big->setScale(4.f);
    big->setRotation(20.f);
    big->setPosition(Vec2(150, 60));
    clip->addChild(big);
    auto* rt = engine::RenderTexture::create(48, 48);
    // The target is filled before the screen's frame begins. Its clear is white at 0.3, so the
    // background shows through around the sprite when the target is displayed.
    rt->beginWithClear(1.f, 1.f, 1.f, 0.3f);
    RefPtr<Sprite> inside = Sprite::create("quad.png");
    inside->setPosition(Vec2(24, 24));
    // Turned by 45 degrees, the 32 × 32 picture reaches about 22.6 points from its centre, just
    // inside the 24 that the target offers.
    inside->setRotation(45.f);
    inside->visit(*renderer);
    rt->end();
    rt->setPosition(Vec2(20, 30));
    root->addChild(rt);
    // The frame is opened by hand instead of through `draw`, because the particles are sent
    // straight to the renderer and must join the same frame, after the scene.
    renderer->beginFrame(Size(kSide, kSide));
    root->visit(*renderer);
    const std::vector<engine::Particle> sparks = {
        {Vec2(-12, 0), 24.f, 0.f, Color4F(0.2f, 0.5f, 1.f, 0.8f)},
        {Vec2(0, 6), 24.f, 20.f, Color4F(0.2f, 0.5f, 1.f, 0.8f)},
        {Vec2(12, 0), 24.f, 40.f, Color4F(0.2f, 0.5f, 1.f, 0.8f)},
    };
    // No texture is named, so the sparks are soft round dots. Placed at x = 88, 100 and 112 they
    // overlap one another and cross the clip's edge at 110, and being added last they brighten
    // whatever is already there.
    engine::ParticleBatch batch;
    batch.particles = &sparks;
    batch.additive = true;
    batch.nodeToWorld = engine::AffineTransform::translation(100, 60);
    renderer->drawParticles(batch);
    renderer->endFrame();
    compareGolden("effects", renderer->readScreen());
}
