// The finger a mouse or a page pointer stands for: presses, moves, releases and
// cancels reach the dispatcher as touch 0 only in the order a real finger gives
// them, and a cancel ends the touch where it last was without ending it there.
#include "engine/event/SingleFinger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"

namespace {

// The dispatcher is declared before the finger because the finger is built on a reference to it.
// What the listener hears lands in seen, one entry a phase in the order of arrival.
struct SingleFingerTest : ::testing::Test {
    engine::EventDispatcher dispatcher;
    engine::SingleFinger finger{dispatcher};
    std::vector<std::string> seen;

    void SetUp() override {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Builds a handler that logs its phase with the whole-number position, such as "began
        // 10,20". The phase is captured by value because the handlers run after SetUp has
        // returned.
        auto note = [this](const char* phase) {
            return [this, phase](engine::Touch* t, engine::Event*) {
                const engine::Vec2 at = t->getLocation();
                seen.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                               std::to_string(static_cast<int>(at.y)));
            };
        };
        listener->onTouchBegan = [this, note](engine::Touch* t, engine::Event* e) {
            // The began handler is written out because it has to return a bool, which note's
            // handlers don't.
            note("began")(t, e);
            return true;
        };
        listener->onTouchMoved = note("moved");
        listener->onTouchEnded = note("ended");
        listener->onTouchCancelled = note("cancelled");
        dispatcher.addEventListenerWithFixedPriority(listener, 1);
    }
};

TEST_F(SingleFingerTest, OnlyARealFingersOrderReachesTheListeners) {
    EXPECT_FALSE(finger.move({1, 1})) << "no move before a press";
    EXPECT_FALSE(finger.release({1, 1}));
    EXPECT_FALSE(finger.cancel());
    EXPECT_TRUE(finger.press({10, 20}));
    EXPECT_FALSE(finger.press({11, 21})) << "a second press while down";
    EXPECT_TRUE(finger.move({30, 40}));
    EXPECT_TRUE(finger.release({50, 60}));
    EXPECT_FALSE(finger.isDown());
    // The four refused calls left no entry, so 1,1 and 11,21 are missing here.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10,20", "moved 30,40", "ended 50,60"}));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(SingleFingerTest, ACancelEndsTheTouchWhereItLastWasAndTheNextPressStartsAnew) {
    finger.press({10, 20});
    finger.move({30, 40});
    EXPECT_TRUE(finger.cancel());
    EXPECT_FALSE(finger.cancel());
    EXPECT_FALSE(finger.release({5, 5})) << "the lift after a cancel is stray";
    EXPECT_TRUE(finger.press({7, 8}));
    // cancel() takes no position, so the touch is reported at 30,40, where the last move put it,
    // and the stray lift at 5,5 adds nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10,20", "moved 30,40", "cancelled 30,40", "began 7,8"}));
}

}  // namespace
