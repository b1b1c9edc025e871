// The payment engine: purchases get consecutive serials, reach the store with the
// shop item's product and price, and each open purchase is answered exactly once
// to the window that asked; bad answers from the host change nothing.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/data/IGameDataCenter.h"
#include "game/data/IShopConfigLoader.h"
#include "tests/support/PlatformFixture.h"

namespace {

using platformtest::PlatformFixture;

// Plays both the shop window and the host: SendPay opens a purchase, the log shows what the store
// was asked, and payCallback(serial, result) answers it. RecordingHandler stands in for the window
// and keeps each answer as a Result, so a test can compare content and number of answers at once.
// Serials start at 1 in each test and go up by one per opened purchase, which is why literal
// serials appear throughout and why the order of SendPay calls matters. The parameterized fixture
// at the end runs the same flow under configurations where the store is not asked.
struct Result {
    int itemId;
    // Kept as a plain int so that answers such as -1 can be compared as the host sent them.
    int result;
    int parameter;
    // Compared by address: an expected Item(3) matches only if the very pointer given to SendPay
    // comes back.
    void* data;
    bool operator==(const Result& o) const {
        return std::tie(itemId, result, parameter, data) == std::tie(o.itemId, o.result, o.parameter, o.data);
    }
};

class RecordingHandler : public IPayEngineHandler {
public:
    std::vector<Result> results;
    std::function<void()> inside;  // run from inside OnReceiveResult
    void OnReceiveResult(int itemId, ePayResult result, int parameter, void* data) override {
        // Recorded before the hook runs, so answers that arrive from inside the hook are listed
        // after the one that caused them.
        results.push_back({itemId, static_cast<int>(result), parameter, data});
        if (inside) inside();
    }
};

class PayEngineTest : public PlatformFixture {
protected:
    sShopConfig* Item(int id) { return GetClientGlobal()->GetGameDataCenter()->GetShopConf()->GetConfig(id); }
    RecordingHandler handler;
};

TEST_F(PayEngineTest, APurchaseReachesTheStoreWithTheItemsProductAndPrice) {
    Pay()->SendPay(&handler, 3, 0, Item(3), "");
    // The logged fields are serial, item id, product id and price; the last two come from the shop
    // table, since the caller passes no product or price of its own.
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"pay(1,3,com.example.pack3,5)"});
    const sPayNode* node = Pay()->GetPayNode(1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->serial, 1);
    EXPECT_EQ(node->handler, &handler);
    EXPECT_EQ(node->itemId, 3);
    EXPECT_EQ(node->data, Item(3));
    EXPECT_EQ(node->productId, "com.example.pack3");
    EXPECT_TRUE(handler.results.empty());
}

TEST_F(PayEngineTest, TheHostsAnswerClosesThePurchaseAndReachesItsWindowOnce) {
    // 42 is the caller's own parameter; the engine has to hold it with the open purchase and hand
    // it back with the answer.
    Pay()->SendPay(&handler, 7, 42, Item(7), "note");
    payCallback(1, 1);
    EXPECT_EQ(handler.results, (std::vector<Result>{{7, 1, 42, Item(7)}}));
    EXPECT_EQ(Pay()->GetPayNode(1), nullptr);

    ExpectWarning("purchase 1, which is not open");
    payCallback(1, 1);
    EXPECT_EQ(handler.results.size(), 1u) << "a repeated answer is never paid twice";
}

