/*
 * Drives a CTrusteeshipEngine with hand-triggered fake actions and checks when it starts, calls
 * back and releases them. The engine installs itself as an action's notice handler and starts it;
 * the test later calls Finish, which goes through the engine's Notice to the callback given at the
 * start. Free actions are tracked by a count, while channel actions occupy a numbered channel.
 * Release and callback come in a different order for the two kinds, so some spies sample the state
 * from inside the callback.
 */
#include "game/core/TrusteeshipEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// An action that finishes when told to; it records what the engine did to it.
class FakeAction : public ITyAction {
public:
    // Stays null until the engine hands itself over, so a null also proves that a refused action
    // was left untouched.
    IActionCall* noticeHandler = nullptr;
    void* startedWith = nullptr;
    int starts = 0;
    int releases = 0;
    // Makes OnExecute report completion before it returns, so the engine gets Notice while its own
    // run call is still on the stack.
    bool finishOnStart = false;

    void Notice(IActionCall*, void*) override {}
    void OnExecute(void* data) override {
        ++starts;
        startedWith = data;
        // Finish uses noticeHandler unchecked, so the engine has to set the handler before it
        // starts the action.
        if (finishOnStart) Finish(data);
    }
    void SetNoticeHandler(IActionCall* handler) override { noticeHandler = handler; }
    void SetExecuteHandler(IActionCall*) override {}
    // Released actions are counted, not freed: the test owns them.
    void Release() override { ++releases; }

    // Reports its own argument, not the start data: started with &data1 and finished with &data2,
    // the callback must see &data2.
    void Finish(void* data) { noticeHandler->Notice(this, data); }
};

struct CallbackSpy {
    std::vector<void*> calls;
    std::function<void()> then;
    // The returned function captures this, so the spy must stay in place for as long as the engine
    // may call it.
    std::function<void(void*)> Callback() {
        return [this](void* data) {
            // Recorded before the hook runs, so the call counts even when the hook throws.
            calls.push_back(data);
            if (then) then();
        };
    }
};

class TrusteeshipEngineTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(engine.Create(), 1); }
    // Declared before the engine: actions still held at the end are released by the
    // engine's destructor while they are alive.
    FakeAction pool[4];
    CTrusteeshipEngine engine;
    // Only the addresses are compared; the values are never read.
    int data1 = 1, data2 = 2;
};

TEST_F(TrusteeshipEngineTest, FreeActionIsStartedAndOnFinishingCalledBackAndReleased) {
    FakeAction& action = pool[0];
    CallbackSpy spy;
    engine.RunAutoAction(&action, spy.Callback(), &data1);
    EXPECT_EQ(action.noticeHandler, &engine);
    EXPECT_EQ(action.starts, 1);
    EXPECT_EQ(action.startedWith, &data1);
    EXPECT_EQ(engine.GetAutoActionCount(), 1u);
    // No real count is -1, so a callback that never ran cannot pass the check below.
    int releasesAtCallback = -1;
    spy.then = [&] { releasesAtCallback = action.releases; };

    action.Finish(&data2);
    EXPECT_EQ(spy.calls, (std::vector<void*>{&data2}));
    EXPECT_EQ(releasesAtCallback, 0);  // callback first, then release
    EXPECT_EQ(action.releases, 1);
    EXPECT_EQ(engine.GetAutoActionCount(), 0u);
}

TEST_F(TrusteeshipEngineTest, FreeActionsFinishInAnyOrderAndOthersKeepRunning) {
    FakeAction& a = pool[0];
    FakeAction& b = pool[1];
    FakeAction& c = pool[2];
    CallbackSpy spyA, spyB, spyC;
    engine.RunAutoAction(&a, spyA.Callback(), nullptr);
    engine.RunAutoAction(&b, spyB.Callback(), nullptr);
    // Calling an empty std::function throws std::bad_function_call, so the engine has to test for
    // one first.
    engine.RunAutoAction(&c, nullptr, nullptr);  // no callback
    // b was started second of three, so it must be found by its identity, not by its position.
    b.Finish(&data1);
    c.Finish(&data1);
    EXPECT_EQ(spyB.calls.size(), 1u);
    EXPECT_TRUE(spyA.calls.empty());
    EXPECT_EQ(c.releases, 1);
    EXPECT_EQ(engine.GetAutoActionCount(), 1u);
    a.Finish(&data2);
    EXPECT_EQ(spyA.calls, (std::vector<void*>{&data2}));
}

