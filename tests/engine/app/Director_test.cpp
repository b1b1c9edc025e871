/*
 * Tests the frame loop of the Director singleton: scene swaps, then scheduler updates with actions
 * first, then drawing, then draining the autorelease pool. SpyScene writes its lifecycle into a
 * journal held by the fixture, so a test can compare the exact order of events. The fixture resets
 * the shared director before and after each test and gives it a recording renderer. A test that
 * provokes a warning has to clear the log itself, because TearDown fails on problems left over.
 */
#include "engine/app/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/MoveBy.h"
#include "engine/app/GLView.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Scene;
using engine::Vec2;

// Scene that appends "name:event" lines to a journal it does not own. The journal must outlive the
// scene, because the destructor writes to it too.
class SpyScene : public Scene {
public:
    // Two-step creation: the scene is returned autoreleased, so the pool holds the creation
    // reference until it is drained. Keep a scene alive past that by handing it to the director.
    static SpyScene* create(const std::string& name, std::vector<std::string>* journal) {
        auto* s = new SpyScene();
        s->init();
        s->setName(name);
        s->journal_ = journal;
        s->autorelease();
        return s;
    }
    ~SpyScene() override {
        note("destroyed");
    }
    void onEnter() override {
        // The base class runs first on the way in and last on the way out, so the notes for exit
        // and cleanup are written before the base does its part.
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("finish");
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Scene::cleanup();
    }

private:
    void note(const std::string& what) {
        // Nothing is recorded while the journal is null, as it is during init().
        if (journal_) journal_->push_back(getName() + ":" + what);
    }
    std::vector<std::string>* journal_ = nullptr;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is a singleton, so scenes, frame counts and settings of an earlier test
        // would leak into this one without the reset.
        d.reset();
        d.setRenderer(&renderer);
    }
    void TearDown() override {
        // Resetting first retires the scenes while journal, log and renderer still exist, and lets
        // problems logged by the reset itself fail the test below.
        d.reset();
        EXPECT_TRUE(log.problems().empty()) << (log.problems().empty() ? "" : log.problems()[0]);
    }
    // One whole frame with an explicit time step, 1/60 s unless a test needs another.
    void frame(float dt = 1.f / 60) { d.mainLoop(dt); }
    bool destroyed(const std::string& name) const {
        // Exactly one entry is required, so a scene that was never destroyed and one noted twice
        // both give false.
        return std::count(j.begin(), j.end(), name + ":destroyed") == 1;
    }

    // Scenes may outlive a test body (reset() in TearDown retires them), so
    // their journal lives in the fixture.
    std::vector<std::string> j;

    Director& d = Director::getInstance();
    engine::LogCapture log;
    engine::RecordingRenderer renderer;
};

TEST_F(DirectorTest, RunWithSceneTakesEffectAtTheNextFrame) {
    SpyScene* first = SpyScene::create("first", &j);
    d.runWithScene(first);
    // The request is only stored: the scene is pending, not running, and has received no callback
    // yet.
    EXPECT_EQ(d.getRunningScene(), nullptr);
    EXPECT_EQ(d.getNextScene(), first);
    EXPECT_TRUE(j.empty());
    frame();
    EXPECT_EQ(d.getRunningScene(), first);
    EXPECT_EQ(d.getNextScene(), nullptr);
    EXPECT_TRUE(first->isRunning());
    // Without a transition, entering and the end of the transition are reported in the same frame.
    EXPECT_EQ(j, (std::vector<std::string>{"first:enter", "first:finish"}));
}

TEST_F(DirectorTest, ReplaceSceneExitsCleansAndReleasesTheOldOneAtTheNextFrame) {
    d.runWithScene(SpyScene::create("first", &j));
    frame();
    SpyScene* second = SpyScene::create("second", &j);
    d.replaceScene(second);
    // Until the next frame the old scene is still the running one.
    EXPECT_EQ(d.getRunningScene()->getName(), "first");
    // The director still holds its reference here; the pool gave up its own at the end of the
    // first frame.
    EXPECT_FALSE(destroyed("first"));
    j.clear();
    frame();
    // The old scene is gone before the new one enters, so the two never run side by side. Its
    // destruction comes straight after cleanup because the director's reference was the last.
    EXPECT_EQ(j, (std::vector<std::string>{"first:exit", "first:cleanup", "first:destroyed", "second:enter",
                                           "second:finish"}));
    EXPECT_EQ(d.getRunningScene(), second);
}

