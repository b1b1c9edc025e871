#pragma once
// Shared fixture of the armature tests: a fresh Director with a running scene,
// the sample armature file loaded, a recorder of every frame and movement event
// ("start:play", "frame:coins@15/15", "loop:idle", "complete:play"), and a log
// capture that fails the test on any warning nobody expected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Armature.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/Scene.h"

namespace animtest {

inline const std::string kAnimData = WORDLINK_TEST_DATA "/engine/anim/";

class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        engine::FileUtils::getInstance().reset();
        engine::FileUtils::getInstance().addSearchPath(kAnimData);
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo("ani_sample.ExportJson"));
        scene = engine::Scene::create();
        director().runWithScene(scene);
        director().mainLoop(0.f);  // the scene takes over
    }
    void TearDown() override {
        director().reset();
        engine::AutoreleasePool::drainCurrent();
        engine::ArmatureDataManager::getInstance().removeAll();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::getInstance().reset();
        EXPECT_TRUE(log.problems().empty()) << "unexpected: " << (log.problems().empty() ? "" : log.problems()[0]);
    }

    engine::Director& director() { return engine::Director::getInstance(); }

    // A running sample armature whose events go to `events`.
    engine::Armature* makeSample() {
        engine::Armature* a = engine::Armature::create("ani_sample");
        scene->addChild(a);
        record(a);
        return a;
    }
    void record(engine::Armature* a) {
        a->getAnimation()->setFrameEventCallFunc(
            [this](engine::Bone* bone, const std::string& name, int origin, int current) {
                events.push_back("frame:" + name + "@" + std::to_string(origin) + "/" + std::to_string(current) +
                                 (bone ? "#" + bone->getName() : ""));
            });
        a->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature*, engine::MovementEventType type, const std::string& id) {
                const char* kind = type == engine::MovementEventType::START      ? "start:"
                                   : type == engine::MovementEventType::COMPLETE ? "complete:"
                                                                                 : "loop:";
                events.push_back(kind + id);
            });
    }
    // `n` frames of `dt` seconds.
    void step(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) director().mainLoop(dt);
    }
    // Asserts a warning containing `fragment` was logged, then forgets the log.
    void expectProblem(const std::string& fragment) {
        bool found = false;
        for (const std::string& p : log.problems()) found = found || p.find(fragment) != std::string::npos;
        EXPECT_TRUE(found) << "no problem logged containing '" << fragment << "'";
        log.clear();
    }

    engine::LogCapture log;
    engine::Scene* scene = nullptr;
    std::vector<std::string> events;
};

}  // namespace animtest
