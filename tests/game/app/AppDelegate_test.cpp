/*
 * Checks how the application delegate launches the game, answers background and foreground calls,
 * and is made by the native start. The tests drive one delegate at a time and read the result from
 * the shared Director, GLView and FileUtils. Because that state outlives a single call, tests
 * first set it to values a launch must replace, or remove a file that must be written anew. Frames
 * are stepped by hand, which is what turns a queued scene into the running one.
 */
#include "game/app/AppDelegate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/GLView.h"
#include "engine/res/FileUtils.h"
#include "game/app/ClientGlobal.h"
#include "game/app/LoginScene.h"
#include "game/app/NativeStart.h"
#include "game/app/SearchPaths.h"
#include "game/core/EventEngine.h"
#include "tests/support/ShellTestEnv.h"

namespace {

class AppDelegateTest : public ShellTestEnv {
protected:
    void SetUp() override {
        ShellTestEnv::SetUp();
        // Runs after the base set-up, so nothing it added stays in the list; the launch test
        // compares the whole list and a leftover folder would fail it.
        engine::FileUtils::getInstance().setSearchPaths({});
    }
};

TEST(AppDelegatePolicy, TheScreenRatioPicksTheFit) {
    struct Case {
        float width, height;
        engine::ResolutionPolicy policy;
    };
    // The limit is height / width = 1136 / 640 = 1.775. The first row, 1280 / 720 = 1.778, is only
    // 0.003 above it, so a comparison with a wide tolerance would wrongly give SHOW_ALL. The last
    // row, 2272 / 1280, reaches 1.775 again from doubled sizes.
    const Case cases[] = {
        {720.f, 1280.f, engine::ResolutionPolicy::FIXED_WIDTH},   // 1.778: taller than the design
        {1080.f, 2340.f, engine::ResolutionPolicy::FIXED_WIDTH},
        {768.f, 1024.f, engine::ResolutionPolicy::FIXED_HEIGHT},  // 1.333: wider
        {1536.f, 2048.f, engine::ResolutionPolicy::FIXED_HEIGHT},
        {640.f, 1136.f, engine::ResolutionPolicy::SHOW_ALL},      // exactly 1136 / 640
        {1280.f, 2272.f, engine::ResolutionPolicy::SHOW_ALL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CAppDelegate::PolicyForFrame(c.width, c.height), c.policy) << c.width << " x " << c.height;
    }
}

TEST_F(AppDelegateTest, LaunchingSetsUpTheViewAndRunsTheLoginScene) {
    ExpectLog("UI_Login.json");  // the fixture folder has no login layout
    CAppDelegate app;
    engine::Director& director = engine::Director::getInstance();
    // With a view already set the launch would keep it, and the checks below on the view's name
    // and size would not test its creation.
    ASSERT_EQ(director.getOpenGLView(), nullptr);
    // Both settings start away from the expected values, so the later checks prove that the launch
    // wrote 1 / 60 and false.
    director.setAnimationInterval(0.5);
    director.setDisplayStats(true);
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    engine::GLView* view = director.getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "client");
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);  // the default 640 x 1136 frame
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 640.f);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 1136.f);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director.isDisplayStats());

    std::vector<std::string> expected;
    // The engine returns its folders with a trailing slash, which is added here. The vectors are
    // compared whole, so the order of the folders counts as well.
    for (const std::string& p : GameSearchPaths()) expected.push_back(p + "/");
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), expected);

    // Launching only queues the login scene; it becomes the running one in the frame stepped next.
    EXPECT_NE(dynamic_cast<CLoginScene*>(director.getNextScene()), nullptr);
    StepFrames(1);
    EXPECT_NE(dynamic_cast<CLoginScene*>(director.getRunningScene()), nullptr);
    EXPECT_EQ(GetClientGlobal(), nullptr) << "the registry waits for the login";
}

TEST_F(AppDelegateTest, TheHostsViewIsKeptAndFittedByItsRatio) {
    ExpectLog("UI_Login.json");
    engine::Director& director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create("host");
    // The frame size is set before the launch because the fit is chosen from it: 1280 / 720 =
    // 1.778 is above 1.775, hence FIXED_WIDTH and an unchanged design width of 640.
    view->setFrameSize(720.f, 1280.f);
    director.setOpenGLView(view);
    CAppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(director.getOpenGLView(), view);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 640.f);
}

TEST_F(AppDelegateTest, ContextAttributes) {
    // The attributes are static and may hold values from earlier; starting from ones shows that
    // initGLContextAttrs sets all six.
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{1, 1, 1, 1, 1, 1});
    CAppDelegate app;
    app.initGLContextAttrs();
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(AppDelegateTest, BackgroundBeforeTheRegistryOnlyStopsTheLoop) {
    std::vector<unsigned short> fired;
    // The observer writes to a local vector by reference, so it has to be removed before the test
    // returns.
    SetEventExecuteObserver([&fired](unsigned short id, unsigned char, unsigned int, const char*, int) {
        fired.push_back(id);
    });
    CAppDelegate app;
    engine::Director& director = engine::Director::getInstance();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    SetEventExecuteObserver(nullptr);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "nothing to save yet";
}

TEST_F(AppDelegateTest, BackgroundAnnouncesPausesAndSaves) {
    // Without search paths the windows loaded with their layouts find no layout.
    ExpectLog("UI_Fight_Tips.json");
    ExpectLog("UI_Fight_Menu.json");
    ExpectLog("UI_Fight_Chapter.json");
    ASSERT_NE(CreateClientGlobal(), nullptr);
    StepFrames(1);
    ASSERT_EQ(audio_.musicPath(), "background.mp3");
    // Drops any save written during the start, so the file found below can only come from entering
    // the background.
    std::filesystem::remove(SavePath());
    std::vector<std::pair<unsigned short, unsigned char>> fired;
    SetEventExecuteObserver([&fired](unsigned short id, unsigned char src, unsigned int, const char*, int) {
        fired.emplace_back(id, src);
    });

    CAppDelegate app;
    engine::Director& director = engine::Director::getInstance();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_TRUE(audio_.musicPaused());
    EXPECT_TRUE(std::filesystem::exists(SavePath())) << "the player is saved";
    // Stepping while the loop is stopped must leave the frame count where it was.
    const uint64_t frames = director.getTotalFrames();
    StepFrames(5);
    EXPECT_EQ(director.getTotalFrames(), frames) << "no frames in the background";

    app.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_FALSE(audio_.musicPaused());
    SetEventExecuteObserver(nullptr);

    // Other sources may fire events too, so only the system's are kept; the comparison then
    // demands exactly these two, in this order.
    std::vector<std::pair<unsigned short, unsigned char>> system;
    for (const auto& f : fired) {
        if (f.second == SOURCE_TYPE_SYSTEM) system.push_back(f);
    }
    EXPECT_EQ(system, (std::vector<std::pair<unsigned short, unsigned char>>{
                          {EVENT_ENTER_BACKGROUND, SOURCE_TYPE_SYSTEM}, {EVENT_ENTER_FOREGROUND, SOURCE_TYPE_SYSTEM}}));
}

TEST_F(AppDelegateTest, TheNativeStartMakesOneApplication) {
    engine::Application* app = NativeStart();
    ASSERT_NE(dynamic_cast<CAppDelegate*>(app), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), app);
    EXPECT_EQ(NativeStart(), app);
    // The caller owns the application, and deleting it clears the singleton as well.
    delete app;
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace
