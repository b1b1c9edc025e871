#pragma once
// The test bed of the application shell: a fresh director on a virtual clock, a
// recording audio player, a resource folder and a temporary writable folder; on
// tear-down everything the shell makes is dropped again (scenes with their
// layouts and windows, the registry, the window and layout managers, the caches).
// A warning or error in the engine log fails the test unless the test said it
// expects it (ExpectLog).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "game/app/ClientGlobal.h"
#include "game/app/GameTeardown.h"
#include "game/app/SearchPaths.h"
#include "game/ui/LayoutMgr.h"
#include "game/ui/UIMgr.h"

// Folders of the shell's fixtures and of the shipped resources: the build's
// resource folder, which holds what res/ holds plus the pictures, sheets and
// sounds made at build time.
inline std::string ShellFixtureDir() { return std::string(WORDLINK_TEST_DATA) + "/game/ui"; }
inline std::string ShippedResDir() { return WORDLINK_SHIPPED_RES; }

class ShellTestEnv : public ::testing::Test {
protected:
    // 2023-11-14 22:13:20 UTC.
    static constexpr int64_t kStartMicros = 1700000000LL * 1000000LL;

    void SetUp() override {
        log_ = std::make_unique<engine::LogCapture>();
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        clock_ = std::make_unique<engine::VirtualClock>(kStartMicros);
        director.setVirtualClock(clock_.get());
        engine::AudioPlayer::setInstance(&audio_);

        std::string pattern = (std::filesystem::temp_directory_path() / "wordlink_shell_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        writable_ = pattern;
        UseResources(ShellFixtureDir());
        // The fixture folders hold only the tables their tests need; the start's
        // report of the others is expected.
        ExpectLog("game data: ");
        engine::FileUtils::getInstance().setWritablePath(writable_ + "/");
    }

    void TearDown() override {
        EndGameProcessState();
        engine::FileUtils::getInstance().reset();
        engine::AudioPlayer::setInstance(nullptr);
        engine::Director::getInstance().setVirtualClock(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(writable_, ignored);

        for (const std::string& problem : log_->problems()) {
            bool expected = false;
            for (const std::string& fragment : expectedLog_) expected = expected || problem.find(fragment) != std::string::npos;
            if (!expected) ADD_FAILURE() << "unexpected log message: " << problem;
        }
        log_.reset();
    }

    // A warning or error containing fragment is part of what the test shows.
    void ExpectLog(const std::string& fragment) { expectedLog_.push_back(fragment); }

    // The game's search paths over root.
    static void UseResources(const std::string& root) { UseGameResources(root + "/"); }

    // Frames of 1/60 s; asynchronous loads are read before each frame, so their
    // completions come on the next frame as they would on a fast device.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::TextureCache::getInstance().waitForAsyncLoads();
            engine::ArmatureDataManager::getInstance().waitForAsyncLoads();
            engine::Director::getInstance().step();
        }
    }
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(std::lround(seconds * 60.0))); }
    // Seconds of virtual time passed since SetUp.
    double Elapsed() const { return static_cast<double>(clock_->micros() - kStartMicros) / 1e6; }

    std::string SavePath() const { return writable_ + "/PlayerData.db"; }

    std::unique_ptr<engine::LogCapture> log_;
    std::vector<std::string> expectedLog_;
    std::unique_ptr<engine::VirtualClock> clock_;
    engine::RecordingAudioPlayer audio_;
    std::string writable_;
};