// Two purchases open at once are answered independently, in either order.
TEST_F(PayEngineTest, TwoOpenPurchasesAreAnsweredInAnyOrder) {
    for (bool secondFirst : {false, true}) {
        SCOPED_TRACE(secondFirst ? "second answered first" : "first answered first");
        // The engine keeps plain handler pointers while a purchase is open. Both purchases are
        // answered before the end of the round, so none is left pointing at these locals.
        RecordingHandler first, second;
        // Each purchase logs one call and the log is not cleared, so its size equals the serials
        // used so far: base is 0 in the first round, giving serials 1 and 2, and 2 in the second,
        // giving 3 and 4.
        const int base = bridge.calls.size();  // serials go on across the loop
        Pay()->SendPay(&first, 3, 0, Item(3), "");
        Pay()->SendPay(&second, 7, 0, Item(7), "");
        const int n = base + 1;
        ASSERT_EQ(bridge.calls.size(), static_cast<size_t>(base + 2));
        EXPECT_EQ(bridge.calls[base], "pay(" + std::to_string(n) + ",3,com.example.pack3,5)");
        EXPECT_EQ(bridge.calls[base + 1], "pay(" + std::to_string(n + 1) + ",7,com.vesk.tibra.word5l,2)");
        if (secondFirst) {
            payCallback(n + 1, 0);
            EXPECT_TRUE(first.results.empty());
            payCallback(n, 1);
        } else {
            payCallback(n, 1);
            EXPECT_TRUE(second.results.empty());
            payCallback(n + 1, 0);
        }
        EXPECT_EQ(first.results, (std::vector<Result>{{3, 1, 0, Item(3)}}));
        EXPECT_EQ(second.results, (std::vector<Result>{{7, 0, 0, Item(7)}}));
    }
}

TEST_F(PayEngineTest, AnAnswerForASerialNeverHandedOutChangesNothing) {
    Pay()->SendPay(&handler, 3, 0, Item(3), "");
    ExpectWarning("result 1 for purchase 7, which is not open");
    payCallback(7, 1);
    EXPECT_TRUE(handler.results.empty());
    EXPECT_NE(Pay()->GetPayNode(1), nullptr) << "the open purchase stays open";
}

// Requests that open nothing: no serial is used, the store hears nothing.
TEST_F(PayEngineTest, RequestsWithoutAHandlerOrAShopItemOpenNothing) {
    struct Case {
        const char* what;
        bool withHandler;
        int itemId;
        const char* warning;
    };
    // Item id 0 is turned down silently, while 99 is a real request for a missing row and so is
    // warned about.
    const Case cases[] = {
        {"no handler", false, 3, nullptr},
        {"item id 0", true, 0, nullptr},
        {"an item the shop table does not hold", true, 99, "shop item 99 does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.warning) ExpectWarning(c.warning);
        Pay()->SendPay(c.withHandler ? &handler : nullptr, c.itemId, 0, nullptr, "");
        EXPECT_TRUE(bridge.calls.empty());
        // Serial 1 would be the first handed out, so finding no node under it shows that nothing
        // was opened.
        EXPECT_EQ(Pay()->GetPayNode(1), nullptr);
    }
    Pay()->SendPay(&handler, 3, 0, Item(3), "");
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"pay(1,3,com.example.pack3,5)"}) << "serial 1 was not used up";
}

TEST_F(PayEngineTest, ANotPaidResultStillReachesTheWindowAndClosesTheWaitingWindow) {
    for (int result : {0, 2, -1}) {
        SCOPED_TRACE(result);
        handler.results.clear();
        // The test shows the waiting window itself, and the assertion after it makes sure that the
        // later check sees it being closed rather than never open.
        waitingWindow->Show(nullptr, 0);
        ASSERT_TRUE(waitingWindow->IsVisable());
        Pay()->SendPay(&handler, 3, 0, Item(3), "");
        // The log is not cleared between rounds and gains one pay call in each, so its size is the
        // newest serial: 1, 2, then 3.
        const int serial = static_cast<int>(bridge.calls.size());
        payCallback(serial, result);
        EXPECT_EQ(handler.results, (std::vector<Result>{{3, result, 0, Item(3)}}));
        EXPECT_FALSE(waitingWindow->IsVisable());
    }
}

TEST_F(PayEngineTest, TheWaitingWindowIsHiddenOnlyWhenShown) {
    Pay()->SendPay(&handler, 3, 0, Item(3), "");
    payCallback(1, 1);
    // Counts calls to hide rather than looking at visibility alone, which would be false here even
    // if the engine had hidden a window that was not up.
    EXPECT_EQ(waitingWindow->hides, 0);
    EXPECT_FALSE(waitingWindow->IsVisable());
}