TEST_F(DirectorTest, SwapHappensBeforeTheFrameUpdates) {
    // A scene's timers run in the very frame it takes over.
    SpyScene* scene = SpyScene::create("s", &j);
    int ticks = 0;
    // Scheduled before the scene runs; the single tick shows that the swap came ahead of the
    // timers in the one frame below.
    scene->schedule([&](float) { ++ticks; }, "t");
    d.runWithScene(scene);
    frame();
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, LastReplacementWinsAndSkippedSceneIsNeverEntered) {
    d.runWithScene(SpyScene::create("first", &j));
    frame();
    // Both scenes are made outside the callback but still belong to the pool, which is drained at
    // the end of the frame in which they are requested.
    SpyScene* skipped = SpyScene::create("skipped", &j);
    SpyScene* last = SpyScene::create("last", &j);
    // Requests made from inside a frame wait for the next one.
    int asked = 0;
    d.getRunningScene()->scheduleOnce(
        [&](float) {
            ++asked;
            d.replaceScene(skipped);
            d.replaceScene(last);
        },
        0.f, "swap");
    j.clear();
    frame();
    EXPECT_EQ(asked, 1);
    // The requests came from a timer, after this frame's swap point, so the old scene stays until
    // the next frame.
    EXPECT_EQ(d.getRunningScene()->getName(), "first");
    frame();
    // Overwriting the pending scene dropped the director's reference to it, and the pool's went
    // with the drain, so it died without ever being entered.
    EXPECT_TRUE(destroyed("skipped"));
    EXPECT_EQ(d.getRunningScene(), last);
    EXPECT_EQ(std::count(j.begin(), j.end(), "skipped:enter"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "last:enter"), 1);
}

TEST_F(DirectorTest, ReplacingWithTheRunningSceneChangesNothing) {
    SpyScene* s = SpyScene::create("s", &j);
    d.runWithScene(s);
    frame();
    j.clear();
    // Asking for the scene that already runs must not restart it: an exit and cleanup here would
    // stop its timers and could free it.
    d.replaceScene(s);
    frame();
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(d.getRunningScene(), s);
    d.replaceScene(nullptr);
    // A null scene is reported as a problem. The log is emptied afterwards so that TearDown does
    // not fail on this expected entry.
    EXPECT_FALSE(log.problems().empty());
    log.clear();
}

TEST_F(DirectorTest, RunWithSceneWhileOneRunsWarnsAndReplaces) {
    d.runWithScene(Scene::create());
    frame();
    Scene* next = Scene::create();
    d.runWithScene(next);
    ASSERT_EQ(log.problems().size(), 1u);
    // The text is checked too, so an unrelated problem cannot pass for this warning.
    EXPECT_NE(log.problems()[0].find("already"), std::string::npos);
    log.clear();
    frame();
    EXPECT_EQ(d.getRunningScene(), next);
}

TEST_F(DirectorTest, FrameDrawsTheRunningSceneInOrderAndDrainsThePool) {
    Scene* scene = Scene::create();
    auto* frameImage = engine::SpriteFrame::create("sheet.png", engine::Rect(0, 0, 10, 10));
    auto* back = engine::Sprite::createWithSpriteFrame(frameImage);
    back->setName("back");
    auto* front = engine::Sprite::createWithSpriteFrame(frameImage);
    front->setName("front");
    // Added in the reverse of the draw order, so the result below can only come from the z values:
    // 1 is drawn before 2.
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    d.runWithScene(scene);
    frame();
    EXPECT_EQ(renderer.framesBegun(), 1u);
    EXPECT_EQ(renderer.framesEnded(), 1u);
    EXPECT_EQ(renderer.drawnNames(), (std::vector<std::string>{"back", "front"}));
    // No view is installed, so the director falls back to its default design size.
    EXPECT_EQ(renderer.lastDesignSize(), engine::Size(640, 1136));

    // Objects autoreleased during a frame are freed at its end.
    engine::RefPtr<Node> watched;
    scene->scheduleOnce([&](float) { watched = Node::create(); }, 0.f, "make");
    frame();
    ASSERT_TRUE(watched);
    // The timer's node had two references, the pool's and the one in watched. A count of 1 after
    // the frame means the drain has happened.
    EXPECT_EQ(watched->getReferenceCount(), 1u);  // the pool's reference is gone
    // The reset in SetUp put the counter to zero, so it counts just the two frames of this test.
    EXPECT_EQ(d.getTotalFrames(), 2u);
}

TEST_F(DirectorTest, ActionsStepBeforeOtherUpdatesOfTheFrame) {
    // Samples the target's position at the moment its own update runs, which reveals whether the
    // actions have already moved it.
    struct Reader : Node {
        float seen = -1.f;
        Node* target = nullptr;
        void update(float) override { seen = target->getPositionX(); }
    };
    Scene* scene = Scene::create();
    Node* mover = Node::create();
    scene->addChild(mover);
    auto* reader = new Reader();
    reader->autorelease();
    reader->target = mover;
    scene->addChild(reader);
    d.runWithScene(scene);
    frame();
    reader->scheduleUpdateWithPriority(INT_MIN + 1);  // as early as a game update can be
    mover->runAction(engine::MoveBy::create(1.f, Vec2(60, 0)));
    frame(0.5f);
    // Half of a one-second move by 60 is 30. Had the reader run before the actions, it would have
    // seen 0.
    EXPECT_NEAR(reader->seen, 30.f, 1e-3);
}

