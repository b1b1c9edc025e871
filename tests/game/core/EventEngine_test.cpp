/*
 * Pins down how events reach their subscribers: the order of calls, the two stages for a source
 * id, vetoes, nesting limits, exceptions, and subscriptions that change while a fire is running.
 * Many tests use the fixture's engine with one event key and vary just the source id; two work on
 * a bare table to read its subscriber count and fire depth. Because a later subscriber is called
 * earlier, the order of the Sub calls in a test decides which handler runs first. Mock sinks check
 * calls and arguments, while LambdaSink runs a function that can fire or unsubscribe from inside
 * its own call.
 */
#include "game/core/EventEngine.h"

#include "tests/support/EventSpy.h"

#include "engine/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using ::testing::_;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::Return;

namespace {

class MockVoteSink : public IEventVoteSink {
public:
    MOCK_METHOD(bool, OnVote,
                (unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData, int nLen),
                (override));
};

// A sink whose reaction is a plain function, for handlers that re-enter the engine.
class LambdaSink : public IEventExecuteSink {
public:
    // May stay empty, and the call is then just counted. Tests can set or replace it after
    // subscribing, because the engine is given a pointer to the sink.
    std::function<void()> onCall;
    int calls = 0;
    void OnExecute(unsigned short, unsigned char, unsigned int, char*, int) override {
        // Counted before onCall runs, so a handler can test calls == 1 to recognise its first
        // call, and a call that throws is counted too.
        ++calls;
        if (onCall) onCall();
    }
};

constexpr unsigned short kEvent = EVENT_PACK_CHANGED;
constexpr unsigned char kType = SOURCE_TYPE_GAME;

class EventEngineTest : public ::testing::Test {
protected:
    // Outlives the sinks, which are locals of the test bodies, so it may still hold their
    // addresses when it is destroyed. No test fires after its sinks are gone.
    CEventEngine engine;

