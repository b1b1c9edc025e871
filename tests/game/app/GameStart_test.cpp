// The whole start of the game over the shipped resources, as the host drives it:
// native start, context attributes, launch, the login scene, the registry after
// the fallback time, the game scene on the play screen for a new player, then a
// trip to the background and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "game/app/AppDelegate.h"
#include "game/app/IClientGlobal.h"
#include "game/app/GameScene.h"
#include "game/app/LoginScene.h"
#include "game/app/NativeStart.h"
#include "game/ui/ILayoutBase.h"
#include "game/ui/LayoutMgr.h"
#include "tests/support/ShellTestEnv.h"

namespace {

class GameStartTest : public ShellTestEnv {
protected:
    void SetUp() override {
        ShellTestEnv::SetUp();
        // The resource root as the host sets it; the game adds its search paths.
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setResourceRoot(ShippedResDir());
        // The shipped folder has every sprite sheet: any warning about one fails.
    }
};

TEST_F(GameStartTest, FromTheNativeStartToThePlayScreen) {
    std::unique_ptr<engine::Application> app(NativeStart());
    ASSERT_NE(app, nullptr);
    app->initGLContextAttrs();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    StepFrames(1);
    ASSERT_NE(dynamic_cast<CLoginScene*>(engine::Director::getInstance().getRunningScene()), nullptr);

    StepSeconds(CLoginScene::kFallbackSeconds + 0.5);
    ASSERT_NE(GetClientGlobal(), nullptr);
    ASSERT_NE(dynamic_cast<CGameScene*>(engine::Director::getInstance().getRunningScene()), nullptr);
    CLayoutMgr* layouts = CLayoutMgr::getInstance();
    EXPECT_TRUE(layouts->GetLayout("CommonLayout")->IsVisable());
    EXPECT_EQ(layouts->GetMutexCurShow(), layouts->GetLayout("FightLayout"));
    EXPECT_EQ(audio_.musicPath(), "background.mp3");

    std::filesystem::remove(SavePath());
    app->applicationDidEnterBackground();
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(audio_.musicPaused());
    app->applicationWillEnterForeground();
    EXPECT_FALSE(audio_.musicPaused());
    StepSeconds(1.0);
    EXPECT_EQ(layouts->GetMutexCurShow(), layouts->GetLayout("FightLayout"));
}

}  // namespace
