#pragma once
// Shared fixture of the scene-graph tests: a fresh Director per test, a
// recording renderer installed, and a log capture that fails the test on any
// warning or error the test did not expect (call expectProblem to consume one).
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/RecordingRenderer.h"

namespace scenetest {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setRenderer(&renderer);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::AutoreleasePool::drainCurrent();
        EXPECT_TRUE(log.problems().empty()) << "unexpected: " << (log.problems().empty() ? "" : log.problems()[0]);
    }

    // Asserts a warning or error containing `fragment` was logged, then forgets
    // every message so far.
    void expectProblem(const std::string& fragment) {
        bool found = false;
        for (const std::string& p : log.problems()) found = found || p.find(fragment) != std::string::npos;
        EXPECT_TRUE(found) << "no problem logged containing '" << fragment << "'";
        log.clear();
    }

    engine::Director& director() { return engine::Director::getInstance(); }

    engine::LogCapture log;
    engine::RecordingRenderer renderer;
};

}  // namespace scenetest