TEST_F(TrusteeshipEngineTest, ActionFinishingInsideItsStartIsHandled) {
    FakeAction& action = pool[0];
    action.finishOnStart = true;
    CallbackSpy spy;
    engine.RunAutoAction(&action, spy.Callback(), &data1);
    EXPECT_EQ(spy.calls, (std::vector<void*>{&data1}));
    EXPECT_EQ(action.releases, 1);
    FakeAction& channelAction = pool[1];
    channelAction.finishOnStart = true;
    // Still returns 1, although the channel is already free again when the call returns.
    EXPECT_EQ(engine.RunChannelAction(3, &channelAction, spy.Callback(), &data2, true), 1);
    EXPECT_FALSE(engine.IsChannelUsed(3));
    EXPECT_EQ(channelAction.releases, 1);
}

TEST_F(TrusteeshipEngineTest, NullActionsAreRefused) {
    engine.RunAutoAction(nullptr, nullptr, nullptr);
    EXPECT_EQ(engine.GetAutoActionCount(), 0u);
    EXPECT_EQ(engine.RunChannelAction(1, nullptr, nullptr, nullptr, true), 0);
    EXPECT_FALSE(engine.IsChannelUsed(1));
}

TEST_F(TrusteeshipEngineTest, BusyChannelRefusesAndLeavesTheRunningActionAlone) {
    FakeAction& running = pool[0];
    FakeAction& refused = pool[1];
    EXPECT_EQ(engine.RunChannelAction(-2, &running, nullptr, nullptr, true), 1);
    EXPECT_TRUE(engine.IsChannelUsed(-2));
    // The refusal must come before the engine touches the new action: no start and no handler.
    EXPECT_EQ(engine.RunChannelAction(-2, &refused, nullptr, nullptr, true), 0);
    EXPECT_EQ(refused.starts, 0);
    EXPECT_EQ(refused.noticeHandler, nullptr);
    EXPECT_EQ(running.releases, 0);

    engine.ClearChannel(-2);
    EXPECT_EQ(running.releases, 1);
    EXPECT_FALSE(engine.IsChannelUsed(-2));
    EXPECT_EQ(engine.RunChannelAction(-2, &refused, nullptr, nullptr, true), 1);
    EXPECT_EQ(refused.starts, 1);
    engine.ClearChannel(7);  // unused channel: nothing
}

TEST_F(TrusteeshipEngineTest, ClearingAChannelDoesNotCallItsCallback) {
    FakeAction& action = pool[0];
    CallbackSpy spy;
    engine.RunChannelAction(1, &action, spy.Callback(), nullptr, true);
    engine.ClearChannel(1);
    EXPECT_TRUE(spy.calls.empty());
}

TEST_F(TrusteeshipEngineTest, AutoRemoveChannelActionFreesItsChannelBeforeTheCallback) {
    FakeAction& action = pool[0];
    CallbackSpy spy;
    // Both variables begin with values that fail the checks, in case the callback never runs.
    bool usedAtCallback = true;
    int releasesAtCallback = -1;
    spy.then = [&] {
        usedAtCallback = engine.IsChannelUsed(5);
        releasesAtCallback = action.releases;
    };
    engine.RunChannelAction(5, &action, spy.Callback(), &data1, true);
    action.Finish(&data2);
    EXPECT_EQ(spy.calls, (std::vector<void*>{&data2}));
    EXPECT_FALSE(usedAtCallback);
    // The reverse of a free action, whose callback still sees 0 releases.
    EXPECT_EQ(releasesAtCallback, 1);
}