TEST_F(DirectorTest, StepAdvancesTheVirtualClockByExactlyTheInterval) {
    engine::VirtualClock clock(1'000'000);
    d.setVirtualClock(&clock);
    EXPECT_EQ(&engine::Clock::current(), &clock);
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60);
    d.step();
    // 1/60 s is 16,666.67 microseconds, rounded here to 16,667.
    EXPECT_EQ(clock.micros(), 1'000'000 + 16'667);
    EXPECT_EQ(d.getTotalFrames(), 1u);
    // 59 more steps make 60. Adding the rounded 16,667 each time would end 20 microseconds late
    // (60 * 16,667 = 1,000,020), so the clock has to carry the fraction along.
    for (int i = 1; i < 60; ++i) d.step();
    // Whole microseconds, no drift: 60 frames of 1/60 s are exactly one second.
    EXPECT_EQ(clock.micros(), 2'000'000);
    // The total is compared with a tolerance, unlike the clock's integer microseconds.
    EXPECT_NEAR(d.getTotalTime(), 1.0, 1e-5);

    d.setAnimationInterval(0.25);
    d.step();
    // 2,000,000 plus a quarter of a second; the new interval applies from the next step.
    EXPECT_EQ(clock.micros(), 2'250'000);
    d.reset();
    EXPECT_NE(&engine::Clock::current(), &clock);  // reset uninstalls it
}

TEST_F(DirectorTest, StepPassesTheIntervalToTimers) {
    float got = 0.f;
    Scene* scene = Scene::create();
    scene->schedule([&](float dt) { got = dt; }, "t");
    d.runWithScene(scene);
    d.setAnimationInterval(0.1);
    // step() takes no argument: the time handed to timers is the animation interval.
    d.step();
    EXPECT_FLOAT_EQ(got, 0.1f);
}

TEST_F(DirectorTest, StoppedAnimationMakesStepANoOp) {
    engine::VirtualClock clock(0);
    d.setVirtualClock(&clock);
    d.stopAnimation();
    EXPECT_FALSE(d.isAnimating());
    // A stopped director does nothing at all in step(): no clock advance, no frame counted,
    // nothing drawn. This differs from pause(), which still swaps scenes and draws.
    d.step();
    EXPECT_EQ(clock.micros(), 0);
    EXPECT_EQ(d.getTotalFrames(), 0u);
    EXPECT_EQ(renderer.framesBegun(), 0u);
    d.startAnimation();
    EXPECT_TRUE(d.isAnimating());
    d.step();
    EXPECT_EQ(clock.micros(), 16'667);
    EXPECT_EQ(d.getTotalFrames(), 1u);
}

TEST_F(DirectorTest, PausedDirectorDrawsButDoesNotAdvanceTime) {
    Scene* scene = Scene::create();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    d.runWithScene(scene);
    // Paused before the first frame, so the pending scene has to be swapped in during the pause.
    d.pause();
    EXPECT_TRUE(d.isPaused());
    frame();
    EXPECT_EQ(d.getRunningScene(), scene);  // scenes still swap
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(renderer.framesBegun(), 1u);
    d.resume();
    frame();
    // One tick for one frame after resuming; the paused frame is not made up for.
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, BackwardsOrBrokenFrameTimeIsTakenAsZero) {
    Scene* scene = Scene::create();
    Node* mover = Node::create();
    scene->addChild(mover);
    d.runWithScene(scene);
    frame();
    mover->runAction(engine::MoveBy::create(1.f, Vec2(100, 0)));
    frame(0.5f);
    // A negative, a NaN and an infinite step each log one problem and count as zero. Let through,
    // a NaN would spread into every sum it is added to.
    for (float bad : {-0.25f, std::nanf(""), INFINITY}) frame(bad);
    EXPECT_EQ(log.problems().size(), 3u);
    log.clear();
    // Only the 0.5 s frame moved the node: half of 100 is 50.
    EXPECT_NEAR(mover->getPositionX(), 50.f, 1e-3);
    // The good frames alone count: the first of 1/60 s and the one of 0.5 s.
    EXPECT_NEAR(d.getTotalTime(), 0.5 + 1.0 / 60, 1e-6);
}

TEST_F(DirectorTest, ClockInstalledElsewhereIsNotAdvanced) {
    engine::VirtualClock mine(0), other(0);
    d.setVirtualClock(&mine);
    {
        // Makes another clock current while the director still holds its own. The step then
        // advances neither, since the director moves its clock only while that clock is the
        // current one.
        engine::ScopedClock scoped(other);
        d.step();
    }
    EXPECT_EQ(mine.micros(), 0);
    EXPECT_EQ(other.micros(), 0);
}

TEST_F(DirectorTest, IntervalMustBePositive) {
    d.setAnimationInterval(0.0);
    d.setAnimationInterval(-1.0);
    EXPECT_EQ(log.problems().size(), 2u);
    log.clear();
    // Zero and negative values are refused with a problem each, and the earlier interval stays.
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60);
}

