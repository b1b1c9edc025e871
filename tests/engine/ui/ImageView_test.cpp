// Image views and the pictures every widget shows: frames of the cache,
// picture files as a fallback, trimmed frames stretched over the widget.
#include "engine/ui/ImageView.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using namespace uitest;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::ui::ImageView;
using engine::ui::TextureResType;

class ImageViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        useTestData();
    }
};

TEST_F(ImageViewTest, FrameFromTheCacheGivesPictureAndSize) {
    ImageView* v = show(ImageView::create("icon.png", TextureResType::PLIST));
    v->setName("ImgIcon");
    EXPECT_EQ(v->getContentSize(), Size(50, 50));
    frame();
    const auto records = recordsOf(v);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].nodeName, "ImgIcon");
    // The record names the texture that the frame was cut from, not the frame itself.
    EXPECT_EQ(records[0].textureFile, "ui.png");
    EXPECT_EQ(records[0].textureRect, Rect(0, 120, 50, 50));
}

TEST_F(ImageViewTest, PictureFileIsTheFallbackOfLocalNamesOnly) {
    ImageView* v = show(ImageView::create());
    EXPECT_TRUE(v->loadTexture("panel_bg.png"));
    // No size was set, so this is the size of the picture file.
    EXPECT_EQ(v->getContentSize(), Size(8, 4));
    ASSERT_NE(v->getSpriteFrame(), nullptr);
    // Only part of the name is matched, since the stored name may have a folder in front.
    EXPECT_NE(v->getSpriteFrame()->getTextureFile().find("panel_bg.png"), std::string::npos);

    // From the cache only: the file is not looked at.
    EXPECT_FALSE(v->loadTexture("panel_bg.png", TextureResType::PLIST));
    expectProblem("panel_bg.png");
    // The failed load also removes the picture that the file had given just before.
    EXPECT_EQ(v->getSpriteFrame(), nullptr);
}

TEST_F(ImageViewTest, UnknownPictureWarnsNamingTheWidgetAndShowsNothing) {
    ImageView* v = show(ImageView::create());
    v->setName("imgLable");
    // A good picture goes in first, so the zero size below shows that a failed load resets the
    // size. The name has to be set before the failing load for the warning to carry it.
    v->loadTexture("icon.png");
    EXPECT_FALSE(v->loadTexture("missing.png"));
    expectProblem("imgLable");
    EXPECT_EQ(v->getContentSize(), Size(0, 0));
    frame();
    EXPECT_TRUE(recordsOf(v).empty());
}

TEST_F(ImageViewTest, TrimmedFrameKeepsItsPlaceWhenStretched) {
    // A 40 × 20 picture trimmed to 10 × 10, its centre 5 right of the picture's.
    SpriteFrameCache::getInstance().addSpriteFrame(
        SpriteFrame::create("ui.png", Rect(200, 200, 10, 10), false, Vec2(5, 0), Size(40, 20)), "trim.png");
    ImageView* v = show(ImageView::create("trim.png"));
    v->ignoreContentAdaptWithSize(false);
    // The picture's centre is (20, 10), so the trimmed part's centre is (25, 10), and a 10 × 10
    // part around it starts at (20, 5). Doubling gives a 20 × 20 quad at (40, 10).
    v->setContentSize(Size(80, 40));  // twice the picture
    frame();
    const auto records = recordsOf(v);
    ASSERT_EQ(records.size(), 1u);
    // Untrimmed: x 20..30, y 5..15 of 40 × 20; doubled.
    EXPECT_EQ(records[0].quad, Rect(40, 10, 20, 20));
    // Stretching changes the quad only; the part read from the texture stays 10 × 10.
    EXPECT_EQ(records[0].textureRect, Rect(200, 200, 10, 10));
}

TEST_F(ImageViewTest, DrawnInTheDisplayedColourAndOpacity) {
    ImageView* v = show(ImageView::create("icon.png"));
    v->setColor(engine::Color3B(32, 12, 4));
    v->setOpacity(128);
    frame();
    const auto records = recordsOf(v);
    ASSERT_EQ(records.size(), 1u);
    // Opacity goes into alpha alone: red stays 32 and is not halved along with it.
    EXPECT_EQ(records[0].color, engine::Color4B(32, 12, 4, 128));
}

}  // namespace
