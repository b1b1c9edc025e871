/*
 * Checks how a GLView fits a 640x1136 design into frames of other sizes and converts points
 * between the two. Each policy yields a scale, and the visible area and viewport follow from the
 * frame size divided or multiplied by it. Frame pixels count down from the top left while design
 * points count up from the bottom left, so conversions flip y. Views are autoreleased and freed by
 * draining the pool at the end of a test, and the GL context attributes are static, so their test
 * restores them.
 */
#include "engine/app/GLView.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

using engine::GLView;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

// One row of the policy table: the frame and policy go in, the other values are expected results.
// Visible size and origin are in design points, the viewport in frame pixels.
struct PolicyCase {
    const char* what;
    Size frame;
    ResolutionPolicy policy;
    Size visible;
    Vec2 visibleOrigin;
    float scaleX, scaleY;
    engine::Rect viewport;  // in frame pixels, origin bottom-left
};

TEST(GLView, ResolutionPoliciesFor640x1136Design) {
    // Height scale of a 768x1024 frame, about 0.901. The width scale is 768 / 640 = 1.2, so
    // show-all takes the smaller of the two and no-border the larger.
    const float s768 = 1024.f / 1136.f;
    // Worked no-border row: at scale 1.2 the frame shows 1024 / 1.2 = 853.33 points of height, and
    // the cropped rest is split evenly, (1136 - 853.33) / 2 = 141.33 below. The viewport is 1363.2
    // pixels high and starts at -169.6, outside the frame. In the show-all row the design is 576.9
    // pixels wide, which leaves a bar of about 95.55 on either side.
    const PolicyCase cases[] = {
        {"720x1280 fixed width", {720, 1280}, ResolutionPolicy::FIXED_WIDTH, {640, 1137.78f}, {0, 0}, 1.125f, 1.125f,
         {0, 0, 720, 1280}},
        // 768 / (1024 / 1136) = 852 exactly (no rounding of the adjusted width).
        {"768x1024 fixed height", {768, 1024}, ResolutionPolicy::FIXED_HEIGHT, {852.f, 1136}, {0, 0}, s768, s768,
         {0, 0, 768, 1024}},
        {"640x1136 show all", {640, 1136}, ResolutionPolicy::SHOW_ALL, {640, 1136}, {0, 0}, 1, 1, {0, 0, 640, 1136}},
        {"768x1024 show all letterboxes", {768, 1024}, ResolutionPolicy::SHOW_ALL, {640, 1136}, {0, 0}, s768, s768,
         {(768 - 640 * s768) / 2, 0, 640 * s768, 1024}},
        {"768x1024 no border crops", {768, 1024}, ResolutionPolicy::NO_BORDER, {640, 853.33f}, {0, 141.33f}, 1.2f,
         1.2f, {0, (1024 - 1136 * 1.2f) / 2, 768, 1136 * 1.2f}},
        {"720x1280 exact fit stretches", {720, 1280}, ResolutionPolicy::EXACT_FIT, {640, 1136}, {0, 0}, 1.125f,
         1280.f / 1136, {0, 0, 720, 1280}},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.what);
        GLView* view = GLView::create("v");
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(640, 1136, c.policy);
        // Expected values are written with two decimals, hence the tolerance of 0.01.
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 0.01f);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 0.01f);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.visibleOrigin.x, 0.01f);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.visibleOrigin.y, 0.01f);
        EXPECT_NEAR(view->getScaleX(), c.scaleX, 1e-5f);
        EXPECT_NEAR(view->getScaleY(), c.scaleY, 1e-5f);
        const engine::Rect& vp = view->getViewportRect();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 0.01f);
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 0.01f);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 0.01f);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 0.01f);
        EXPECT_EQ(view->getResolutionPolicy(), c.policy);
    }
    // Views from all rows stay in the pool until here.
    engine::AutoreleasePool::drainCurrent();
}

TEST(GLView, FixedPoliciesAdjustTheDesignSize) {
    GLView* view = GLView::create("v");
    view->setFrameSize(720, 1280);
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(view->getDesignResolutionSize().width, 640.f);
    // The width stays as requested and the height is recomputed: 1280 / (720 / 640) = 1137.78.
    EXPECT_NEAR(view->getDesignResolutionSize().height, 1137.78f, 0.01f);
    // A new frame size refits the requested design, not the adjusted one.
    view->setFrameSize(640, 1136);
    // With a frame width of 640 the scale is 1, and the height comes back to 1136 / 1 without
    // setting the design again.
    EXPECT_EQ(view->getDesignResolutionSize(), Size(640, 1136));
    engine::AutoreleasePool::drainCurrent();
}