TEST_F(DirectorTest, SizesComeFromTheInstalledView) {
    EXPECT_EQ(d.getOpenGLView(), nullptr);
    EXPECT_EQ(d.getWinSize(), engine::Size(640, 1136));
    EXPECT_EQ(d.getVisibleSize(), engine::Size(640, 1136));
    auto* view = engine::GLView::create("client");
    view->setFrameSize(720, 1280);
    view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FIXED_WIDTH);
    d.setOpenGLView(view);
    EXPECT_EQ(d.getOpenGLView(), view);
    // Fixed width scales by 720 / 640 = 1.125, so 1280 / 1.125 = 1137.78 design points are visible
    // in height.
    EXPECT_NEAR(d.getVisibleSize().height, 1137.78f, 0.01f);
    EXPECT_NEAR(d.getWinSize().height, 1137.78f, 0.01f);
    EXPECT_EQ(d.getVisibleOrigin(), Vec2());
    // A scene made now fills the visible area.
    EXPECT_NEAR(Scene::create()->getContentSize().height, 1137.78f, 0.01f);
    EXPECT_NEAR(engine::Layer::create()->getContentSize().height, 1137.78f, 0.01f);
    // The view is dropped as well, so later tests see the default sizes again.
    d.reset();
    EXPECT_EQ(d.getOpenGLView(), nullptr);
}

TEST_F(DirectorTest, ResetEndsTheSceneAndDropsCallbacks) {
    d.runWithScene(SpyScene::create("s", &j));
    frame();
    int ticks = 0;
    // Registered under the fixture's address rather than a node, so retiring the scene would not
    // remove it; the reset of the scheduler has to.
    d.getScheduler().schedule([&](float) { ++ticks; }, this, 0.f, false, "loose");
    d.setDisplayStats(true);
    d.stopAnimation();
    d.reset();
    EXPECT_TRUE(destroyed("s"));
    EXPECT_EQ(j, (std::vector<std::string>{"s:enter", "s:finish", "s:exit", "s:cleanup", "s:destroyed"}));
    EXPECT_EQ(d.getRunningScene(), nullptr);
    // Settings return to their defaults too: stats were switched on and animation stopped just
    // above.
    EXPECT_FALSE(d.isDisplayStats());
    EXPECT_TRUE(d.isAnimating());
    // Installed again after the reset, so the next frames use the recording renderer.
    d.setRenderer(&renderer);
    frame();
    EXPECT_EQ(ticks, 0);
    // The action manager is stepped again by the new scheduler.
    Scene* scene = Scene::create();
    Node* mover = Node::create();
    scene->addChild(mover);
    d.runWithScene(scene);
    frame();
    mover->runAction(engine::MoveBy::create(1.f, Vec2(10, 0)));
    frame(0.5f);
    // Half of a one-second move by 10. The node would still be at 0 if the reset had left the
    // actions without an update.
    EXPECT_NEAR(mover->getPositionX(), 5.f, 1e-3);
}

TEST_F(DirectorTest, EndRetiresTheSceneAtOnce) {
    d.runWithScene(SpyScene::create("s", &j));
    frame();
    j.clear();
    d.end();
    // Everything happens inside end(), with no frame in between, unlike a replacement, which waits
    // for the next one.
    EXPECT_EQ(j, (std::vector<std::string>{"s:exit", "s:cleanup", "s:destroyed"}));
    EXPECT_EQ(d.getRunningScene(), nullptr);
    frame();  // a frame without a scene draws nothing and does not fail
    EXPECT_TRUE(renderer.records().empty());
}

TEST_F(DirectorTest, NullRendererByDefault) {
    d.setRenderer(nullptr);
    d.runWithScene(Scene::create());
    frame();
    EXPECT_EQ(renderer.framesBegun(), 0u);
    // getRenderer() returns a reference, so after a null there is still some renderer to use, just
    // not the fixture's.
    EXPECT_NE(&d.getRenderer(), &renderer);
}

}  // namespace
