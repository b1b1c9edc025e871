/*
 * Checks the list of handlers that are called on each frame update: their order, refused
 * duplicates, and what happens when a handler unsubscribes, resubscribes or throws during its
 * call. The tests subscribe handlers to the fixture's listener, play frames by calling OnFrame
 * directly, and read GetEntryCount() to tell an entry that is merely marked from one that is
 * freed. Handlers run in the order of subscribing, so the first one subscribed can affect those
 * after it in the same update.
 */
#include "game/core/FrameListener.h"

#include "engine/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using ::testing::FloatEq;
using ::testing::InSequence;
using ::testing::Invoke;

namespace {

class MockHandler : public IEngineHandler {
public:
    MOCK_METHOD(void, OnEngineCallBack, (float dt), (override));
};

class LambdaHandler : public IEngineHandler {
public:
    std::function<void()> onCall;
    int calls = 0;
    void OnEngineCallBack(float) override {
        // Counted before onCall runs, so calls that end in an exception are included.
        ++calls;
        if (onCall) onCall();
    }
};

class FrameListenerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with a listener
    // whose Create() failed.
    void SetUp() override { ASSERT_EQ(listener.Create(), 1); }
    CFrameListener listener;
};

TEST_F(FrameListenerTest, CallsEveryHandlerInSubscriptionOrderWithTheElapsedTime) {
    MockHandler a, b;
    EXPECT_EQ(listener.SubEngineCallBack(&a), 1);
    EXPECT_EQ(listener.SubEngineCallBack(&b), 1);
    InSequence order;
    EXPECT_CALL(a, OnEngineCallBack(FloatEq(0.016f)));
    EXPECT_CALL(b, OnEngineCallBack(FloatEq(0.016f)));
    listener.OnFrame(0.016f);
}

TEST_F(FrameListenerTest, ASecondSubscriptionIsRefusedAndTheHandlerIsCalledOncePerUpdate) {
    MockHandler a;
    EXPECT_EQ(listener.SubEngineCallBack(&a), 1);
    EXPECT_EQ(listener.SubEngineCallBack(&a), 0);
    EXPECT_EQ(listener.SubEngineCallBack(nullptr), 0);
    // Two updates, one call each: the refused subscription added no second entry.
    EXPECT_CALL(a, OnEngineCallBack).Times(2);
    listener.OnFrame(0.016f);
    listener.OnFrame(0.016f);
}

TEST_F(FrameListenerTest, UnsubscribingAStrangerDoesNothing) {
    MockHandler a, stranger;
    listener.SubEngineCallBack(&a);
    listener.UnSubEngineCallBack(&stranger);
    EXPECT_CALL(a, OnEngineCallBack).Times(1);
    listener.OnFrame(0.016f);
}

TEST_F(FrameListenerTest, HandlerUnsubscribingItselfIsFreedWhenItsCallReturns) {
    LambdaHandler self;
    MockHandler after;
    listener.SubEngineCallBack(&self);
    listener.SubEngineCallBack(&after);
    std::size_t entriesDuringCall = 0;
    self.onCall = [&] {
        listener.UnSubEngineCallBack(&self);
        // The count includes entries that are marked as removed, which is why it still reads 2
        // here.
        entriesDuringCall = listener.GetEntryCount();
    };
    EXPECT_CALL(after, OnEngineCallBack).Times(2);
    listener.OnFrame(0.016f);
    EXPECT_EQ(entriesDuringCall, 2u);  // only marked while being called
    EXPECT_EQ(listener.GetEntryCount(), 1u);
    listener.OnFrame(0.016f);
    EXPECT_EQ(self.calls, 1);
}

TEST_F(FrameListenerTest, HandlerUnsubscribingALaterOnePreventsItsCall) {
    LambdaHandler first;
    MockHandler later;
    listener.SubEngineCallBack(&first);
    listener.SubEngineCallBack(&later);
    first.onCall = [&] { listener.UnSubEngineCallBack(&later); };
    EXPECT_CALL(later, OnEngineCallBack).Times(0);
    listener.OnFrame(0.016f);
    EXPECT_EQ(listener.GetEntryCount(), 1u);
}

