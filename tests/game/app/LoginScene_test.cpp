/*
 * Runs the login scene on a virtual clock and checks what brings the client registry into being:
 * the host's loginCall event, or the scene's own timer when that event stays away. The tests
 * settle first whether the login layout can be found, because the scene is built inside RunLogin
 * and the timer depends on the layout. They then step time and look at the registry pointer, the
 * running scene and a counter fed by an event observer.
 */
#include "game/app/LoginScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/event/EventDispatcher.h"
#include "engine/res/FileUtils.h"
#include "game/app/IClientGlobal.h"
#include "game/app/GameScene.h"
#include "game/core/EventEngine.h"
#include "tests/support/ShellTestEnv.h"
#include "game/ui/UIBase.h"

namespace {

class LoginSceneTest : public ShellTestEnv {
protected:
    // The shipped login layout, found through the fixture folder's search paths.
    void UseShippedLoginLayout() {
        engine::FileUtils::getInstance().addSearchPath(ShippedResDir() + "/UI");
        engine::FileUtils::getInstance().addSearchPath(ShippedResDir() + "/UIImage");
        ASSERT_TRUE(engine::FileUtils::getInstance().isFileExist(CLoginScene::LayoutFile()));
        // That folder's play screen names pictures of sheets the fixtures lack.
        ExpectLog("is neither a sprite frame");
    }
    // Uses EXPECT because a gtest ASSERT needs a function that returns void. The frame stepped
    // here counts towards the times given to StepUntil.
    CLoginScene* RunLogin() {
        CLoginScene* login = CLoginScene::create();
        EXPECT_NE(login, nullptr);
        engine::Director::getInstance().runWithScene(login);
        StepFrames(1);
        return login;
    }
    // Steps until `seconds` of virtual time have passed since SetUp.
    void StepUntil(double seconds) { StepFrames(static_cast<int>(std::lround((seconds - Elapsed()) * 60.0))); }
    int ClientCreatedCount() const { return created_; }

    void SetUp() override {
        ShellTestEnv::SetUp();
        SetEventExecuteObserver([this](unsigned short id, unsigned char src, unsigned int, const char*, int) {
            if (id == EVENT_CLIENT_CREATED && src == SOURCE_TYPE_SYSTEM) ++created_;
        });
    }
    void TearDown() override {
        // The observer captures this fixture, so it has to be taken out before the fixture is
        // destroyed.
        SetEventExecuteObserver(nullptr);
        ShellTestEnv::TearDown();
    }

    int created_ = 0;
};

TEST_F(LoginSceneTest, TheHostsLoginAndTheLateFallbackMakeOneRegistryAndOneScene) {
    UseShippedLoginLayout();
    RunLogin();
    StepUntil(3.0);
    EXPECT_EQ(GetClientGlobal(), nullptr);
    // The registry must exist as soon as the dispatch returns; only the change of scene needs
    // another frame.
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent("loginCall");
    IClientGlobal* global = GetClientGlobal();
    ASSERT_NE(global, nullptr);
    StepFrames(1);
    engine::Scene* game = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(dynamic_cast<CGameScene*>(game), nullptr);

    // A second login from the host and the passing of the fallback time change nothing.
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent("loginCall");
    // Twelve seconds lies past the ten-second fallback, so a timer still alive after the login
    // would show up as a second registry, scene or created event.
    StepUntil(12.0);
    EXPECT_EQ(GetClientGlobal(), global);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), game);
    EXPECT_EQ(engine::Director::getInstance().getNextScene(), nullptr);
    EXPECT_EQ(ClientCreatedCount(), 1);
}

TEST_F(LoginSceneTest, WithoutTheHostTheGameStartsAfterTenSeconds) {
    UseShippedLoginLayout();
    CLoginScene* login = RunLogin();
    engine::Node* loading = nullptr;
    for (engine::Node* child : login->getChildren()) {
        if (!loading) loading = CUIBase::SeekNodeFromRootNode(child, "Img_Loading");
    }
    ASSERT_NE(loading, nullptr);
    StepUntil(5.0);
    // The loading image turns once a second: a quarter turn in 15 frames.
    const float before = loading->getRotation();
    StepFrames(15);
    // fmod keeps the sign of its dividend, so 3600 is added to keep it positive when the angle
    // wraps. From 350 to 80 degrees: 80 - 350 + 3600 = 3330, which leaves 90.
    EXPECT_NEAR(std::fmod(loading->getRotation() - before + 3600.f, 360.f), 90.f, 0.5f);
    StepUntil(9.9);
    EXPECT_EQ(GetClientGlobal(), nullptr);
    StepUntil(10.1);
    ASSERT_NE(GetClientGlobal(), nullptr);
    StepFrames(1);
    EXPECT_NE(dynamic_cast<CGameScene*>(engine::Director::getInstance().getRunningScene()), nullptr);
    EXPECT_EQ(ClientCreatedCount(), 1);
}

TEST_F(LoginSceneTest, WithoutItsLayoutOnlyTheHostStartsTheGame) {
    ExpectLog("UI_Login.json");
    ASSERT_FALSE(engine::FileUtils::getInstance().isFileExist(CLoginScene::LayoutFile()));
    CLoginScene* login = RunLogin();
    // No children means the layout was not loaded; the host's event below still has to work
    // without it.
    EXPECT_EQ(login->getChildrenCount(), 0u);
    StepUntil(15.0);
    EXPECT_EQ(GetClientGlobal(), nullptr) << "no fallback";
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent("loginCall");
    EXPECT_NE(GetClientGlobal(), nullptr);
    EXPECT_EQ(ClientCreatedCount(), 1);
}

TEST_F(LoginSceneTest, TheListenerLeavesWithTheScene) {
    UseShippedLoginLayout();
    RunLogin();
    // Another scene replaces the login without a registry being made.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    StepFrames(2);
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent("loginCall");
    EXPECT_EQ(GetClientGlobal(), nullptr);
}

}  // namespace