    // Source 0 is the general one: a sink subscribed under it hears fires from other sources too,
    // while a fire with source 0 reaches just the sinks subscribed under 0.
    bool Fire(unsigned int srcID = 0) { return engine.FireExecute(kEvent, kType, srcID, nullptr, 0); }
    bool Sub(IEventExecuteSink* s, unsigned int srcID = 0) { return engine.Subscibe(s, kEvent, kType, srcID, ""); }
    bool UnSub(IEventExecuteSink* s, unsigned int srcID = 0) { return engine.UnSubscibe(s, kEvent, kType, srcID); }
};

TEST_F(EventEngineTest, KeyIsEightBytesAndHashesOnlyTheLowByteOfTheEventId) {
    SEventKeyHash hash;
    // For (1, 2, 7) this is 458752 + 2 + 256 = 459010: the source id starts at bit 16, the low
    // byte of the event id fills bits 8 to 15, and the source type is added at the bottom. 0x101
    // also has the low byte 1 and so gives the same number; only comparing the keys tells the two
    // apart.
    EXPECT_EQ(hash(SEventKey(1, 2, 7)), (7u << 16) + 2u + (1u << 8));
    EXPECT_EQ(hash(SEventKey(0x101, 2, 7)), hash(SEventKey(1, 2, 7)));
    EXPECT_FALSE(SEventKey(0x101, 2, 7) == SEventKey(1, 2, 7));
}

// True means that no call failed or objected, not that somebody was called.
TEST_F(EventEngineTest, AnEventWithoutSubscribersSucceeds) { EXPECT_TRUE(Fire()); }

TEST_F(EventEngineTest, SinkReceivesTheEventAndThePayloadPointerUncopied) {
    MockExecuteSink sink;
    char payload[12] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    ASSERT_TRUE(Sub(&sink));
    // The matcher compares the char pointer by address, so a copy holding equal bytes would not
    // satisfy it.
    EXPECT_CALL(sink, OnExecute(kEvent, kType, 0u, payload, 12));
    EXPECT_TRUE(engine.FireExecute(kEvent, kType, 0, payload, 12));
}

TEST_F(EventEngineTest, SpyRecordsPayloadCopiesUntilItIsDestroyed) {
    int values[3] = {3, 1000, 7};
    {
        EventSpy spy(&engine, {{EVENT_PACK_CHANGED, SOURCE_TYPE_GAME}, {EVENT_KEY_RELEASED, SOURCE_TYPE_SYSTEM}});
        // The 12 bytes are three 4-byte ints, which Ints() later reads back from the copy.
        engine.FireExecute(EVENT_PACK_CHANGED, SOURCE_TYPE_GAME, 0, reinterpret_cast<char*>(values), 12);
        values[0] = 99;  // the spy kept its own copy
        engine.FireExecute(EVENT_KEY_RELEASED, SOURCE_TYPE_SYSTEM, 0);
        engine.FireExecute(EVENT_PROP_CHANGED, SOURCE_TYPE_GAME, 0);  // not watched
        ASSERT_EQ(spy.events().size(), 2u);
        EXPECT_EQ(spy.events()[0].Ints(), (std::vector<int>{3, 1000, 7}));
        EXPECT_EQ(spy.Count(EVENT_KEY_RELEASED, SOURCE_TYPE_SYSTEM), 1u);
        EXPECT_TRUE(spy.events()[1].payload.empty());
    }
    EXPECT_TRUE(engine.FireExecute(EVENT_PACK_CHANGED, SOURCE_TYPE_GAME, 0));  // unsubscribed, not dangling
}

TEST_F(EventEngineTest, TheMostRecentSubscriberIsCalledFirst) {
    MockExecuteSink a, b;
    Sub(&a);
    Sub(&b);
    // Without InSequence, gmock would accept the two calls in either order.
    InSequence order;
    EXPECT_CALL(b, OnExecute);
    EXPECT_CALL(a, OnExecute);
    EXPECT_TRUE(Fire());
}

TEST_F(EventEngineTest, KeysThatShareAHashStayApart) {
    MockExecuteSink low, high;
    engine.Subscibe(&low, 1, kType, 0);
    engine.Subscibe(&high, 0x101, kType, 0);
    EXPECT_CALL(low, OnExecute).Times(0);
    // Both keys have the low byte 1 and equal type and source, hence equal hashes. A lookup that
    // trusted the hash alone could call low here.
    EXPECT_CALL(high, OnExecute(0x101, kType, 0u, nullptr, 0));
    engine.FireExecute(0x101, kType, 0);
}

TEST_F(EventEngineTest, ManyKeysEachReachOnlyTheirOwnSubscriber) {
    // Enough keys to grow the table several times, many sharing a hash.
    std::vector<LambdaSink> sinks(600);
    for (int i = 0; i < 600; ++i) {
        // The first 300 sinks get ids 0 to 299, the others 256 to 555. Ids 256 to 299 therefore
        // occur twice, for i and i + 44, but 44 is not a multiple of 7, so their source ids
        // differ: i = 256 has source 5, i = 300 has source 7. Each key is unique, and no Subscibe
        // can be refused as a duplicate.
        const unsigned short id = static_cast<unsigned short>(i % 300 + (i / 300) * 0x100);
        ASSERT_TRUE(engine.Subscibe(&sinks[i], id, kType, static_cast<unsigned int>(i % 7 + 1)));
    }
    for (int i = 0; i < 600; ++i) {
        const unsigned short id = static_cast<unsigned short>(i % 300 + (i / 300) * 0x100);
        // Source ids run from 1 to 7. With a sink under source 0, that sink would also hear the
        // fires of other sources, and the count of exactly one call would not hold.
        engine.FireExecute(id, kType, static_cast<unsigned int>(i % 7 + 1));
    }
    for (int i = 0; i < 600; ++i) EXPECT_EQ(sinks[i].calls, 1) << i;
}

TEST_F(EventEngineTest, HandlerSubscribingManyNewKeysDoesNotDisturbTheFireInProgress) {
    MockExecuteSink last;
    LambdaSink grower;
    std::vector<LambdaSink> added(200);
    Sub(&last);
    Sub(&grower);  // called first
    grower.onCall = [&] {
        // These insertions can make the table grow while the outer fire is still walking its list,
        // so the walk must not rely on anything that moves when the table is rebuilt.
        for (int i = 0; i < 200; ++i) engine.Subscibe(&added[i], static_cast<unsigned short>(1000 + i), kType, 0);
    };
    EXPECT_CALL(last, OnExecute).Times(1);
    EXPECT_TRUE(Fire());
    // 1199 is 1000 + 199, the key of the last sink added during the fire.
    engine.FireExecute(1199, kType, 0);
    EXPECT_EQ(added[199].calls, 1);
}

TEST_F(EventEngineTest, SameIdUnderAnotherSourceTypeIsAnotherEvent) {
    MockExecuteSink system, game;
    engine.Subscibe(&system, EVENT_ENTER_BACKGROUND, SOURCE_TYPE_SYSTEM, 0);
    engine.Subscibe(&game, EVENT_PROP_CHANGED, SOURCE_TYPE_GAME, 0);
    EXPECT_CALL(system, OnExecute).Times(0);
    EXPECT_CALL(game, OnExecute);
    engine.FireExecute(EVENT_PROP_CHANGED, SOURCE_TYPE_GAME, 0);
}

TEST_F(EventEngineTest, ExactSourceSubscribersHearItFirstThenAnySourceOnes) {
    MockExecuteSink exact, any, other;
    Sub(&any, 0);
    Sub(&exact, 7);
    Sub(&other, 8);
    {
        InSequence order;
        // Each is told the key it subscribed to: the general subscriber hears source 0.
        EXPECT_CALL(exact, OnExecute(kEvent, kType, 7u, _, _));
        EXPECT_CALL(any, OnExecute(kEvent, kType, 0u, _, _));
    }
    EXPECT_CALL(other, OnExecute).Times(0);
    // Walks the list of source 7 and then the list of source 0; the list of source 8 is not
    // touched.
    EXPECT_TRUE(Fire(7));
    ::testing::Mock::VerifyAndClearExpectations(&exact);
    ::testing::Mock::VerifyAndClearExpectations(&any);

    // A fire with source 0 has just the general stage. It is no wildcard that reaches the sinks of
    // particular sources, and it calls the general sink once, not twice.
    EXPECT_CALL(exact, OnExecute).Times(0);
    EXPECT_CALL(any, OnExecute(kEvent, kType, 0u, _, _));
    EXPECT_TRUE(Fire(0));
}

TEST_F(EventEngineTest, NullSinksAndDuplicatesAreRefused) {
    MockExecuteSink sink;
    // The cast picks an overload: Subscibe takes execute sinks and vote sinks, so a bare nullptr
    // would be ambiguous.
    EXPECT_FALSE(engine.Subscibe(static_cast<IEventExecuteSink*>(nullptr), kEvent, kType, 0));
    EXPECT_FALSE(engine.UnSubscibe(static_cast<IEventExecuteSink*>(nullptr), kEvent, kType, 0));
    EXPECT_TRUE(Sub(&sink));
    EXPECT_FALSE(Sub(&sink));
    // One call, so the refused second Subscibe left no second entry behind.
    EXPECT_CALL(sink, OnExecute).Times(1);
    Fire();
}

// Unsubscribing reports true when the sink is simply not there, unlike a null sink, which is
// refused. Callers may therefore unsubscribe without tracking whether they had subscribed.
TEST_F(EventEngineTest, UnsubscribingWhatWasNeverSubscribedIsHarmless) {
    MockExecuteSink sink, stranger;
    EXPECT_TRUE(UnSub(&stranger));  // key never seen
    Sub(&sink);
    EXPECT_TRUE(UnSub(&stranger));  // key known, sink not in it
    EXPECT_CALL(sink, OnExecute);
    Fire();
}

TEST_F(EventEngineTest, UnsubscribedSinkIsNotCalledAndMaySubscribeAgain) {
    MockExecuteSink sink;
    Sub(&sink);
    EXPECT_TRUE(UnSub(&sink));
    EXPECT_CALL(sink, OnExecute).Times(0);
    Fire();
    ::testing::Mock::VerifyAndClearExpectations(&sink);
    EXPECT_TRUE(Sub(&sink));
    EXPECT_CALL(sink, OnExecute).Times(1);
    Fire();
}

TEST_F(EventEngineTest, VoteAndExecuteTablesAreIndependent) {
    MockExecuteSink exec;
    MockVoteSink vote;
    // The type of the sink pointer chooses the overload and with it the table, so one key can have
    // separate subscribers in both.
    engine.Subscibe(&exec, kEvent, kType, 0);
    engine.Subscibe(&vote, kEvent, kType, 0);
    EXPECT_CALL(vote, OnVote).Times(0);
    EXPECT_CALL(exec, OnExecute).Times(1);
    engine.FireExecute(kEvent, kType, 0);
    ::testing::Mock::VerifyAndClearExpectations(&vote);
    EXPECT_CALL(vote, OnVote).WillOnce(Return(true));
    EXPECT_TRUE(engine.FireVote(kEvent, kType, 0));
}

TEST_F(EventEngineTest, AVetoStopsTheVoteAndLaterSubscribersAreNotAsked) {
    MockVoteSink first, vetoer, last;  // called last, vetoer, first
    engine.Subscibe(&first, kEvent, kType, 0);
    engine.Subscibe(&vetoer, kEvent, kType, 0);
    engine.Subscibe(&last, kEvent, kType, 0);
    EXPECT_CALL(last, OnVote).WillOnce(Return(true));
    EXPECT_CALL(vetoer, OnVote).WillOnce(Return(false));
    EXPECT_CALL(first, OnVote).Times(0);
    EXPECT_FALSE(engine.FireVote(kEvent, kType, 0));
}

TEST_F(EventEngineTest, AVetoOnTheExactSourceSkipsTheAnySourceStage) {
    MockVoteSink exact, any;
    engine.Subscibe(&exact, kEvent, kType, 3);
    // Subscribed later than the exact one and still not asked before it: the stages come first,
    // and the most-recent-first order holds just within one list.
    engine.Subscibe(&any, kEvent, kType, 0);
    EXPECT_CALL(exact, OnVote).WillOnce(Return(false));
    EXPECT_CALL(any, OnVote).Times(0);
    EXPECT_FALSE(engine.FireVote(kEvent, kType, 3));
}

TEST_F(EventEngineTest, HandlerUnsubscribingItselfIsFreedAndTheNextIsStillCalled) {
    MockExecuteSink a;
    LambdaSink self;
    Sub(&a);
    Sub(&self);  // called first
    self.onCall = [&] { UnSub(&self); };
    // The first fire must still find its way from the departed element to this one, and the second
    // fire meets this one alone.
    EXPECT_CALL(a, OnExecute).Times(2);
    Fire();
    Fire();
    EXPECT_EQ(self.calls, 1);
}

TEST_F(EventEngineTest, ASubscriberThatLeftDuringItsCallComesBackAsANewOneAtTheFront) {
    // Freed when its call returned, so subscribing again puts it at the front; an
    // element left behind, only marked, would keep its old place behind `a`.
    LambdaSink self, a;
    Sub(&self);
    Sub(&a);  // called first
    self.onCall = [&] { UnSub(&self); };
    Fire();
    ASSERT_EQ(self.calls, 1);
    std::vector<const LambdaSink*> order;
    self.onCall = [&] { order.push_back(&self); };
    a.onCall = [&] { order.push_back(&a); };
    EXPECT_TRUE(Sub(&self));
    Fire();
    EXPECT_EQ(order, (std::vector<const LambdaSink*>{&self, &a}));
}

// The table itself: a subscription removed during calls into it stays, marked, until
// the last of those calls returns, and is freed then.
TEST(EventTableTest, ARemovedSubscriptionIsFreedWhenItsLastCallReturns) {
    TEventEngine<IEventExecuteSink, OnExecuteObject> table;
    const SEventKey key(kEvent, kType, 0);
    LambdaSink other, sink;
    table.Subscibe(&other, key, "");
    table.Subscibe(&sink, key, "");  // called first
    std::vector<std::size_t> countsDuringCalls;
    sink.onCall = [&] {
        // Trace: the outer fire makes call 1, whose nested fire makes call 2. Call 2 unsubscribes
        // and records 2, the nested walk goes on to `other` and returns, and call 1 records 2
        // again because it is still running itself. The outer walk then reaches `other` a second
        // time.
        if (sink.calls == 1) {
            table.Fire(key, nullptr, 0);  // nested: the second call, in which it leaves
            countsDuringCalls.push_back(table.GetSubscriberCount(key));
        } else {
            table.UnSubscibe(&sink, key);
            countsDuringCalls.push_back(table.GetSubscriberCount(key));
        }
    };
    EXPECT_TRUE(table.Fire(key, nullptr, 0));
    EXPECT_EQ(countsDuringCalls, (std::vector<std::size_t>{2, 2}));  // marked in both calls
    EXPECT_EQ(table.GetSubscriberCount(key), 1u);                    // freed after the outer one
    EXPECT_EQ(table.GetFireDepth(), 0);
    EXPECT_EQ(other.calls, 2);
    table.UnSubscibe(&other, key);
    EXPECT_EQ(table.GetSubscriberCount(key), 0u);
    EXPECT_EQ(table.GetKeyCount(), 1u);  // an emptied list stays in the map
}

TEST_F(EventEngineTest, HandlerUnsubscribingTheNextSubscriberPreventsItsCall) {
    MockExecuteSink next;
    LambdaSink first;
    Sub(&next);
    Sub(&first);
    // The removed sink is not being called itself, but the walk is already under way, so it has to
    // notice the removal before it gets there.
    first.onCall = [&] { UnSub(&next); };
    EXPECT_CALL(next, OnExecute).Times(0);
    // Passing over a removed subscriber does not count as a failure.
    EXPECT_TRUE(Fire());
    EXPECT_EQ(first.calls, 1);
}

TEST_F(EventEngineTest, SubscriberAddedDuringAFireWaitsForTheNextFire) {
    MockExecuteSink late;
    LambdaSink adder;
    Sub(&adder);
    bool added = false;
    adder.onCall = [&] {
        // A new subscriber goes to the front, which this walk has already passed, so it is not met
        // until the next fire.
        if (!added) added = Sub(&late);
    };
    EXPECT_CALL(late, OnExecute).Times(0);
    Fire();
    ASSERT_TRUE(added);
    ::testing::Mock::VerifyAndClearExpectations(&late);
    EXPECT_CALL(late, OnExecute).Times(1);
    Fire();
    EXPECT_EQ(adder.calls, 2);
}

TEST_F(EventEngineTest, HandlerThatUnsubscribesAndResubscribesInItsCallStaysSubscribed) {
    LambdaSink sink;
    Sub(&sink);
    bool resubscribed = false;
    sink.onCall = [&] {
        if (sink.calls == 1) {
            UnSub(&sink);
            // The old element is still in the list here, marked as removed, because its call is
            // running. Subscribing must not be refused as a duplicate, and the end of the call
            // must not free what has just been subscribed again.
            resubscribed = Sub(&sink);
        }
    };
    Fire();
    EXPECT_TRUE(resubscribed);
    Fire();
    EXPECT_EQ(sink.calls, 2);
}

TEST_F(EventEngineTest, ASubscriberIsEnteredFiveTimesInNestingAndTheSixthFireFails) {
    LambdaSink sink;
    Sub(&sink);
    std::vector<bool> nestedResults;
    // Nothing in the handler ends this recursion; the engine's refusal of the sixth entry does.
    // Each result is pushed after its fire has returned, so they arrive from the inside out: fires
    // 6, 5, 4, 3 and 2. The outermost fire is checked separately.
    sink.onCall = [&] { nestedResults.push_back(Fire()); };
    // Only the innermost (sixth) fire is refused; the five around it succeed.
    EXPECT_TRUE(Fire());
    EXPECT_EQ(sink.calls, 5);
    ASSERT_EQ(nestedResults.size(), 5u);
    EXPECT_FALSE(nestedResults[0]);  // pushed first = the sixth, refused fire
    for (std::size_t i = 1; i < nestedResults.size(); ++i) EXPECT_TRUE(nestedResults[i]);
}

TEST_F(EventEngineTest, RefusedNestedCallStopsTheRestOfThatFireOnly) {
    MockExecuteSink after;
    LambdaSink reenter;
    Sub(&after);
    Sub(&reenter);  // called first
    // The result is dropped on purpose of the test: the false from the sixth fire must not carry
    // over into the fire around it.
    reenter.onCall = [&] { Fire(); };
    // Five nested fires reach `after` once each, except the refused sixth.
    EXPECT_CALL(after, OnExecute).Times(5);
    Fire();
}

// A chain of events: the handler of event i fires event i + 1.
class FireChain {
public:
    // The sink vector gets its full size here and does not grow, because the engine holds the
    // addresses of its elements. The handlers capture `this`, so a chain must stay where it was
    // built, and alive, as long as its events are fired.
    FireChain(CEventEngine& engine, int length) : engine_(engine), sinks_(length) {
        for (int i = 0; i < length; ++i) {
            sinks_[i].onCall = [this, i] {
                if (i + 1 < static_cast<int>(sinks_.size())) {
                    // Recorded after the nested fire has returned, so the first entry belongs to
                    // the innermost fire.
                    results_.push_back(engine_.FireExecute(static_cast<unsigned short>(100 + i + 1), kType, 0));
                }
            };
            // Each link has an event id of its own, so no sink is entered twice and the limit of
            // five entries per subscriber stays out of play. Just the total depth counts.
            engine_.Subscibe(&sinks_[i], static_cast<unsigned short>(100 + i), kType, 0);
        }
    }
    bool Start() { return engine_.FireExecute(100, kType, 0); }
    int Calls(int i) const { return sinks_[i].calls; }
    const std::vector<bool>& Results() const { return results_; }

private:
    CEventEngine& engine_;
    std::vector<LambdaSink> sinks_;
    std::vector<bool> results_;
};

TEST_F(EventEngineTest, FiresNestNineteenDeepAndTheTwentiethFails) {
    // Fire n sends event 99 + n to sink n - 1. The twentieth fire, event 119, comes from the
    // handler of sink 18 and is refused, so sink 19 is not called.
    FireChain chain(engine, 20);
    EXPECT_TRUE(chain.Start());
    for (int i = 0; i < 19; ++i) EXPECT_EQ(chain.Calls(i), 1) << i;
    EXPECT_EQ(chain.Calls(19), 0);
    ASSERT_FALSE(chain.Results().empty());
    EXPECT_FALSE(chain.Results().front());  // the innermost, twentieth fire
}

TEST_F(EventEngineTest, AThrowingSinkFailsTheFireAndLeavesTheEngineUsable) {
    MockExecuteSink thrower, later;
    Sub(&later);
    Sub(&thrower);  // called first
    EXPECT_CALL(thrower, OnExecute).WillOnce(Invoke([](unsigned short, unsigned char, unsigned int, char*, int) {
        throw std::runtime_error("boom");
    }));
    EXPECT_CALL(later, OnExecute).Times(0);
    // The exception does not leave the fire: it comes out as false and ends the walk, as a veto
    // does.
    EXPECT_FALSE(Fire());
    ::testing::Mock::VerifyAndClearExpectations(&thrower);
    ::testing::Mock::VerifyAndClearExpectations(&later);

    // The depth was restored: a full-depth chain still works; and the call count too:
    // the thrower can be removed at once and is not called again.
    FireChain chain(engine, 19);
    EXPECT_TRUE(chain.Start());
    // Nineteen is the deepest nesting that succeeds, so a single level left over from the throw
    // would have kept this last sink from being called.
    EXPECT_EQ(chain.Calls(18), 1);
    EXPECT_TRUE(UnSub(&thrower));
    EXPECT_CALL(thrower, OnExecute).Times(0);
    EXPECT_CALL(later, OnExecute).Times(1);
    EXPECT_TRUE(Fire());
}

// A throw is not swallowed in silence: one error line names the event and the
// subscriber's class; the same subscription throwing again adds no line, another
// one throwing does.
TEST_F(EventEngineTest, AThrowingSinkIsLoggedOnceWithTheEventAndItsClass) {
    engine::LogCapture log;
    LambdaSink thrower;
    thrower.onCall = [] { throw std::runtime_error("boom"); };
    ASSERT_TRUE(Sub(&thrower, 7));
    EXPECT_FALSE(Fire(7));
    ASSERT_EQ(log.problems().size(), 1u);
    const std::string line = log.problems()[0];
    EXPECT_NE(line.find("event " + std::to_string(kEvent)), std::string::npos) << line;
    EXPECT_NE(line.find("source id 7"), std::string::npos) << line;
    // Looks for part of the text, since a run-time type name in C++ can carry a namespace or be
    // mangled.
    EXPECT_NE(line.find("LambdaSink"), std::string::npos) << line;
    EXPECT_NE(line.find("boom"), std::string::npos) << line;
    EXPECT_EQ(log.entries().back().level, engine::LogLevel::Error);

    EXPECT_FALSE(Fire(7));
    EXPECT_EQ(log.problems().size(), 1u) << "a repeated throw of the same subscription";

    MockVoteSink voter;
    ASSERT_TRUE(engine.Subscibe(&voter, kEvent, kType, 0, ""));
    // The return type is spelled out because the body just throws, and a lambda without a return
    // statement would be deduced as void.
    EXPECT_CALL(voter, OnVote).WillOnce(Invoke([](unsigned short, unsigned char, unsigned int, char*, int) -> bool {
        throw 42;  // not a std::exception
    }));
    EXPECT_FALSE(engine.FireVote(kEvent, kType, 0));
    // This sink shares the event id with the first thrower and still gets its own line: what has
    // been logged is remembered per subscription, not per event.
    ASSERT_EQ(log.problems().size(), 2u);
    EXPECT_NE(log.problems()[1].find("MockVoteSink"), std::string::npos) << log.problems()[1];
    EXPECT_NE(log.problems()[1].find("non-standard"), std::string::npos) << log.problems()[1];
}

// Every way out of a call lands the same bookkeeping: a sink that unsubscribes
// itself and then returns, vetoes or throws is freed as its call ends, and the
// table's depth is back to 0 after each.
TEST(EventTable, ASinkThatUnsubscribesItselfIsFreedHoweverItsCallEnds) {
    engine::LogCapture log;
    using VoteTable = TEventEngine<IEventVoteSink, OnVoteObject>;
    const SEventKey key(kEvent, kType, 0);
    struct SelfRemover : IEventVoteSink {
        VoteTable* table = nullptr;
        SEventKey key;
        int how = 0;  // 0 returns true, 1 vetoes, 2 throws
        int depthInside = 0;
        bool OnVote(unsigned short, unsigned char, unsigned int, char*, int) override {
            // Read before unsubscribing, while the call is in progress; the test expects 1 here
            // and 0 once Fire has returned.
            depthInside = table->GetFireDepth();
            table->UnSubscibe(this, key);
            if (how == 2) throw std::runtime_error("after unsubscribing");
            return how == 0;
        }
    };
    // A veto and a throw both come out as false, so the result alone does not tell a caller which
    // of them happened.
    const struct {
        int how;
        bool result;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        VoteTable table;
        SelfRemover sink;
        sink.table = &table;
        sink.key = key;
        sink.how = c.how;
        ASSERT_TRUE(table.Subscibe(&sink, key, ""));
        EXPECT_EQ(table.Fire(key, nullptr, 0), c.result);
        EXPECT_EQ(sink.depthInside, 1);
        EXPECT_EQ(table.GetFireDepth(), 0);
        EXPECT_EQ(table.GetSubscriberCount(key), 0u) << "freed when its call ended";
    }
}

TEST_F(EventEngineTest, SinkRemovedInsideANestedCallIsFreedWhenTheOuterCallReturns) {
    MockExecuteSink other;
    LambdaSink sink;
    Sub(&other);
    Sub(&sink);  // called first
    // The removal happens in the inner call while the outer one has yet to return, so the end of
    // the inner call must not free the element on which the outer walk stands.
    sink.onCall = [&] {
        if (sink.calls == 1) Fire();    // nested call into sink
        else UnSub(&sink);              // removed while the outer call is still running
    };
    EXPECT_CALL(other, OnExecute).Times(3);  // nested fire, outer fire, next fire
    Fire();
    EXPECT_EQ(sink.calls, 2);
    Fire();
    EXPECT_EQ(sink.calls, 2);
}

TEST_F(EventEngineTest, TheObserverSeesEveryExecuteEventBeforeItsSubscribersAndNoVotes) {
    std::vector<std::string> seen;
    LambdaSink sink;
    sink.onCall = [&] { seen.push_back("sink"); };
    Sub(&sink);
    // The observer is set through a free function, not on the fixture's engine, and captures
    // `seen` by reference. It has to be taken out again before this test ends.
    SetEventExecuteObserver([&](unsigned short id, unsigned char type, unsigned int src, const char* data, int len) {
        // The second fire has no payload, so a null pointer is replaced by an empty text before
        // the string is built.
        seen.push_back(std::to_string(id) + "/" + std::to_string(type) + "/" + std::to_string(src) + "/" +
                       std::string(data ? data : "", static_cast<size_t>(len)));
    });
    char payload[] = "ab";
    engine.FireExecute(kEvent, kType, 7, payload, 2);
    engine.FireExecute(kEvent + 1, kType, 0);  // no subscriber: still observed
    engine.FireVote(kEvent, kType, 0);
    SetEventExecuteObserver(nullptr);
    Fire();
    const std::string key = std::to_string(kEvent) + "/" + std::to_string(kType) + "/";
    // The fire with source 7 is observed once although it runs two stages, and the sink hears it
    // through source 0. The vote adds nothing, and the final "sink" comes from the fire made after
    // the observer was removed.
    EXPECT_EQ(seen, (std::vector<std::string>{key + "7/ab", "sink", std::to_string(kEvent + 1) + "/" +
                                                  std::to_string(kType) + "/0/", "sink"}));
}

}  // namespace