TEST_F(TrusteeshipEngineTest, ChannelActionWithoutAutoRemoveKeepsItsChannelUntilCleared) {
    FakeAction& action = pool[0];
    CallbackSpy spy;
    // With false as the last argument, finishing only calls back; the channel and the action stay
    // held until ClearChannel.
    engine.RunChannelAction(5, &action, spy.Callback(), nullptr, false);
    action.Finish(&data1);
    EXPECT_EQ(spy.calls.size(), 1u);
    EXPECT_TRUE(engine.IsChannelUsed(5));
    EXPECT_EQ(action.releases, 0);
    action.Finish(&data2);  // reports again: called back again
    EXPECT_EQ(spy.calls.size(), 2u);
    engine.ClearChannel(5);
    EXPECT_EQ(action.releases, 1);
}

TEST_F(TrusteeshipEngineTest, CallbackMayClearItsOwnChannelAndStartAnother) {
    FakeAction& first = pool[0];
    FakeAction& second = pool[1];
    CallbackSpy spy;
    spy.then = [&] {
        // Runs while the engine is still handling first's notice, so the entry and its stored
        // callback can go away in the middle of the call. The engine must not rely on that entry
        // afterwards.
        engine.ClearChannel(5);
        engine.RunChannelAction(5, &second, nullptr, nullptr, true);
    };
    engine.RunChannelAction(5, &first, spy.Callback(), nullptr, false);
    first.Finish(nullptr);
    // The one release comes from ClearChannel; another on the way out of Notice would make it 2.
    EXPECT_EQ(first.releases, 1);
    EXPECT_EQ(second.starts, 1);
    EXPECT_TRUE(engine.IsChannelUsed(5));
}

TEST_F(TrusteeshipEngineTest, AFreeActionIsReleasedEvenWhenItsCallbackThrows) {
    FakeAction& action = pool[0];
    CallbackSpy spy;
    spy.then = [] { throw std::runtime_error("callback failed"); };
    engine.RunAutoAction(&action, spy.Callback(), nullptr);
    // Finish calls Notice directly, so the exception surfaces here, and the engine has to release
    // and remove the action while it passes through.
    EXPECT_THROW(action.Finish(&data1), std::runtime_error);
    EXPECT_EQ(spy.calls.size(), 1u);
    EXPECT_EQ(action.releases, 1);
    EXPECT_EQ(engine.GetAutoActionCount(), 0u);
}

TEST_F(TrusteeshipEngineTest, NoticeFromAnUnknownActionIsIgnored) {
    FakeAction& stranger = pool[0];
    FakeAction& running = pool[1];
    CallbackSpy spy;
    engine.RunAutoAction(&running, spy.Callback(), nullptr);
    // Called directly because stranger was never given a handler, which its Finish would need.
    engine.Notice(&stranger, &data1);
    engine.Notice(nullptr, &data1);
    EXPECT_TRUE(spy.calls.empty());
    EXPECT_EQ(stranger.releases, 0);
    EXPECT_EQ(engine.GetAutoActionCount(), 1u);
}

TEST_F(TrusteeshipEngineTest, ReleaseReleasesEveryActionStillHeld) {
    FakeAction free1, channel1, kept;
    CallbackSpy spy;
    // The fixture's engine is a member with its own destruction, so this test makes a separate one
    // and leaves it alone after Release.
    auto* owned = new CTrusteeshipEngine();
    ASSERT_EQ(owned->Create(), 1);
    owned->RunAutoAction(&free1, spy.Callback(), nullptr);
    owned->RunChannelAction(1, &channel1, spy.Callback(), nullptr, true);
    owned->RunChannelAction(2, &kept, spy.Callback(), nullptr, false);
    // Finished, but without auto-remove it is still held, so Release has to release it exactly
    // once.
    kept.Finish(nullptr);
    owned->Release();
    EXPECT_EQ(free1.releases, 1);
    EXPECT_EQ(channel1.releases, 1);
    EXPECT_EQ(kept.releases, 1);
    EXPECT_EQ(spy.calls.size(), 1u);  // only the one that finished
}

}  // namespace
