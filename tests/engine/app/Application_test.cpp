#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

class TestApp : public engine::Application {
public:
    void initGLContextAttrs() override {
        engine::GLContextAttrs attrs;
        attrs.stencilBits = 0;
        engine::GLView::setGLContextAttrs(attrs);
    }
    bool applicationDidFinishLaunching() override { return ++launched > 0; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int launched = 0, background = 0, foreground = 0;
};

TEST(Application, TheLiveApplicationIsReachableAndForgottenWhenGone) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        TestApp app;
        ASSERT_EQ(engine::Application::getInstance(), &app);
        engine::Application* host = engine::Application::getInstance();
        const engine::GLContextAttrs saved = engine::GLView::getGLContextAttrs();
        host->initGLContextAttrs();
        EXPECT_EQ(engine::GLView::getGLContextAttrs().stencilBits, 0);
        engine::GLView::setGLContextAttrs(saved);
        EXPECT_TRUE(host->applicationDidFinishLaunching());
        host->applicationDidEnterBackground();
        host->applicationWillEnterForeground();
        EXPECT_EQ(app.launched, 1);
        EXPECT_EQ(app.background, 1);
        EXPECT_EQ(app.foreground, 1);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(Application, ASecondApplicationReplacesTheFirstWithAWarning) {
    engine::LogCapture log;
    TestApp first;
    {
        TestApp second;
        EXPECT_EQ(engine::Application::getInstance(), &second);
        EXPECT_EQ(log.problems().size(), 1u);
    }
    // The first one does not come back by itself: the host keeps one at a time.
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace
