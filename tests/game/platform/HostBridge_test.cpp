// The host bridge: every request reaches the installed bridge with its
// arguments, nothing happens without one, and every host answer reaches the
// custom-event listeners under its name with its one-pair map.
//
// The maps are the bridge's own and live only during the dispatch; a sanitizer
// build (WORDLINK_SANITIZE) fails this binary if one is leaked or read after it
// is gone.
#include "game/platform/HostBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"

namespace {

// Writes each call as "name(arg,arg,...)".
class RecordingBridge : public IHostBridge {
public:
    std::vector<std::string> calls;
    // Optional hook that runs inside the request, after it was recorded, so a test can answer
    // while the caller is still waiting for the request to return.
    std::function<void(const std::string&)> onCall;

    void pay(int serial, int shopId, const std::string& productId, const std::string& priceText) override {
        // Arguments are joined without quotes or escapes, so a comma inside a text would look like
        // one more argument; the test values avoid it.
        add("pay(" + std::to_string(serial) + "," + std::to_string(shopId) + "," + productId + "," +
            priceText + ")");
    }
    void ossEvent(const std::string& a, const std::string& b, const std::string& c) override {
        add("ossEvent(" + a + "," + b + "," + c + ")");
    }
    void ossLevel(const std::string& name, int n) override {
        add("ossLevel(" + name + "," + std::to_string(n) + ")");
    }
    void playAd(int type, int arg) override { add("playAd(" + std::to_string(type) + "," + std::to_string(arg) + ")"); }
    void hideAd(int type, int arg) override { add("hideAd(" + std::to_string(type) + "," + std::to_string(arg) + ")"); }
    void notifyBack(const std::string& a, const std::string& b) override { add("notifyBack(" + a + "," + b + ")"); }
    void getShopInfo() override { add("getShopInfo()"); }
    void goDdiscuss() override { add("goDdiscuss()"); }
    void fbLogin() override { add("fbLogin()"); }
    void fbShare() override { add("fbShare()"); }
    void fbScreenShare(const std::string& path) override { add("fbScreenShare(" + path + ")"); }
    void invite() override { add("invite()"); }
    void exitGame() override { add("exitGame()"); }

private:
    // The hook gets the caller's string, not the element in the vector. If it sends another
    // request, the vector may grow and move its elements, but this reference stays valid.
    void add(const std::string& call) {
        calls.push_back(call);
        // Calling an empty std::function throws, so tests that set no hook depend on this check.
        if (onCall) onCall(call);
    }
};

class HostBridgeTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The installed bridge is a member of this fixture and dies with it, so the global pointer
        // must be cleared before that.
        SetHostBridge(nullptr);
        engine::Director::getInstance().reset();
        // Several tests leave their listeners registered, and those capture locals of a test body
        // that has already ended. A dispatch from a later test would write through dangling
        // references.
        engine::Director::getInstance().getEventDispatcher().removeAllEventListeners();
    }
    engine::EventDispatcher& dispatcher() { return engine::Director::getInstance().getEventDispatcher(); }

    RecordingBridge bridge;
};

// One request and the text the recording bridge should write for it. The call is wrapped in a
// function so that the same table can be sent both with and without a bridge.
struct RequestCase {
    const char* what;
    std::function<void()> send;
    std::string expected;
};

const std::vector<RequestCase>& requestCases() {
    // Built on the first call and kept for the whole run, so returning a reference is fine and
    // both tests go through the same list. A new request needs a row here to be covered by either.
    static const std::vector<RequestCase> cases = {
        {"pay", [] { Helper_Pay(7, 103, "coins_200", "$1.99"); }, "pay(7,103,coins_200,$1.99)"},
        {"ossEvent", [] { Helper_OssEvent("shop", "open", "home"); }, "ossEvent(shop,open,home)"},
        {"ossLevel", [] { Helper_OssLevel("level_12", -3); }, "ossLevel(level_12,-3)"},
        {"playAd", [] { Helper_PlayAd(5, 1); }, "playAd(5,1)"},
        {"hideAd", [] { Helper_HideAd(2, 0); }, "hideAd(2,0)"},
        {"notify", [] { Helper_Notify("title", "Ünïcode ✓"); }, "notifyBack(title,Ünïcode ✓)"},
        {"getShopInfo", [] { Helper_GetShopInfo(); }, "getShopInfo()"},
        {"discuss", [] { Helper_Discoud(); }, "goDdiscuss()"},
        {"fbLogin", [] { Helper_FbLogin(); }, "fbLogin()"},
        {"fbShare", [] { Helper_FbShare(); }, "fbShare()"},
        {"fbShareScreen", [] { Helper_FbShareScreen("/tmp/shot 1.png"); }, "fbScreenShare(/tmp/shot 1.png)"},
        {"invite", [] { Helper_FbInvite(); }, "invite()"},
        {"exit", [] { Helper_ExitGame(); }, "exitGame()"},
    };
    return cases;
}

TEST_F(HostBridgeTest, EveryRequestReachesTheInstalledBridgeWithItsArguments) {
    SetHostBridge(&bridge);
    ASSERT_EQ(GetHostBridge(), &bridge);
    for (const auto& c : requestCases()) {
        bridge.calls.clear();
        c.send();
        // Comparing the whole list also catches a request that reaches the bridge twice or brings
        // a second call along.
        EXPECT_EQ(bridge.calls, std::vector<std::string>{c.expected}) << c.what;
    }
}

TEST_F(HostBridgeTest, WithoutABridgeRequestsDoNothing) {
    // Installed first and then taken away, so the test covers the removal and not just the state
    // before any bridge was set. The recorder would show a call that still went to the old one.
    SetHostBridge(&bridge);
    SetHostBridge(nullptr);
    EXPECT_EQ(GetHostBridge(), nullptr);
    for (const auto& c : requestCases()) c.send();  // must not crash
    EXPECT_TRUE(bridge.calls.empty());
}

// What a listener saw of one event: its name and the pairs of its map.
struct Seen {
    std::string event;
    std::vector<std::pair<std::string, std::string>> pairs;
    bool noData = false;
};

// An answer to trigger, the event name it should arrive under, and the one pair its map should
// hold.
struct IntAnswerCase {
    const char* event;
    std::function<void()> answer;
    int key;
    int value;
};

TEST_F(HostBridgeTest, IntegerAnswersCarryTheirOnePairMap) {
    const std::vector<IntAnswerCase> cases = {
        {"payCallback", [] { payCallback(7, 1); }, 7, 1},
        {"payCallback", [] { payCallback(9, -1); }, 9, -1},
        {"adCallback", [] { adCallback(3, 4); }, 3, 4},
        {"rewardCallback", [] { rewardCallback(1000, 25); }, 1000, 25},
    };
    for (const auto& c : cases) {
        // The pairs are copied out during the callback and compared after the dispatch, when the
        // map can no longer be read.
        std::vector<std::pair<int, int>> seen;
        int otherEvents = 0;
        auto* mine = dispatcher().addCustomEventListener(c.event, [&](engine::EventCustom* e) {
            auto* map = static_cast<HostIntMap*>(e->getUserData());
            // Inside a lambda this leaves only the lambda; the test runs on, and the empty list
            // then fails the comparison below as well.
            ASSERT_NE(map, nullptr);
            for (const auto& [k, v] : *map) seen.emplace_back(k, v);
        });
        std::vector<engine::EventListenerCustom*> others;
        for (const char* name : {"payCallback", "adCallback", "rewardCallback", "loginCall"}) {
            // The case's own event is skipped, since it would count as a stray one. For adCallback
            // the three listeners left are payCallback, rewardCallback and loginCall.
            if (std::string(name) == c.event) continue;
            others.push_back(dispatcher().addCustomEventListener(name, [&](engine::EventCustom*) { ++otherEvents; }));
        }
        c.answer();
        EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{c.key, c.value}})) << c.event;
        EXPECT_EQ(otherEvents, 0) << c.event;
        // Both kinds of listener capture locals of this loop pass by reference. Left registered,
        // the one from the first payCallback case would run again in the second and write to a
        // list that is gone.
        dispatcher().removeEventListener(mine);
        for (auto* l : others) dispatcher().removeEventListener(l);
    }
}

TEST_F(HostBridgeTest, TextAnswersCarryTheirOnePairMap) {
    struct Case {
        const char* event;
        std::function<void()> answer;
        std::string key, value;
    };
    // The texts must pass through unchanged: quotes and accented letters are kept, and a price
    // list joined with bars is not split on the way.
    const std::vector<Case> cases = {
        {"facebookInfo", [] { faceBookLoginCall("10203", "Zoë \"Z\" Ng"); }, "10203", "Zoë \"Z\" Ng"},
        {"shopPrice", [] { shopPriceCall("$0.99|$1.99", "coins_1|coins_2"); }, "$0.99|$1.99", "coins_1|coins_2"},
        {"facebookInfo", [] { faceBookLoginCall("", ""); }, "", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::string>> seen;
        auto* listener = dispatcher().addCustomEventListener(c.event, [&](engine::EventCustom* e) {
            auto* map = static_cast<HostTextMap*>(e->getUserData());
            ASSERT_NE(map, nullptr);
            for (const auto& [k, v] : *map) seen.emplace_back(k, v);
        });
        c.answer();
        // The last case has an empty key and an empty value, and the map must still hold that one
        // pair rather than be empty.
        EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{c.key, c.value}})) << c.event;
        dispatcher().removeEventListener(listener);
    }
}

TEST_F(HostBridgeTest, LoginAnswerCarriesNoData) {
    int calls = 0;
    // Starts as a valid address on purpose: only a listener that ran and found no data can turn it
    // into null.
    void* data = &calls;
    dispatcher().addCustomEventListener("loginCall", [&](engine::EventCustom* e) {
        ++calls;
        data = e->getUserData();
    });
    loginCallback();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(data, nullptr);
}

TEST_F(HostBridgeTest, EveryListenerOfAnAnswerSeesTheSameLiveMap) {
    // Two listeners in turn; the second still reads the pair after the first
    // returned, and a nested answer from inside the first gets its own map.
    std::vector<std::string> log;
    dispatcher().addCustomEventListener("payCallback", [&](engine::EventCustom* e) {
        const auto& map = *static_cast<HostIntMap*>(e->getUserData());
        log.push_back("first " + std::to_string(map.begin()->first) + ":" + std::to_string(map.begin()->second));
        // Only key 1 starts a nested answer; without the condition the nested answer with key 2
        // would start another one, and so on without end.
        if (map.begin()->first == 1) payCallback(2, 0);
    });
    dispatcher().addCustomEventListener("payCallback", [&](engine::EventCustom* e) {
        const auto& map = *static_cast<HostIntMap*>(e->getUserData());
        log.push_back("second " + std::to_string(map.begin()->first) + ":" + std::to_string(map.begin()->second));
    });
    payCallback(1, 1);
    // The outer answer reaches the first listener, whose nested answer runs through both listeners
    // with 2:0 before the outer one goes on to the second. That one still reads 1:1, so the inner
    // answer neither replaced nor ended the outer map.
    EXPECT_EQ(log, (std::vector<std::string>{"first 1:1", "first 2:0", "second 2:0", "second 1:1"}));
}

TEST_F(HostBridgeTest, ABridgeMayAnswerFromInsideARequest) {
    // The desktop host and scripted tests answer a purchase at once.
    bridge.onCall = [](const std::string& call) {
        // rfind with position 0 can match only at the start, so this is a prefix test and other
        // requests get no answer.
        if (call.rfind("pay(", 0) == 0) payCallback(7, 1);
    };
    SetHostBridge(&bridge);
    std::vector<std::pair<int, int>> seen;
    dispatcher().addCustomEventListener("payCallback", [&](engine::EventCustom* e) {
        for (const auto& [k, v] : *static_cast<HostIntMap*>(e->getUserData())) seen.emplace_back(k, v);
    });
    // The answer arrives before this call returns, so a caller has to record the purchase under
    // its serial before it sends the request.
    Helper_Pay(7, 1, "p", "$1");
    // One pair exactly: the purchase with serial 7 was answered once, from inside its own request.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{7, 1}}));
}

}  // namespace
