// The dispatcher without nodes: fixed priorities, touches, keys, custom events
// and changes made from inside callbacks.
#include "engine/event/EventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"

using namespace engine;
using KeyCode = EventKeyboard::KeyCode;

namespace {

// A dispatcher of its own, a call recorder and a log capture that fails the
// test on any warning or error nobody expected.
class DispatcherTest : public ::testing::Test {
protected:
    // Listeners go first, while the recorder their callbacks capture still exists, then the pool.
    // Checking the log last also catches problems raised by these steps, so a test that provokes
    // an error on purpose must clear the log itself.
    void TearDown() override {
        dispatcher.removeAllEventListeners();
        AutoreleasePool::drainCurrent();
        EXPECT_TRUE(log.problems().empty()) << log.problems().front();
    }

    // A touch listener recording "<name>:<phase>" into calls; `claim` is what
    // onTouchBegan returns.
    EventListenerTouchOneByOne* touchListener(const std::string& name, bool claim = true,
                                              bool swallow = false) {
        // The listener is only created here. Until the test registers it the pool is its sole
        // owner, so it must be registered or held before a drain.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + ":cancelled"); };
        return l;
    }

    EventListenerCustom* customListener(const std::string& event, const std::string& name) {
        // Unlike touchListener this registers at once, with the priority 1 that
        // addCustomEventListener gives.
        return dispatcher.addCustomEventListener(
            event, [this, name](EventCustom*) { calls.push_back(name); });
    }

    void tap(int id, Vec2 at = {10.f, 10.f}) {
        dispatcher.dispatchTouchBegan(id, at);
        dispatcher.dispatchTouchEnded(id, at);
    }

    // The test's own pool, so autoreleased objects never reach the process-wide one.
    AutoreleasePool pool;
    LogCapture log;
    // Members are destroyed in reverse order, so the dispatcher goes while the log capture and the
    // pool still exist.
    EventDispatcher dispatcher;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// --- Registration and fixed-priority order -------------------------------------

TEST_F(DispatcherTest, FixedPrioritiesRunLowestFirstAndTiesInRegistrationOrder) {
    // p2a and p2b share priority 2 with another listener registered between them, so only
    // registration order can settle the tie.
    const std::vector<std::pair<std::string, int>> listeners = {
        {"p5", 5}, {"m3", -3}, {"p2a", 2}, {"m10", -10}, {"p1", 1}, {"p2b", 2}};
    for (auto& [name, priority] : listeners)
        dispatcher.addEventListenerWithFixedPriority(touchListener(name, false), priority);
    dispatcher.dispatchTouchBegan(0, {});
    EXPECT_EQ(calls, (Calls{"m10:began", "m3:began", "p1:began", "p2a:began", "p2b:began",
                            "p5:began"}));
}

TEST_F(DispatcherTest, RefusesPriorityZeroUnusableAndDoubleRegistrationWithAnError) {
    auto* zero = touchListener("zero");
    dispatcher.addEventListenerWithFixedPriority(zero, 0);
    EXPECT_FALSE(zero->isRegistered());
    EXPECT_TRUE(log.contains("priority 0"));

    auto* noBegan = EventListenerTouchOneByOne::create();
    // An ended callback alone is useless, since a touch must be claimed in onTouchBegan before
    // later phases are delivered.
    noBegan->onTouchEnded = [this](Touch*, Event*) { calls.push_back("noBegan"); };
    dispatcher.addEventListenerWithFixedPriority(noBegan, 1);
    EXPECT_FALSE(noBegan->isRegistered());

    auto* twice = touchListener("twice");
    dispatcher.addEventListenerWithFixedPriority(twice, 1);
    dispatcher.addEventListenerWithFixedPriority(twice, 2);
    // The second call is refused outright and must not move the listener to priority 2.
    EXPECT_EQ(twice->getFixedPriority(), 1);

    dispatcher.addEventListenerWithFixedPriority(nullptr, 1);
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener("nonode"), nullptr);