// Purchase 1 must already be closed when its window is called; otherwise the repeated answer sent
// from inside would reach the window a second time. The nested purchase then takes serial 2 and
// stays open until its own answer, bringing the results from 1 to 2.
TEST_F(PayEngineTest, TheWindowMayBuyAgainAndSeesARepeatedAnswerIgnored) {
    Pay()->SendPay(&handler, 3, 0, Item(3), "");
    ExpectWarning("purchase 1, which is not open");
    handler.inside = [this] {
        handler.inside = nullptr;
        payCallback(1, 1);                               // the same answer again, from inside
        Pay()->SendPay(&handler, 7, 0, Item(7), "");     // a new purchase, from inside
    };
    payCallback(1, 1);
    EXPECT_EQ(handler.results.size(), 1u);
    EXPECT_EQ(bridge.calls.back(), "pay(2,7,com.vesk.tibra.word5l,2)");
    payCallback(2, 1);
    EXPECT_EQ(handler.results.size(), 2u);
}

TEST_F(PayEngineTest, AForgottenHandlerIsNotCalled) {
    RecordingHandler other;
    Pay()->SendPay(&handler, 3, 0, Item(3), "");
    // Both purchases are for item 3, so only the handler pointer can tell which of them
    // ForgetHandler concerns.
    Pay()->SendPay(&other, 3, 0, Item(3), "");
    Pay()->ForgetHandler(&handler);
    payCallback(1, 1);
    payCallback(2, 1);
    EXPECT_TRUE(handler.results.empty());
    EXPECT_EQ(other.results.size(), 1u);
}

TEST_F(PayEngineTest, AnEmptyAnswerIsIgnored) {
    Pay()->SendPay(&handler, 3, 0, Item(3), "");
    // An answer with no entries and an answer with no data at all are separate cases; neither
    // names a serial, so the open purchase must survive both.
    HostIntMap empty;
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent("payCallback", &empty);
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent("payCallback", nullptr);
    EXPECT_TRUE(handler.results.empty());
    EXPECT_NE(Pay()->GetPayNode(1), nullptr);
}

// Without a store (config.ini says so, or says nothing) purchases open but the
// store is not asked; an answer still closes them.
struct NoStoreCase {
    const char* what;
    const char* config;
};
class PayEngineNoStoreTest : public PayEngineTest, public ::testing::WithParamInterface<NoStoreCase> {
protected:
    // googletest sets the parameter before it builds the fixture, so GetParam() can already be
    // read during set-up.
    std::string ConfigIni() const override { return GetParam().config; }
};

TEST_P(PayEngineNoStoreTest, PurchasesOpenWithoutAskingTheStore) {
    Pay()->SendPay(&handler, 3, 0, Item(3), "");
    EXPECT_TRUE(bridge.calls.empty());
    // The purchase still takes serial 1 and is kept, although no pay call was logged; the answer
    // below needs that node to find its window.
    ASSERT_NE(Pay()->GetPayNode(1), nullptr);
    payCallback(1, 1);
    EXPECT_EQ(handler.results.size(), 1u);
}

// Only a usable non-zero setting may turn the store on: a zero, an absent key, a word in place of
// a number and a blank configuration must all behave alike.
INSTANTIATE_TEST_SUITE_P(Configs, PayEngineNoStoreTest,
                         ::testing::Values(NoStoreCase{"zero", "[SYSTEM]\nSYSTEM_SDK_HAVE=0\n"},
                                           NoStoreCase{"missing key", "[SYSTEM]\nTIPS_COST=30\n"},
                                           NoStoreCase{"a text", "[SYSTEM]\nSYSTEM_SDK_HAVE=yes\n"},
                                           NoStoreCase{"no config.ini", ""}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // googletest accepts only letters, digits and underscores in
                             // parameter names, so "no config.ini" becomes no_config_ini. Names
                             // must also stay distinct after this replacement.
                             for (char& ch : name) if (ch == ' ' || ch == '.') ch = '_';
                             return name;
                         });

}  // namespace
