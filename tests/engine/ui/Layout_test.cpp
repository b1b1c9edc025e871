// Panels: background colour and picture, the colour that stands for the
// whole screen, and clipping of their children.
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/app/GLView.h"
#include "engine/ui/ImageView.h"

namespace {

using namespace uitest;
using engine::RecordingRenderer;
using engine::ui::ImageView;
using engine::ui::Layout;
using LayoutTest = UiFixture;

// The panel sends two records under its own name and the child a third, so the order of the names
// is the drawing order: colour, picture, child.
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
    // The index is good only because the assertion above has settled the count at three. An empty
    // texture file marks a plain colour quad.
    const auto& fill = renderer.records()[0];
    EXPECT_TRUE(fill.textureFile.empty());
    EXPECT_EQ(fill.quad, Rect(0, 0, 200, 100));
    // The opacity set on its own, 128, arrives as the alpha of the fill, while the three colour
    // channels stay as given.
    EXPECT_EQ(fill.color, engine::Color4B(255, 0, 0, 128));
    const auto& picture = renderer.records()[1];
    EXPECT_EQ(picture.quad, Rect(0, 0, 200, 100));  // stretched to the panel
    // The texture part is still the whole 50 × 50 frame although the quad is 200 × 100: the
    // picture is scaled, neither cropped nor tiled.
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
    // A sibling added after the window, so a clip that stayed on past the window's own children
    // would catch it.
    outer->addChild(beside);
    frame();
    const RecordingRenderer::Record* in = renderer.findByName("inside");
    const RecordingRenderer::Record* out = renderer.findByName("beside");
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(in->clipped);
    // The clip is in world space, with the parent's scale applied: origin 100 + 2 × 10 = 120 and
    // 200 + 2 × 10 = 220, size 2 × 50 by 2 × 30.
    EXPECT_EQ(in->clip, Rect(120, 220, 100, 60));
    EXPECT_FALSE(out->clipped);
    EXPECT_EQ(renderer.clipDepth(), 0u);
}

// A colour fill is marked as the screen's when its panel, upright, covers the
// whole design area (640 x 1136 here): a window draws it over the bars beside
// its column too. Anything less, moved, turned or shrunk is an ordinary fill.
TEST_F(LayoutTest, AColourPanelCoveringTheDesignAreaIsMarkedAsTheScreens) {
    struct Case {
        const char* what;
        Size size;
        // Position and size count together. At (0.5, 0.5) a panel of 639 × 1135 leaves half a
        // point bare on each side and must still pass, so the check needs some tolerance.
        Vec2 pos;
        // In degrees. The turned panel reaches about 80 points past every edge, so it still covers
        // the area after one degree; that case fails for not being upright, not for a bare corner.
        float rotation;
        float parentScale;
        bool coversScreen;
    } cases[] = {
        {"the design size at the origin", Size(640, 1136), Vec2(0, 0), 0.f, 1.f, true},
        {"larger, reaching past every edge", Size(700, 1200), Vec2(-30, -32), 0.f, 1.f, true},
        {"a point short, as a rounded column leaves it", Size(639, 1135), Vec2(0.5f, 0.5f), 0.f, 1.f, true},
        {"the width only (a band)", Size(640, 130), Vec2(0, 1006), 0.f, 1.f, false},
        {"half the width (a curtain half)", Size(320, 1136), Vec2(0, 0), 0.f, 1.f, false},
        {"moved to the right", Size(640, 1136), Vec2(100, 0), 0.f, 1.f, false},
        {"turned a little", Size(800, 1300), Vec2(-80, -82), 1.f, 1.f, false},
        {"shrunk by its parent", Size(640, 1136), Vec2(0, 0), 0.f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* parent = show(engine::Node::create());
        // The scale sits on the parent, so the panel's own size still reads 640 × 1136 while it
        // covers only 320 × 568. Coverage has to be judged from the world transform.
        parent->setScale(c.parentScale);
        Layout* panel = show(Layout::create(), parent);
        panel->setContentSize(c.size);
        panel->setPosition(c.pos);
        panel->setRotation(c.rotation);
        panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor(engine::Color3B(0, 0, 0));
        panel->setBackGroundColorOpacity(128);
        frame();
        const auto records = recordsOf(panel);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].coversScreen, c.coversScreen);
        parent->removeFromParent();
    }
}

// A picture drawn whole over the design area is the screen's backdrop (a
// window repeats it beside its column); drawn in nine slices, or smaller, it
// keeps to its rectangle.
TEST_F(LayoutTest, AWholePictureOverTheDesignAreaStandsForTheScreenAndASlicedOneDoesNot) {
    Layout* panel = show(Layout::create());
    panel->setContentSize(Size(640, 1136));
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundImage("icon.png");
    frame();
    auto records = recordsOf(panel);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].textureFile.empty());
    EXPECT_TRUE(records[0].coversScreen) << "the panel's colour";
    EXPECT_FALSE(records[1].textureFile.empty());
    EXPECT_TRUE(records[1].coversScreen) << "the panel's picture";
    panel->removeFromParent();

    struct Case {
        const char* what;
        Size size;
        engine::ui::CapInsets insets;
        bool coversScreen;
    } cases[] = {
        {"whole, stretched over the design area", Size(640, 1136), {}, true},
        {"in nine slices over the design area", Size(640, 1136), {10, 10, 10, 10}, false},
        {"whole, smaller than the design area", Size(640, 600), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageView* image = show(ImageView::create("icon.png"));
        image->ignoreContentAdaptWithSize(false);
        // With its corner at the origin, a box of 640 × 1136 lies exactly on the design area; a
        // centred anchor would push most of it off.
        image->setAnchorPoint(Vec2(0, 0));
        image->setContentSize(c.size);
        image->setCapInsets(c.insets);
        frame();
        records = recordsOf(image);
        // Without this the loop below would pass on an image that drew nothing. A sliced image
        // gives several records, and none of them may carry the mark.
        ASSERT_FALSE(records.empty());
        for (const auto& r : records) EXPECT_EQ(r.coversScreen, c.coversScreen);
        image->removeFromParent();
    }
}

TEST_F(LayoutTest, TheScreensDesignAreaIsTheViewsNotAFixedSize) {
    // A view whose policy widens the design area: a panel of 640 x 1136 no
    // longer covers it, one of the new width does.
    engine::GLView* view = engine::GLView::create("wide");
    view->setFrameSize(900, 1136);
    // The frame height equals the design height, so the scale is 1 and the width becomes 900 / 1 =
    // 900; the 640 passed here gives way.
    view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FIXED_HEIGHT);
    director().setOpenGLView(view);
    ASSERT_NEAR(director().getWinSize().width, 900.f, 0.01f);
    Layout* phone = show(Layout::create());
    phone->setContentSize(Size(640, 1136));
    Layout* whole = show(Layout::create());
    whole->setContentSize(Size(900, 1136));
    // Both panels start at the origin with the same kind of fill, so only their widths, 640
    // against 900, can make the marks differ.
    for (Layout* l : {phone, whole}) l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    frame();
    ASSERT_EQ(recordsOf(phone).size(), 1u);
    ASSERT_EQ(recordsOf(whole).size(), 1u);
    EXPECT_FALSE(recordsOf(phone)[0].coversScreen);
    EXPECT_TRUE(recordsOf(whole)[0].coversScreen);
}

}  // namespace