    // One problem for each refusal: priority 0, no began callback, the second registration, the
    // null listener and the null node.
    EXPECT_EQ(log.problems().size(), 5u);
    // These errors were expected; left in the log they would fail the test in TearDown.
    log.clear();
    tap(0);
    EXPECT_EQ(calls, (Calls{"twice:began", "twice:ended"}));  // registered once, called once
}

TEST_F(DispatcherTest, RemovedListenerIsReleasedAndCanBeRegisteredAgain) {
    RefPtr<EventListenerTouchOneByOne> l = touchListener("l");
    // Settles the pool's pending release now, so the counts below change only through the
    // dispatcher.
    AutoreleasePool::drainCurrent();
    const uint32_t alone = l->getReferenceCount();
    dispatcher.addEventListenerWithFixedPriority(l.get(), 3);
    EXPECT_EQ(l->getReferenceCount(), alone + 1);
    dispatcher.removeEventListener(l.get());
    EXPECT_EQ(l->getReferenceCount(), alone);
    EXPECT_FALSE(l->isRegistered());
    // Removal also resets the priority, so the listener can be registered anew with a different
    // one.
    EXPECT_EQ(l->getFixedPriority(), 0);
    dispatcher.removeEventListener(l.get());  // not registered: nothing happens

    dispatcher.addEventListenerWithFixedPriority(l.get(), -1);
    tap(0);
    EXPECT_EQ(calls, (Calls{"l:began", "l:ended"}));
}

TEST_F(DispatcherTest, DisabledListenerAndDisabledDispatcherDeliverNothing) {
    auto* l = touchListener("l");
    dispatcher.addEventListenerWithFixedPriority(l, 1);
    l->setEnabled(false);
    tap(0);
    EXPECT_TRUE(calls.empty());

    l->setEnabled(true);
    dispatcher.setEnabled(false);
    tap(1);
    customListener("ev", "custom");
    dispatcher.dispatchCustomEvent("ev");
    EXPECT_TRUE(calls.empty());
    // A disabled dispatcher does not even record the touch, so id 1 is not left active after it is
    // enabled again.
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);

    dispatcher.setEnabled(true);
    tap(2);
    EXPECT_EQ(calls, (Calls{"l:began", "l:ended"}));
}

// --- Touches ---------------------------------------------------------------------

