// Playing movements: frame events on their frames, once per loop, also across
// large steps; movement events; play options, stop, pause, speed; changes made
// from inside callbacks.
#include "engine/anim/ArmatureAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimFixture.h"

using engine::Armature;
using engine::MovementEventType;

namespace {

using Events = std::vector<std::string>;

class ArmatureAnimationTest : public animtest::AnimFixture {};

TEST_F(ArmatureAnimationTest, FrameEventsFireInTheFrameTheirTimeIsReached) {
    // "play": 30 frames at 30 fps; events on frames 0, 15 (two), 30. At 60
    // engine frames a second, frame f is reached in engine frame 2f (frame 0 in
    // the first update).
    Armature* a = makeSample();
    a->getAnimation()->play("play");
    EXPECT_TRUE(events.empty()) << "nothing is delivered from play() itself";

    std::vector<std::pair<int, std::string>> fired;  // engine frame, event
    size_t seen = 0;
    for (int frame = 1; frame <= 70; ++frame) {
        step(1);
        for (; seen < events.size(); ++seen) fired.emplace_back(frame, events[seen]);
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "start:play"},
        {1, "frame:begin@0/0"},
        {30, "frame:coins@15/15#star"},
        {30, "frame:flash@15/15"},
        {60, "frame:end@30/30"},
        {60, "complete:play"},
    };
    EXPECT_EQ(fired, expected);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_TRUE(a->getAnimation()->isComplete());
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 30);
}

TEST_F(ArmatureAnimationTest, AnEventFiresInTheStepThatReachesItsTimeWhateverTheStep) {
    // Frame 15 of "play" is 0.5 s in. Exact steps land on it; 25 float steps
    // of 0.02 s sum to a hair under 0.5 s and still count as reaching it, as
    // the scheduler's timers do.
    struct Case {
        float dt;
        int step;  // the step that delivers "coins"
    };
    for (const Case& c : {Case{1.f / 60, 30}, Case{0.02f, 25}, Case{0.25f, 2}, Case{0.5f, 1}, Case{0.3f, 2}}) {
        events.clear();
        Armature* a = makeSample();
        a->getAnimation()->play("play");
        int firedAt = 0;
        for (int i = 1; i <= 40 && !firedAt; ++i) {
            step(1, c.dt);
            for (const std::string& e : events)
                if (e.rfind("frame:coins", 0) == 0) firedAt = i;
        }
        EXPECT_EQ(firedAt, c.step) << "dt " << c.dt;
        a->removeFromParentAndCleanup(true);
    }
}

TEST_F(ArmatureAnimationTest, LargeStepsFireEverySkippedEventInOrder) {
    // The same events in the same order whatever the frame rate; the looping
    // "idle" (10 frames = 1/3 s, "tick" on frame 5) passes three whole loops in
    // one second.
    struct Case {
        const char* what;
        int frames;
        float dt;
    };
    const Case cases[] = {{"60 fps", 60, 1.f / 60}, {"30 fps", 30, 1.f / 30}, {"7 fps", 7, 1.f / 7}, {"one step", 1, 1.f}};
    for (const Case& c : cases) {
        events.clear();
        Armature* a = makeSample();
        a->getAnimation()->play("idle");
        step(c.frames, c.dt);
        // Origin frames and kinds in order; the delivery frame depends on the step.
        Events kinds;
        for (const std::string& e : events) kinds.push_back(e.substr(0, e.find('/')));
        EXPECT_EQ(kinds, (Events{"start:idle", "frame:tick@5", "loop:idle", "frame:tick@5", "loop:idle",
                                 "frame:tick@5", "loop:idle"}))
            << c.what;
        EXPECT_EQ(a->getAnimation()->getLoopCount(), 3) << c.what;
        EXPECT_NEAR(a->getAnimation()->getCurrentTime(), 0.0, 1e-4) << c.what;
        a->removeFromParentAndCleanup(true);
    }
}

