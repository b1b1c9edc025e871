// Panels: background colour and picture, and clipping of their children.
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ImageView.h"

namespace {

using namespace uitest;
using engine::RecordingRenderer;
using engine::ui::ImageView;
using engine::ui::Layout;
using LayoutTest = UiFixture;

TEST_F(LayoutTest, PanelDrawsItsColourThenItsPictureUnderItsChildren) {
    Layout* panel = show(Layout::create());
    panel->setName("panel");
    panel->setContentSize(Size(200, 100));
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(engine::Color3B(255, 0, 0));
    panel->setBackGroundColorOpacity(128);
    panel->setBackGroundImage("icon.png");
    ImageView* child = ImageView::create("icon.png");
    child->setName("child");
    panel->addChild(child);
    frame();
    ASSERT_EQ(renderer.drawnNames(), (std::vector<std::string>{"panel", "panel", "child"}));
    const auto& fill = renderer.records()[0];
    EXPECT_TRUE(fill.textureFile.empty());
    EXPECT_EQ(fill.quad, Rect(0, 0, 200, 100));
    EXPECT_EQ(fill.color, engine::Color4B(255, 0, 0, 128));
    const auto& picture = renderer.records()[1];
    EXPECT_EQ(picture.quad, Rect(0, 0, 200, 100));  // stretched to the panel
    EXPECT_EQ(picture.textureRect, Rect(0, 120, 50, 50));
}

TEST_F(LayoutTest, ClippingPanelClipsItsChildrenToItsWorldRectangle) {
    Layout* outer = show(Layout::create());
    outer->setPosition(100, 200);
    outer->setScale(2.f);
    Layout* window = Layout::create();
    window->setName("window");
    window->setPosition(10, 10);
    window->setContentSize(Size(50, 30));
    window->setClippingEnabled(true);
    outer->addChild(window);
    ImageView* inside = ImageView::create("icon.png");
    inside->setName("inside");
    window->addChild(inside);
    ImageView* beside = ImageView::create("icon.png");
    beside->setName("beside");
    outer->addChild(beside);
    frame();
    const RecordingRenderer::Record* in = renderer.findByName("inside");
    const RecordingRenderer::Record* out = renderer.findByName("beside");
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(in->clipped);
    EXPECT_EQ(in->clip, Rect(120, 220, 100, 60));
    EXPECT_FALSE(out->clipped);
    EXPECT_EQ(renderer.clipDepth(), 0u);
}

}  // namespace
