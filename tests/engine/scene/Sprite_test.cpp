/*
 * Checks how a sprite takes its size, texture and drawn rectangle from a sprite frame, and what it
 * becomes when there is none. Two frames are registered in the shared cache before each test: a
 * trimmed one for the offset arithmetic and a plain one for the simple cases. Geometry is read
 * from the sprite directly, while flips, colour and world position are read from the recording
 * renderer after a visit. Sprites without a frame are valid objects of zero size that draw
 * nothing.
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/res/SpriteFrameCache.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

class SpriteTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A 30 × 20 picture trimmed to 10 × 8, its centre 4 right and 2 up of the picture's.
        SpriteFrameCache::getInstance().addSpriteFrame(
            SpriteFrame::create("sheet.png", Rect(64, 32, 10, 8), false, Vec2(4, 2), Size(30, 20)), "coin.png");
        SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create("sheet.png", Rect(0, 0, 16, 16)),
                                                       "plain.png");
    }
    void TearDown() override {
        // The cache is a singleton and would carry these frames into the next test. It is emptied
        // before the base TearDown, whose pool drain can then free frames that nothing else holds.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        SceneFixture::TearDown();
    }
};

TEST_F(SpriteTest, FrameNameGivesTheFrameAndItsOriginalSize) {
    Sprite* s = Sprite::createWithSpriteFrameName("coin.png");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->getSpriteFrame(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getTextureFile(), "sheet.png");
    // The trimmed rectangle sits inside the picture box, moved by the offset.
    EXPECT_EQ(s->getQuadRect(), Rect(14, 8, 10, 8));
}

TEST_F(SpriteTest, FlipsMirrorTheTrimOffset) {
    Sprite* s = Sprite::createWithSpriteFrameName("coin.png");
    s->setFlippedX(true);
    EXPECT_TRUE(s->isFlippedX());
    // Flipping negates the offset on that axis, so x becomes 10 − 4 = 6 while y stays at 8.
    EXPECT_EQ(s->getQuadRect(), Rect(6, 8, 10, 8));
    s->setFlippedY(true);
    // With both flips, y is 6 − 2 = 4 as well; the size of the rectangle never changes.
    EXPECT_EQ(s->getQuadRect(), Rect(6, 4, 10, 8));
    s->visit(renderer);
    ASSERT_EQ(renderer.records().size(), 1u);
    EXPECT_TRUE(renderer.records()[0].flipX);
    EXPECT_TRUE(renderer.records()[0].flipY);
}

TEST_F(SpriteTest, DrawsItsFrameWithDisplayedColourAndWorldPlace) {
    engine::Node* parent = engine::Node::create();
    // Without cascading, the parent's opacity of 128 would not reach the child, and the recorded
    // alpha would stay at the sprite's own value.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    parent->setPosition(100, 100);
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    s->setColor(engine::Color3B(10, 20, 30));
    s->setPosition(8, 8);
    parent->addChild(s);
    parent->visit(renderer);
    ASSERT_EQ(renderer.records().size(), 1u);
    const auto& r = renderer.records()[0];
    EXPECT_EQ(r.kind, engine::RecordingRenderer::Kind::Quad);
    EXPECT_EQ(r.node, s);
    EXPECT_EQ(r.textureFile, "sheet.png");
    EXPECT_EQ(r.textureRect, Rect(0, 0, 16, 16));
    EXPECT_EQ(r.color, engine::Color4B(10, 20, 30, 128));
    // The centre-anchored 16 × 16 sprite at (8,8) starts at the parent's origin.
    EXPECT_EQ(r.toWorld(Vec2()), Vec2(100, 100));
}

TEST_F(SpriteTest, UnknownFrameNameGivesAnEmptySpriteAndAMessage) {
    Sprite* s = Sprite::createWithSpriteFrameName("missing.png");
    ASSERT_NE(s, nullptr);
    expectProblem("missing.png");
    EXPECT_EQ(s->getSpriteFrame(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size());
    EXPECT_EQ(s->getTextureFile(), "");
    s->visit(renderer);
    EXPECT_TRUE(renderer.records().empty());
}

TEST_F(SpriteTest, SetSpriteFrameByUnknownNameKeepsThePicture) {
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    EXPECT_FALSE(s->setSpriteFrame("nope.png"));
    expectProblem("nope.png");
    EXPECT_EQ(s->getContentSize(), Size(16, 16));
    EXPECT_TRUE(s->setSpriteFrame("coin.png"));
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    // setSpriteFrame also takes a name, so the cast states that the pointer overload is meant.
    // Unlike an unknown name, which leaves the picture alone, a null frame clears it and the size
    // drops to zero.
    s->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    EXPECT_EQ(s->getContentSize(), Size());
}

TEST_F(SpriteTest, SpriteKeepsItsFrameAfterTheCacheDropsIt) {
    // The RefPtr keeps the sprite through the drain below. Once the cache and the pool have let
    // go, the sprite's own reference is what keeps the frame alive.
    engine::RefPtr<Sprite> kept(Sprite::createWithSpriteFrameName("coin.png"));
    SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::AutoreleasePool::drainCurrent();
    ASSERT_NE(kept->getSpriteFrame(), nullptr);
    EXPECT_EQ(kept->getSpriteFrame()->getTextureFile(), "sheet.png");
    EXPECT_EQ(kept->getSpriteFrame()->getRect(), Rect(64, 32, 10, 8));
}

TEST_F(SpriteTest, MissingPictureFileAndNullTextureGiveEmptySprites) {
    Sprite* fromFile = Sprite::create("no/such/picture.png");
    ASSERT_NE(fromFile, nullptr);
    expectProblem("no/such/picture.png");
    EXPECT_EQ(fromFile->getSpriteFrame(), nullptr);
    Sprite* fromTexture = Sprite::createWithTexture(nullptr);
    ASSERT_NE(fromTexture, nullptr);
    expectProblem("null texture");
    // A null frame is accepted silently: the log was cleared just above, so a message here would
    // fail the test in TearDown.
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr)->getSpriteFrame(), nullptr);
}

}  // namespace
