/*
 * Drives engine::Application through a small subclass that counts its lifecycle callbacks.
 * Constructing a TestApp makes it the live instance, and destroying it leaves getInstance() at
 * null. The URL tests install an opener through a static setter, so it outlives the app object;
 * both set it back to null before they end. LogCapture tells a refused address, which is a
 * problem, from a missing opener, which is information.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

class TestApp : public engine::Application {
public:
    void initGLContextAttrs() override {
        engine::GLContextAttrs attrs;
        attrs.stencilBits = 0;
        engine::GLView::setGLContextAttrs(attrs);
    }
    // Counts the launch and returns true with it, since the incremented counter is above zero.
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
        // The attributes are static state of GLView, not of the app, so they are saved here and
        // put back below before other tests read them.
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
        // The second constructor logged one problem; constructing the first had logged none.
        EXPECT_EQ(log.problems().size(), 1u);
    }
    // The first one does not come back by itself: the host keeps one at a time.
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

// The settings' privacy-policy button: the page goes to whatever browser the
// platform installed, and only web addresses are ever passed on.
TEST(Application, OpenURLHandsWebAddressesToThePlatformOpener) {
    engine::LogCapture log;
    TestApp app;
    std::vector<std::string> opened;
    engine::Application::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(app.openURL("https://example.com/privacy.html"));
    // The scheme is matched without regard to case, and the address reaches the opener unchanged,
    // still in capitals.
    EXPECT_TRUE(app.openURL("HTTP://example.com/a"));
    struct Refused {
        const char* url;
    };
    for (const Refused& r : {Refused{"javascript:alert(1)"}, Refused{"file:///etc/passwd"},
                             Refused{"intent://scan/#Intent;end"}, Refused{""}, Refused{"example.com"}}) {
        SCOPED_TRACE(r.url);
        EXPECT_FALSE(app.openURL(r.url));
        EXPECT_FALSE(log.problems().empty());
        // Cleared per address, so a problem logged for one cannot satisfy the check for the next.
        log.clear();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy.html", "HTTP://example.com/a"}));

    // Without an opener nothing opens, and that is not reported as done.
    engine::Application::setUrlOpener(nullptr);
    EXPECT_FALSE(app.openURL("https://example.com/privacy.html"));
    EXPECT_TRUE(log.problems().empty());  // expected headlessly: informational
    EXPECT_TRUE(log.contains("not opened"));
    EXPECT_EQ(opened.size(), 2u);
}

TEST(Application, AnOpenerThatDeclinesIsReportedAsNotOpened) {
    TestApp app;
    engine::Application::setUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(app.openURL("https://example.com/"));
    // The opener is static and would otherwise stay installed for the tests that follow.
    engine::Application::setUrlOpener(nullptr);
}

}  // namespace