TEST_F(DispatcherTest, LaterPhasesGoOnlyToTheListenersThatClaimedTheBegan) {
    dispatcher.addEventListenerWithFixedPriority(touchListener("a", true), 1);
    dispatcher.addEventListenerWithFixedPriority(touchListener("b", false), 2);
    dispatcher.addEventListenerWithFixedPriority(touchListener("c", true), 3);
    dispatcher.dispatchTouchBegan(7, {1.f, 1.f});
    dispatcher.dispatchTouchMoved(7, {2.f, 2.f});
    dispatcher.dispatchTouchEnded(7, {3.f, 3.f});
    // b saw the began but declined it, so it is missing from the moved and the ended. a claims
    // without swallowing, so c is still asked.
    EXPECT_EQ(calls, (Calls{"a:began", "b:began", "c:began", "a:moved", "c:moved", "a:ended",
                            "c:ended"}));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(DispatcherTest, AClaimedSwallowedTouchIsNotOfferedToLaterListeners) {
    struct Case {
        const char* what;
        bool claim;
        bool swallow;
        Calls expected;
    };
    // A swallow takes effect only together with a claim. In the third row the first listener
    // returns false, so its swallow setting is ignored and the second gets the whole touch.
    const std::vector<Case> cases = {
        {"claimed and swallowed", true, true, {"first:began", "first:ended"}},
        {"claimed, not swallowed", true, false,
         {"first:began", "second:began", "first:ended", "second:ended"}},
        {"swallowing but not claimed", false, true, {"first:began", "second:began", "second:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // Listeners of the previous row would otherwise still answer the tap.
        dispatcher.removeAllEventListeners();
        dispatcher.addEventListenerWithFixedPriority(touchListener("first", c.claim, c.swallow), -1);
        dispatcher.addEventListenerWithFixedPriority(touchListener("second", true), 1);
        tap(0);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(DispatcherTest, TouchKeepsStartPreviousAndCurrentLocationsPerId) {
    std::vector<std::vector<Vec2>> seen;  // {location, previous, start, delta}
    auto* l = EventListenerTouchOneByOne::create();
    // Copies the values during the callback, because they change with the touch's next phase.
    auto record = [&seen](Touch* t) {
        seen.push_back({t->getLocation(), t->getPreviousLocation(), t->getStartLocation(),
                        t->getDelta()});
    };
    l->onTouchBegan = [record](Touch* t, Event*) { record(t); return true; };
    l->onTouchMoved = [record](Touch* t, Event*) { record(t); };
    l->onTouchEnded = [record](Touch* t, Event*) { record(t); };
    dispatcher.addEventListenerWithFixedPriority(l, 1);

    dispatcher.dispatchTouchBegan(1, {10.f, 20.f});
    dispatcher.dispatchTouchBegan(2, {500.f, 500.f});  // a second finger does not disturb the first
    dispatcher.dispatchTouchMoved(1, {15.f, 22.f});
    dispatcher.dispatchTouchEnded(1, {18.f, 30.f});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (std::vector<Vec2>{{10, 20}, {10, 20}, {10, 20}, {0, 0}}));
    // Entry 1 is the other finger's began. The previous location is that of the last phase, so the
    // delta is (15, 22) - (10, 20) = (5, 2).
    EXPECT_EQ(seen[2], (std::vector<Vec2>{{15, 22}, {10, 20}, {10, 20}, {5, 2}}));
    // The delta is taken from the moved, not from the start: (18, 30) - (15, 22) = (3, 8).
    EXPECT_EQ(seen[3], (std::vector<Vec2>{{18, 30}, {15, 22}, {10, 20}, {3, 8}}));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 1u);  // finger 2 is still down
}

TEST_F(DispatcherTest, CancelGoesToClaimersAndEndsTheTouch) {
    dispatcher.addEventListenerWithFixedPriority(touchListener("a"), 1);
    dispatcher.dispatchTouchBegan(0, {});
    dispatcher.dispatchTouchCancelled(0, {});
    dispatcher.dispatchTouchMoved(0, {});  // after the cancel the id is unknown
    dispatcher.dispatchTouchEnded(0, {});
    EXPECT_EQ(calls, (Calls{"a:began", "a:cancelled"}));

    calls.clear();
    dispatcher.dispatchTouchBegan(1, {});
    dispatcher.dispatchTouchBegan(2, {});
    dispatcher.cancelAllTouches();
    // Each of the two touches is cancelled for itself, so the listener hears two cancels.
    EXPECT_EQ(calls, (Calls{"a:began", "a:began", "a:cancelled", "a:cancelled"}));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(DispatcherTest, ABeganForAnActiveIdCancelsTheOldTouchFirst) {
    dispatcher.addEventListenerWithFixedPriority(touchListener("a"), 1);
    dispatcher.dispatchTouchBegan(3, {});
    dispatcher.dispatchTouchBegan(3, {});  // the ended of the first one was lost
    dispatcher.dispatchTouchEnded(3, {});
    // The cancel comes between the two begans, so the listener can drop the old touch before a new
    // one arrives under the same id.
    EXPECT_EQ(calls, (Calls{"a:began", "a:cancelled", "a:began", "a:ended"}));
}

TEST_F(DispatcherTest, PhasesOfUnknownTouchesAreIgnored) {
    dispatcher.addEventListenerWithFixedPriority(touchListener("a"), 1);
    // Id 9 had no began, so nobody claimed it and there is nobody to tell.
    dispatcher.dispatchTouchMoved(9, {});
    dispatcher.dispatchTouchEnded(9, {});
    dispatcher.dispatchTouchCancelled(9, {});
    EXPECT_TRUE(calls.empty());
}

TEST_F(DispatcherTest, DispatchEventTakesTouchEventsBuiltByTheCaller) {
    dispatcher.addEventListenerWithFixedPriority(touchListener("a"), 1);
    // The caller owns this touch and must keep it alive across both events.
    RefPtr<Touch> touch = Touch::create(4, {1.f, 2.f});
    EventTouch began(EventTouch::EventCode::BEGAN, {touch.get()});
    dispatcher.dispatchEvent(&began);
    touch->moveTo({3.f, 4.f});
    // This is a separate event object around the same touch, so the claim made during the first
    // event has to be remembered by the dispatcher.
    EventTouch ended(EventTouch::EventCode::ENDED, {touch.get()});
    dispatcher.dispatchEvent(&ended);
    EXPECT_EQ(calls, (Calls{"a:began", "a:ended"}));
}

TEST_F(DispatcherTest, PhaseEntryAndFramePixelEntryFeedTheSameTouch) {
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&seen](Touch* t, Event*) { seen.push_back(t->getLocation()); return true; };
    l->onTouchMoved = [&seen](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    l->onTouchEnded = [&seen](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    dispatcher.addEventListenerWithFixedPriority(l, 1);

    // A half-size frame showing the whole design: one frame pixel is two
    // design points, and frame y runs down from the top.
    RefPtr<GLView> view = GLView::create("test");
    view->setFrameSize(320.f, 568.f);
    // 320/640 and 568/1136 are both 0.5, so the design fills the frame and no border shifts the
    // coordinates.
    view->setDesignResolutionSize(640.f, 1136.f, ResolutionPolicy::SHOW_ALL);
    using Code = EventTouch::EventCode;
    dispatcher.dispatchTouchInFrame(Code::BEGAN, 1, {160.f, 0.f}, *view);
    dispatcher.dispatchTouch(Code::MOVED, 1, {10.f, 20.f});
    dispatcher.dispatchTouchInFrame(Code::ENDED, 1, {0.f, 568.f}, *view);
    // Frame (160, 0) becomes x = 160 * 2 = 320 and y = 1136 - 0 = 1136. The moved is already in
    // design points and passes unchanged. Frame (0, 568) becomes y = 1136 - 568 * 2 = 0.
    EXPECT_EQ(seen, (std::vector<Vec2>{{320.f, 1136.f}, {10.f, 20.f}, {0.f, 0.f}}));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(DispatcherTest, StopPropagationEndsTheDispatch) {
    auto* stopper = touchListener("stopper", false);
    stopper->onTouchBegan = [this](Touch*, Event* e) {
        calls.push_back("stopper:began");
        e->stopPropagation();
        return false;
    };
    dispatcher.addEventListenerWithFixedPriority(stopper, 1);
    dispatcher.addEventListenerWithFixedPriority(touchListener("later"), 2);
    tap(0);
    // later would have claimed but was not reached, and stopper returned false, so the ended finds
    // no claimer.
    EXPECT_EQ(calls, (Calls{"stopper:began"}));

    calls.clear();
    dispatcher.addCustomEventListener("ev", [this](EventCustom* e) {
        calls.push_back("first");
        e->stopPropagation();
    });
    customListener("ev", "second");
    dispatcher.dispatchCustomEvent("ev");
    EXPECT_EQ(calls, (Calls{"first"}));
}

// --- Keys --------------------------------------------------------------------------

TEST_F(DispatcherTest, KeyReleasedAndPressedReachTheirOwnCallbacks) {
    std::vector<std::pair<std::string, int>> keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&keys](KeyCode code, Event* e) {
        EXPECT_EQ(e->getType(), Event::Type::Keyboard);
        keys.emplace_back("released", static_cast<int>(code));
    };
    dispatcher.addEventListenerWithFixedPriority(l, 1);
    auto* pressedOnly = EventListenerKeyboard::create();
    // Each listener sets just one of the two callbacks. The dispatch must skip the missing one,
    // since calling an empty std::function throws.
    pressedOnly->onKeyPressed = [&keys](KeyCode code, Event*) {
        keys.emplace_back("pressed", static_cast<int>(code));
    };
    dispatcher.addEventListenerWithFixedPriority(pressedOnly, 2);

    dispatcher.dispatchKeyPressed(KeyCode::KEY_A);
    dispatcher.dispatchKeyReleased(KeyCode::KEY_BACK);
    dispatcher.dispatchKeyReleased(KeyCode::KEY_ESCAPE);
    // KEY_BACK and KEY_ESCAPE both arrive as 6, so a listener cannot tell them apart.
    EXPECT_EQ(keys, (std::vector<std::pair<std::string, int>>{
                        {"pressed", 30}, {"released", 6}, {"released", 6}}));
}

TEST_F(DispatcherTest, KeyboardListenerNeedsOneCallback) {
    dispatcher.addEventListenerWithFixedPriority(EventListenerKeyboard::create(), 1);
    ASSERT_EQ(log.problems().size(), 1u);
    // The refusal was the point of the test, so its error must not reach the check in TearDown.
    log.clear();
}

// --- Custom events -------------------------------------------------------------------

TEST_F(DispatcherTest, CustomEventsReachListenersOfTheirNameWithUserData) {
    int payload = 42;
    std::vector<int> seen;
    auto* listener = dispatcher.addCustomEventListener("payCallback", [&seen](EventCustom* e) {
        EXPECT_EQ(e->getEventName(), "payCallback");
        // The user data is an untyped pointer, so sender and listener must agree on the type. It
        // is null when the sender passes none, which is recorded as -1.
        seen.push_back(e->getUserData() ? *static_cast<int*>(e->getUserData()) : -1);
    });
    ASSERT_NE(listener, nullptr);
    // A fixed listener cannot have priority 0, so this shortcut picks 1.
    EXPECT_EQ(listener->getFixedPriority(), 1);
    customListener("adCallback", "ad");

    // A pointer to a local is enough, because the listeners run before this call returns.
    dispatcher.dispatchCustomEvent("payCallback", &payload);
    dispatcher.dispatchCustomEvent("payCallback");
    // An event without listeners is no error; a logged problem would fail the test in TearDown.
    dispatcher.dispatchCustomEvent("nobody");
    EXPECT_EQ(seen, (std::vector<int>{42, -1}));
    EXPECT_TRUE(calls.empty());  // "adCallback" was never dispatched
}

TEST_F(DispatcherTest, CustomListenersAreRemovedByNameOrOneByOne) {
    customListener("a", "a1");
    auto* a2 = customListener("a", "a2");
    customListener("b", "b1");
    // A custom name that looks like another registry key stays separate.
    customListener(EventListenerKeyboard::kListenerID, "odd");
    dispatcher.addEventListenerWithFixedPriority(touchListener("touch"), 1);

    dispatcher.removeEventListener(a2);
    dispatcher.dispatchCustomEvent("a");
    EXPECT_EQ(calls, (Calls{"a1"}));

    calls.clear();
    dispatcher.removeCustomEventListeners("a");
    dispatcher.dispatchCustomEvent("a");
    dispatcher.dispatchCustomEvent("b");
    // The key event must not reach "odd", although that listener's event name equals the keyboard
    // listeners' ID.
    dispatcher.dispatchKeyReleased(KeyCode::KEY_BACK);
    dispatcher.dispatchCustomEvent(EventListenerKeyboard::kListenerID);
    tap(0);
    // "odd" appears once, from the custom event. Removing the name "a" left the other custom
    // listeners and the touch listener in place.
    EXPECT_EQ(calls, (Calls{"b1", "odd", "touch:began", "touch:ended"}));
}

TEST_F(DispatcherTest, CustomEventsRunInPriorityOrder) {
    dispatcher.addEventListenerWithFixedPriority(
        EventListenerCustom::create("ev", [this](EventCustom*) { calls.push_back("p2"); }), 2);
    customListener("ev", "p1");
    dispatcher.addEventListenerWithFixedPriority(
        EventListenerCustom::create("ev", [this](EventCustom*) { calls.push_back("m1"); }), -1);
    dispatcher.dispatchCustomEvent("ev");
    // p2 was registered first yet runs last: the order is -1, then the helper's 1, then 2.
    EXPECT_EQ(calls, (Calls{"m1", "p1", "p2"}));
}

// --- Changes from inside callbacks ------------------------------------------------------

TEST_F(DispatcherTest, ListenerRemovingItselfIsNotCalledAgain) {
    auto* self = touchListener("self");
    self->onTouchBegan = [this, self](Touch*, Event*) {
        calls.push_back("self:began");
        // This drops the dispatcher's registration while the listener's own closure is still
        // running, so the dispatch must keep the listener alive until the callback returns.
        dispatcher.removeEventListener(self);
        return true;  // claims, but it is gone: no later phase may reach it
    };
    dispatcher.addEventListenerWithFixedPriority(self, 1);
    dispatcher.addEventListenerWithFixedPriority(touchListener("other"), 2);
    AutoreleasePool::drainCurrent();  // the dispatcher holds the only reference
    tap(0);
    tap(1);
    // On the first tap self is called once and its claim is dropped, while other gets both phases.
    // On the second tap other is alone.
    EXPECT_EQ(calls, (Calls{"self:began", "other:began", "other:ended", "other:began",
                            "other:ended"}));
}

TEST_F(DispatcherTest, ListenerRemovedByAnEarlierOneIsNotCalledInTheSameDispatch) {
    auto* victim = touchListener("victim");
    auto* killer = touchListener("killer");
    killer->onTouchMoved = [this, victim](Touch*, Event*) {
        calls.push_back("killer:moved");
        // victim claimed the began and is next in line for this moved, so the dispatch must check
        // again that it is still registered before calling it.
        dispatcher.removeEventListener(victim);
    };
    dispatcher.addEventListenerWithFixedPriority(killer, 1);
    dispatcher.addEventListenerWithFixedPriority(victim, 2);
    AutoreleasePool::drainCurrent();  // victim is freed when the dispatch lets go
    dispatcher.dispatchTouchBegan(0, {});
    dispatcher.dispatchTouchMoved(0, {});
    dispatcher.dispatchTouchEnded(0, {});
    // victim gets neither the moved that was under way nor the ended.
    EXPECT_EQ(calls, (Calls{"killer:began", "victim:began", "killer:moved", "killer:ended"}));
}

TEST_F(DispatcherTest, RemovingEverythingInsideACallbackIsSafe) {
    customListener("ev", "first");
    dispatcher.addCustomEventListener("ev", [this](EventCustom*) {
        calls.push_back("wiper");
        // The dispatch still has "after" ahead of it; it must skip that listener and survive the
        // registry being emptied under it.
        dispatcher.removeAllEventListeners();
    });
    customListener("ev", "after");
    AutoreleasePool::drainCurrent();
    dispatcher.dispatchCustomEvent("ev");
    // A second dispatch shows that the registry is really empty and still usable.
    dispatcher.dispatchCustomEvent("ev");
    EXPECT_EQ(calls, (Calls{"first", "wiper"}));
}

TEST_F(DispatcherTest, ListenerAddedInsideACallbackWaitsForTheNextEvent) {
    dispatcher.addCustomEventListener("ev", [this](EventCustom*) {
        calls.push_back("adder");
        // Adds on the first call only; otherwise each event would bring one more listener.
        if (calls.size() == 1) customListener("ev", "added");
    });
    dispatcher.dispatchCustomEvent("ev");
    EXPECT_EQ(calls, (Calls{"adder"}));
    dispatcher.dispatchCustomEvent("ev");
    EXPECT_EQ(calls, (Calls{"adder", "adder", "added"}));

    // A touch listener added during a began neither sees that began nor its end.
    calls.clear();
    // Clears out the custom listeners of the first half.
    dispatcher.removeAllEventListeners();
    auto* adder = touchListener("adder");
    adder->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("adder:began");
        // calls was just emptied, so its size is 1 only during the first began.
        if (calls.size() == 1)
            dispatcher.addEventListenerWithFixedPriority(touchListener("late"), 5);
        return true;
    };
    dispatcher.addEventListenerWithFixedPriority(adder, 1);
    tap(0);
    tap(1);
    // late misses the whole first tap: it was not there for the began, so it has no claim on the
    // ended. From the second tap on it takes part as usual.
    EXPECT_EQ(calls, (Calls{"adder:began", "adder:ended", "adder:began", "late:began",
                            "adder:ended", "late:ended"}));
}

TEST_F(DispatcherTest, NestedDispatchFromACallbackWorks) {
    dispatcher.addCustomEventListener("outer", [this](EventCustom* e) {
        calls.push_back("outer");
        int inner = 7;
        // The nested dispatch finishes before it returns, so passing the address of a local is
        // fine.
        dispatcher.dispatchCustomEvent("inner", &inner);
        EXPECT_FALSE(e->isStopped());  // the inner event's stop does not leak out
    });
    dispatcher.addCustomEventListener("inner", [this](EventCustom* e) {
        calls.push_back("inner:" + std::to_string(*static_cast<int*>(e->getUserData())));
        e->stopPropagation();
    });
    customListener("outer", "outer2");
    dispatcher.dispatchCustomEvent("outer");
    // The inner listener stops its own event object. The outer event is a different one, so outer2
    // still runs.
    EXPECT_EQ(calls, (Calls{"outer", "inner:7", "outer2"}));
}

TEST_F(DispatcherTest, NestedTouchEndFromABeganCallbackIsSafe) {
    // A callback that finishes its own touch while the began is still running
    // (a script driving input from inside a handler).
    auto* a = touchListener("a");
    a->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("a:began");
        // Ends touch 0 before this callback has returned its claim, so the outer began comes back
        // to a touch that is already over and must not store the claim on it.
        dispatcher.dispatchTouchEnded(0, {});
        return true;
    };
    dispatcher.addEventListenerWithFixedPriority(a, 1);
    dispatcher.addEventListenerWithFixedPriority(touchListener("b"), 2);
    dispatcher.dispatchTouchBegan(0, {});
    // Id 0 is unknown by now, so this ended is ignored.
    dispatcher.dispatchTouchEnded(0, {});
    // The touch ended before anyone claimed it, so nobody gets a later phase.
    EXPECT_EQ(calls, (Calls{"a:began", "b:began"}));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(DispatcherTest, CallbackMayReplaceItsOwnFunction) {
    auto* l = dispatcher.addCustomEventListener("ev", nullptr);
    EXPECT_EQ(l, nullptr);  // no callback: refused
    ASSERT_EQ(log.problems().size(), 1u);
    log.clear();

    // A null callback is refused, so a placeholder is registered first. The real closure needs the
    // listener's pointer and can only be set afterwards.
    auto* self = dispatcher.addCustomEventListener("ev", [](EventCustom*) {});
    std::string big(64, 'x');  // captured by value, so the old closure owns memory
    self->onEvent = [this, self, big](EventCustom*) {
        // Assigning onEvent replaces the closure that is running right now. The dispatcher has to
        // keep that closure alive for the length of the call, or its captures would be gone.
        self->onEvent = [this](EventCustom*) { calls.push_back("second"); };
        // Reads this and big from the old closure after the replacement; the 64 in "first64" shows
        // that they are still intact.
        calls.push_back("first" + std::to_string(big.size()));
    };
    dispatcher.dispatchCustomEvent("ev");
    dispatcher.dispatchCustomEvent("ev");
    EXPECT_EQ(calls, (Calls{"first64", "second"}));
}

TEST_F(DispatcherTest, DestroyingTheDispatcherReleasesItsListeners) {
    RefPtr<EventListenerCustom> kept = EventListenerCustom::create("ev", [](EventCustom*) {});
    // Drops the pool's reference, so the counts below are kept's one plus the dispatcher's.
    AutoreleasePool::drainCurrent();
    {
        EventDispatcher local;
        local.addEventListenerWithFixedPriority(kept.get(), 1);
        EXPECT_TRUE(kept->isRegistered());
        EXPECT_EQ(kept->getReferenceCount(), 2u);
    }
    // The destructor must clear the registration and not just release, or the survivor would still
    // count as registered with a dispatcher that no longer exists.
    EXPECT_FALSE(kept->isRegistered());
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

}  // namespace

namespace {

// Runs a function when destroyed: stands for a closure that owns something
// whose destructor removes other listeners.
struct OnDestroy {
    std::function<void()> fn;
    // The function is empty until the test fills it in, and calling an empty std::function would
    // throw.
    ~OnDestroy() { if (fn) fn(); }
};

TEST_F(DispatcherTest, ReleasingAListenerMayRemoveOthersDuringABulkRemoval) {
    struct Case {
        const char* what;
        std::function<void(EventDispatcher&)> removeBulk;
    };
    const std::vector<Case> cases = {
        {"by name", [](EventDispatcher& d) { d.removeCustomEventListeners("ev"); }},
        {"all", [](EventDispatcher& d) { d.removeAllEventListeners(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owner is registered first, so the bulk removal releases it (and
        // runs its closure's destructors) before it reaches the victim.
        auto guard = std::make_shared<OnDestroy>();
        // The closure holds a second share of guard, so OnDestroy lives as long as this listener
        // does.
        auto* owner = EventListenerCustom::create("ev", [guard](EventCustom*) {});
        dispatcher.addEventListenerWithFixedPriority(owner, 1);
        // The helper also uses priority 1, so the tie falls back to registration order and victim
        // stays behind owner.
        auto* victim = customListener("ev", "victim");
        // Set only now because victim did not exist when the closure was made. The change reaches
        // the closure because both share one OnDestroy.
        guard->fn = [this, victim] { dispatcher.removeEventListener(victim); };
        // Gives up the test's share. The closure now has the last one, so releasing owner runs fn.
        guard.reset();
        AutoreleasePool::drainCurrent();  // the dispatcher holds the only references

        // Releasing owner destroys its closure, which removes victim while the bulk removal is
        // still under way. The removal must not hold on to a position or pointer that this nested
        // call makes stale.
        c.removeBulk(dispatcher);
        dispatcher.dispatchCustomEvent("ev");
        // Neither way of removing may leave victim registered.
        EXPECT_TRUE(calls.empty());
    }
}

}  // namespace