TEST_F(FrameListenerTest, HandlerThatUnsubscribesAndResubscribesInItsCallStaysSubscribed) {
    LambdaHandler h;
    listener.SubEngineCallBack(&h);
    int resubscribed = -1;
    h.onCall = [&] {
        // The second call does nothing; that it happens at all shows the handler stayed
        // subscribed.
        if (h.calls > 1) return;
        listener.UnSubEngineCallBack(&h);
        // Returns 1 although the marked entry is still in the list, so an entry on its way out
        // does not count as a duplicate.
        resubscribed = listener.SubEngineCallBack(&h);
    };
    listener.OnFrame(0.016f);
    listener.OnFrame(0.016f);
    EXPECT_EQ(resubscribed, 1);
    EXPECT_EQ(h.calls, 2);
}

TEST_F(FrameListenerTest, AThrowingHandlerEndsThatUpdateButStaysSubscribed) {
    MockHandler thrower, after;
    listener.SubEngineCallBack(&thrower);
    listener.SubEngineCallBack(&after);
    EXPECT_CALL(thrower, OnEngineCallBack)
        .WillOnce(Invoke([](float) { throw std::runtime_error("boom"); }))
        .WillOnce(Invoke([](float) {}));
    // One call in two updates: the throw cuts the first walk short, and just the second gets this
    // far.
    EXPECT_CALL(after, OnEngineCallBack).Times(1);
    EXPECT_NO_THROW(listener.OnFrame(0.016f));  // `after` not reached
    listener.OnFrame(0.016f);
    // The thrower's call count was restored: unsubscribing frees it at once.
    listener.UnSubEngineCallBack(&thrower);
    // Had the thrower still been counted as being called, its entry would be merely marked and the
    // count would read 2.
    EXPECT_EQ(listener.GetEntryCount(), 1u);
}

// A handler that throws every frame ends each update's walk; the first throw is
// logged once with the handler's class, not sixty times a second.
TEST_F(FrameListenerTest, AThrowingHandlerIsLoggedOnceWithItsClass) {
    engine::LogCapture log;
    LambdaHandler thrower;
    thrower.onCall = [] { throw std::runtime_error("bad frame"); };
    listener.SubEngineCallBack(&thrower);
    for (int i = 0; i < 3; ++i) listener.OnFrame(0.016f);
    // Three calls against one logged line: a throw neither unsubscribes the handler nor keeps it
    // from being called in later updates.
    EXPECT_EQ(thrower.calls, 3);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("frame handler"), std::string::npos) << log.problems()[0];
    EXPECT_NE(log.problems()[0].find("LambdaHandler"), std::string::npos) << log.problems()[0];
    EXPECT_NE(log.problems()[0].find("bad frame"), std::string::npos) << log.problems()[0];
}

// A handler that unsubscribes itself and then throws is freed as its call ends.
TEST_F(FrameListenerTest, AHandlerThatUnsubscribesItselfAndThrowsIsFreedAtOnce) {
    engine::LogCapture log;
    LambdaHandler h, other;
    h.onCall = [&] {
        // The entry is just marked here, and the call then ends by the exception, so the freeing
        // has to happen on that way out as well.
        listener.UnSubEngineCallBack(&h);
        throw std::runtime_error("leaving");
    };
    listener.SubEngineCallBack(&h);
    listener.SubEngineCallBack(&other);
    listener.OnFrame(0.016f);
    EXPECT_EQ(listener.GetEntryCount(), 1u);
    EXPECT_EQ(other.calls, 0) << "the walk ended at the throw";
    listener.OnFrame(0.016f);
    EXPECT_EQ(h.calls, 1);
    EXPECT_EQ(other.calls, 1);
}

TEST_F(FrameListenerTest, ReleaseEmptiesTheList) {
    // Made with new and given up through Release(), unlike the fixture's member, which is
    // destroyed with the fixture. The pointer is not used after that.
    auto* owned = new CFrameListener();
    ASSERT_EQ(owned->Create(), 1);
    MockHandler a;
    owned->SubEngineCallBack(&a);
    EXPECT_CALL(a, OnEngineCallBack).Times(0);
    owned->Release();  // must not call or touch the handler
}

}  // namespace