TEST_F(ArmatureAnimationTest, ASkippedEventReportsTheFrameItWasDeliveredOn) {
    Armature* a = makeSample();
    a->getAnimation()->play("play");
    step(1, 0.6f);  // frame 18: passes 0 and both 15s
    EXPECT_EQ(events, (Events{"start:play", "frame:begin@0/18", "frame:coins@15/18#star", "frame:flash@15/18"}));
}

TEST_F(ArmatureAnimationTest, LoopOptionOverridesTheMovementsOwnSetting) {
    struct Case {
        const char* movement;
        int loop;
        bool loops;
    };
    for (const Case& c : {Case{"play", -1, false}, Case{"play", 1, true}, Case{"idle", -1, true}, Case{"idle", 0, false}}) {
        events.clear();
        Armature* a = makeSample();
        a->getAnimation()->play(c.movement, -1, c.loop);
        EXPECT_EQ(a->getAnimation()->isLooping(), c.loops) << c.movement << " " << c.loop;
        step(1, 2.5f);  // longer than two loops of either
        const std::string id = c.movement;
        int loops = 0, completes = 0;
        for (const std::string& e : events) {
            loops += e == "loop:" + id;
            completes += e == "complete:" + id;
        }
        EXPECT_EQ(completes, c.loops ? 0 : 1) << c.movement << " " << c.loop;
        EXPECT_EQ(loops > 1, c.loops) << c.movement << " " << c.loop;
        EXPECT_EQ(a->getAnimation()->isPlaying(), c.loops) << c.movement << " " << c.loop;
        a->removeFromParentAndCleanup(true);
    }
}

TEST_F(ArmatureAnimationTest, ACompletedMovementStaysQuietUntilPlayedAgain) {
    Armature* a = makeSample();
    a->getAnimation()->play("play");
    step(1, 1.f);
    const size_t after = events.size();
    EXPECT_EQ(events.back(), "complete:play");
    step(120);
    EXPECT_EQ(events.size(), after);
    // Playing again starts from frame 0 with a fresh START.
    a->getAnimation()->play("play");
    EXPECT_FALSE(a->getAnimation()->isComplete());
    step(1);
    EXPECT_EQ(Events(events.begin() + after, events.end()), (Events{"start:play", "frame:begin@0/0"}));
}

TEST_F(ArmatureAnimationTest, UnknownMovementIsLoggedOnceAndChangesNothing) {
    Armature* a = makeSample();
    a->getAnimation()->play("idle");
    step(1);
    a->getAnimation()->play("dance");
    expectProblem("dance");
    a->getAnimation()->play("dance");
    EXPECT_TRUE(log.problems().empty()) << "each bad name is reported once";
    a->getAnimation()->playWithIndex(9);
    expectProblem("9");
    a->getAnimation()->playWithIndex(9);
    EXPECT_TRUE(log.problems().empty()) << "each bad name is reported once";
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "idle");
    EXPECT_TRUE(a->getAnimation()->isPlaying());
    step(15);  // 16 frames in all: past the tick (frame 10), short of the loop's end (20)
    EXPECT_EQ(events, (Events{"start:idle", "frame:tick@5/5"}));
    a->getAnimation()->playWithIndex(0);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "play");
}

TEST_F(ArmatureAnimationTest, StopPauseAndResume) {
    Armature* a = makeSample();
    a->getAnimation()->play("play");
    step(10);  // frame 5
    a->getAnimation()->pause();
    step(100);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 5);
    EXPECT_EQ(events, (Events{"start:play", "frame:begin@0/0"}));
    a->getAnimation()->resume();
    step(20);  // frame 15
    EXPECT_EQ(events.size(), 4u);
    a->getAnimation()->stop();
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    step(100);
    EXPECT_EQ(events.size(), 4u) << "a stopped movement fires nothing, not even COMPLETE";
}

TEST_F(ArmatureAnimationTest, SpeedScaleStretchesTime) {
    struct Case {
        float scale;
        int framesToCoins;  // engine frames until frame 15 (0.5 s of movement time)
    };
    for (const Case& c : {Case{1.f, 30}, Case{2.f, 15}, Case{0.5f, 60}}) {
        events.clear();
        Armature* a = makeSample();
        a->getAnimation()->setSpeedScale(c.scale);
        a->getAnimation()->play("play");
        step(c.framesToCoins - 1);
        EXPECT_EQ(events.size(), 2u) << c.scale;
        step(1);
        EXPECT_EQ(events.size(), 4u) << c.scale;
        a->removeFromParentAndCleanup(true);
    }
}