TEST(GLView, DefaultsAndName) {
    GLView* view = GLView::create("client");
    EXPECT_EQ(view->getViewName(), "client");
    // Before any size is set, frame and design are equal, which gives scale 1 and a fully visible
    // design.
    EXPECT_EQ(view->getFrameSize(), Size(640, 1136));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(640, 1136));
    EXPECT_EQ(view->getVisibleSize(), Size(640, 1136));
    EXPECT_EQ(view->getScaleX(), 1.f);
    engine::AutoreleasePool::drainCurrent();
}

TEST(GLView, FramePixelsToDesignPoints) {
    struct Case {
        const char* what;
        Size frame;
        ResolutionPolicy policy;
        Vec2 pixel;   // top-left origin, y down
        Vec2 design;  // bottom-left origin, y up
    };
    // Worked rows: pixel (360, 640) in a 720x1280 frame at 1.125 becomes x = 360 / 1.125 = 320 and
    // y = (1280 - 640) / 1.125 = 568.89. In the letterbox row the left bar is about 95.55 pixels,
    // so the frame's edge lies 95.55 / 0.901 = 106 points left of the design, a negative x.
    const Case cases[] = {
        {"top-left corner", {640, 1136}, ResolutionPolicy::SHOW_ALL, {0, 0}, {0, 1136}},
        {"bottom-left corner", {640, 1136}, ResolutionPolicy::SHOW_ALL, {0, 1136}, {0, 0}},
        {"scaled centre", {720, 1280}, ResolutionPolicy::FIXED_WIDTH, {360, 640}, {320, 568.89f}},
        {"scaled bottom", {720, 1280}, ResolutionPolicy::FIXED_WIDTH, {720, 1280}, {640, 0}},
        {"letterbox bar is left of the design", {768, 1024}, ResolutionPolicy::SHOW_ALL, {0, 1024},
         {-(768 - 640 * 1024.f / 1136) / 2 / (1024.f / 1136), 0}},
        {"cropped frame starts inside the design", {768, 1024}, ResolutionPolicy::NO_BORDER, {0, 1024},
         {0, 141.33f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLView* view = GLView::create("v");
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(640, 1136, c.policy);
        const Vec2 d = view->convertToDesign(c.pixel);
        EXPECT_NEAR(d.x, c.design.x, 0.01f);
        EXPECT_NEAR(d.y, c.design.y, 0.01f);
        // Converting back must return the starting pixel, even for points outside the design, so
        // neither direction may clamp.
        const Vec2 back = view->convertToFrame(d);
        EXPECT_NEAR(back.x, c.pixel.x, 0.01f);
        EXPECT_NEAR(back.y, c.pixel.y, 0.01f);
    }
    engine::AutoreleasePool::drainCurrent();
}

TEST(GLView, RefusesEmptySizes) {
    engine::LogCapture log;
    GLView* view = GLView::create("v");
    view->setFrameSize(0, 100);
    view->setDesignResolutionSize(640, -1, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(log.problems().size(), 2u);
    // A refused size changes nothing: the valid half of the pair, here the height of 100, is not
    // taken over either.
    EXPECT_EQ(view->getFrameSize(), Size(640, 1136));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(640, 1136));
    engine::AutoreleasePool::drainCurrent();
}

TEST(GLView, ContextAttributesDefaultAndStick) {
    // Kept for the end of the test as well, because the attributes belong to the class and not to
    // a view.
    const engine::GLContextAttrs defaults = GLView::getGLContextAttrs();
    EXPECT_EQ(defaults.redBits, 8);
    EXPECT_EQ(defaults.depthBits, 24);
    EXPECT_EQ(defaults.stencilBits, 8);
    engine::GLContextAttrs attrs;
    attrs.depthBits = 16;
    GLView::setGLContextAttrs(attrs);
    EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 16);
    GLView::setGLContextAttrs(defaults);
}

}  // namespace