TEST_F(ArmatureAnimationTest, BadSpeedScaleIsLoggedAndHoldsTime) {
    Armature* a = makeSample();
    a->getAnimation()->play("play");
    for (float bad : {-1.f, NAN, INFINITY}) {
        a->getAnimation()->setSpeedScale(bad);
        expectProblem("speed scale");
        EXPECT_EQ(a->getAnimation()->getSpeedScale(), 0.f);
    }
    step(100);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 0);
}

TEST_F(ArmatureAnimationTest, NoTimePassesWhileTheArmatureIsNotRunning) {
    Armature* a = Armature::create("ani_sample");
    engine::RefPtr<Armature> keep(a);
    record(a);
    a->getAnimation()->play("play");
    step(100);
    EXPECT_TRUE(events.empty());
    scene->addChild(a);
    step(1);
    EXPECT_EQ(events, (Events{"start:play", "frame:begin@0/0"}));
    // Removed with cleanup and added again: it carries on.
    a->removeFromParentAndCleanup(true);
    step(100);
    scene->addChild(a);
    step(29);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(ArmatureAnimationTest, PlayingFromAFrameEventDropsTheRestOfTheOldMovement) {
    Armature* a = makeSample();
    a->getAnimation()->setFrameEventCallFunc([&](engine::Bone*, const std::string& name, int, int) {
        events.push_back("frame:" + name);
        if (name == "coins") a->getAnimation()->play("idle");
    });
    a->getAnimation()->play("play");
    step(1, 2.f);  // would pass every event of "play"
    EXPECT_EQ(events, (Events{"start:play", "frame:begin", "frame:coins"}));
    step(1);
    EXPECT_EQ(events.back(), "start:idle");
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "idle");
}

TEST_F(ArmatureAnimationTest, StoppingOnStartFiresNothingMore) {
    Armature* a = makeSample();
    a->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& id) {
        events.push_back((type == MovementEventType::START ? "start:" : "other:") + id);
        a->getAnimation()->stop();
    });
    a->getAnimation()->play("play");
    step(1, 2.f);
    EXPECT_EQ(events, (Events{"start:play"}));
}

TEST_F(ArmatureAnimationTest, PausingFromACallbackKeepsTheSkippedEventsForResume) {
    Armature* a = makeSample();
    a->getAnimation()->setFrameEventCallFunc([&](engine::Bone*, const std::string& name, int, int) {
        events.push_back("frame:" + name);
        if (name == "begin") a->getAnimation()->pause();
    });
    a->getAnimation()->play("play");
    step(1, 0.6f);
    EXPECT_EQ(events, (Events{"start:play", "frame:begin"}));
    a->getAnimation()->resume();
    step(1, 0.f);
    EXPECT_EQ(events, (Events{"start:play", "frame:begin", "frame:coins", "frame:flash"}));
}

TEST_F(ArmatureAnimationTest, ACallbackMayRemoveTheArmatureOrReplaceItself) {
    Armature* a = makeSample();
    engine::AutoreleasePool::drainCurrent();  // the scene is the only owner now
    std::vector<std::string> seen;
    const std::string tag = "a capture too large to be stored inside the function object";
    a->getAnimation()->setFrameEventCallFunc([&seen, a, tag](engine::Bone*, const std::string& name, int, int) {
        // Replacing the running callback, then dropping the last owner; the
        // captures must still be alive afterwards.
        a->getAnimation()->setFrameEventCallFunc(nullptr);
        seen.push_back(tag + " " + name);
        a->removeFromParentAndCleanup(true);
        seen.push_back(a->getAnimation()->getCurrentMovementID());
    });
    a->getAnimation()->play("play");
    step(1, 2.f);
    step(10);
    EXPECT_EQ(seen, (Events{tag + " begin", "play"}));
    EXPECT_EQ(events, (Events{"start:play"})) << "a removed armature reports nothing more";
    EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
