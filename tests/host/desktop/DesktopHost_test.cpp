// The desktop host: the game's requests recorded in order with typed arguments,
// the observer, the exit flag, and the one-line JSON the headless runner prints.
#include "host/desktop/DesktopHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "game/platform/HostBridge.h"

using host::DesktopHost;
using host::HostArg;
using host::HostCall;

namespace {

// Installs a fresh desktop host for each test, so the recorded calls and the exit flag start out
// empty.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override { SetHostBridge(&desktop); }
    // The dispatcher is shared between tests. A payCallback listener left behind would request an
    // advert in some later test.
    void TearDown() override {
        SetHostBridge(nullptr);
        engine::Director::getInstance().reset();
        engine::Director::getInstance().getEventDispatcher().removeAllEventListeners();
    }
    DesktopHost desktop;
};

// The recorded name is the host call's, which can differ from the helper's: Helper_Notify records
// "notifyBack", Helper_FbInvite "invite" and Helper_Discoud "goDdiscuss".
TEST_F(DesktopHostTest, RecordsEveryRequestInOrderWithTypedArguments) {
    Helper_Pay(3, 101, "coins_100", "$0.99");
    Helper_OssEvent("a", "b", "c");
    Helper_OssLevel("level", 12);
    Helper_PlayAd(5, 1);
    Helper_HideAd(5, 0);
    Helper_Notify("x", "y");
    Helper_GetShopInfo();
    Helper_Discoud();
    Helper_FbLogin();
    Helper_FbShare();
    Helper_FbShareScreen("shot.png");
    Helper_FbInvite();
    Helper_ExitGame();
    // Arguments are held as int or text, and the comparison covers the kind as well as the value.
    // Calls without arguments keep an empty list.
    const std::vector<HostCall> expected = {
        {"pay", {3, 101, std::string("coins_100"), std::string("$0.99")}},
        {"ossEvent", {std::string("a"), std::string("b"), std::string("c")}},
        {"ossLevel", {std::string("level"), 12}},
        {"playAd", {5, 1}},
        {"hideAd", {5, 0}},
        {"notifyBack", {std::string("x"), std::string("y")}},
        {"getShopInfo", {}},
        {"goDdiscuss", {}},
        {"fbLogin", {}},
        {"fbShare", {}},
        {"fbScreenShare", {std::string("shot.png")}},
        {"invite", {}},
        {"exitGame", {}},
    };
    EXPECT_EQ(desktop.calls(), expected);
    // A numeric-looking text stays a text.
    desktop.clearCalls();
    Helper_Notify("5", "1");
    ASSERT_EQ(desktop.calls().size(), 1u);
    // Checks the kind held, not the value: "5" must not have become the number 5.
    EXPECT_TRUE(std::holds_alternative<std::string>(desktop.calls()[0].args[0]));
}

TEST_F(DesktopHostTest, ExitOnlySetsTheFlag) {
    EXPECT_FALSE(desktop.exitRequested());
    Helper_PlayAd(1, 1);
    EXPECT_FALSE(desktop.exitRequested());
    bool seenByObserver = false;
    // Reads the flag from inside the call. Were it set after the observer ran, seenByObserver
    // would stay false, and a host that acts on "exitGame" there would find no exit requested.
    desktop.setObserver([&](const HostCall& call) {
        if (call.call == "exitGame") seenByObserver = desktop.exitRequested();
    });
    Helper_ExitGame();
    EXPECT_TRUE(desktop.exitRequested());
    EXPECT_TRUE(seenByObserver);
    // The flag stays up until it is cleared here, so a host can poll it later.
    desktop.clearExitRequest();
    EXPECT_FALSE(desktop.exitRequested());
}

TEST_F(DesktopHostTest, ObserverSeesEachCallOnceAndMayAnswerOrRequestMore) {
    // The runner answers a purchase from the observer; the game's listener then
    // asks for an ad, which is recorded after the purchase.
    std::vector<std::string> lines;
    // The line is stored before the answer is sent, because payCallback leads straight into
    // Helper_PlayAd and so back into this observer before it returns. Storing it afterwards would
    // put the playAd line first.
    desktop.setObserver([&](const HostCall& call) {
        lines.push_back(host::renderHostCallLine(call));
        // Answers the first call only; the nested playAd fails this test, which ends the chain.
        // The first argument, 4, is the one the answer carries back.
        if (call.call == "pay") payCallback(std::get<int>(call.args[0]), 1);
    });
    engine::Director::getInstance().getEventDispatcher().addCustomEventListener(
        "payCallback", [](engine::EventCustom*) { Helper_PlayAd(1, 2); });
    Helper_Pay(4, 9, "p", "$1");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"type": "host", "call": "pay", "args": [4, 9, "p", "$1"]})",
                         R"({"type": "host", "call": "playAd", "args": [1, 2]})",
                     }));
    // Two entries show that the nested request was recorded once and that the pay call was not
    // repeated.
    ASSERT_EQ(desktop.calls().size(), 2u);
    EXPECT_EQ(desktop.calls()[0].call, "pay");
    EXPECT_EQ(desktop.calls()[1].call, "playAd");
}

// Without a DesktopAnswers or an answering observer, requests are recorded and the game hears
// nothing back. The test uses no fixture, so it installs and removes the bridge itself.
TEST(DesktopHostAnswers, NoneByItself) {
    DesktopHost desktop;
    SetHostBridge(&desktop);
    int events = 0;
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    for (const char* name : {"loginCall", "payCallback", "adCallback", "rewardCallback", "facebookInfo", "shopPrice"})
        dispatcher.addCustomEventListener(name, [&](engine::EventCustom*) { ++events; });
    Helper_Pay(1, 1, "p", "$1");
    Helper_GetShopInfo();
    Helper_FbLogin();
    Helper_PlayAd(1, 1);
    EXPECT_EQ(events, 0);
    SetHostBridge(nullptr);
    // The listeners refer to the local counter, so they must be removed before the test returns.
    dispatcher.removeAllEventListeners();
}

// The destructor clears the bridge only when it still points at the object being destroyed, and
// both sides of that are checked: the installed host and a host that was not installed.
TEST(DesktopHostLifetime, UninstallsItselfWhenDestroyed) {
    {
        DesktopHost desktop;
        SetHostBridge(&desktop);
    }
    EXPECT_EQ(GetHostBridge(), nullptr);
    Helper_PlayAd(1, 1);  // no dangling bridge to call

    DesktopHost kept;
    SetHostBridge(&kept);
    { DesktopHost other; }  // not installed: leaves the installed one alone
    // Had the other host's destructor cleared the bridge without comparing, this would be null.
    EXPECT_EQ(GetHostBridge(), &kept);
    SetHostBridge(nullptr);
}

TEST(HostCallJson, RendersOneLine) {
    struct Case {
        const char* what;
        HostCall call;
        std::string line;
    };
    // The expected lines are mostly raw strings, so \n in them is a backslash and a letter: a
    // newline in a text must be escaped or the output would no longer be one line. The stray byte
    // FF becomes U+FFFD, written as EF BF BD. The literals are split before "b" because a hex
    // escape would otherwise take it as another digit.
    const std::vector<Case> cases = {
        {"ints", {"playAd", {5, 1}}, R"({"type": "host", "call": "playAd", "args": [5, 1]})"},
        {"no args", {"fbLogin", {}}, R"({"type": "host", "call": "fbLogin", "args": []})"},
        {"negative", {"ossLevel", {std::string("l"), -7}}, R"({"type": "host", "call": "ossLevel", "args": ["l", -7]})"},
        {"quotes and backslash",
         {"notifyBack", {std::string("say \"hi\""), std::string("a\\b\n")}},
         R"({"type": "host", "call": "notifyBack", "args": ["say \"hi\"", "a\\b\n"]})"},
        {"non-ASCII kept", {"ossEvent", {std::string("café"), std::string("日本"), std::string("✓")}},
         R"({"type": "host", "call": "ossEvent", "args": ["café", "日本", "✓"]})"},
        {"bad UTF-8 replaced", {"notifyBack", {std::string("a\xff" "b"), std::string("")}},
         "{\"type\": \"host\", \"call\": \"notifyBack\", \"args\": [\"a\xEF\xBF\xBD" "b\", \"\"]}"},
    };
    for (const auto& c : cases) EXPECT_EQ(host::renderHostCallLine(c.call), c.line) << c.what;
}

// Reading the line back checks its meaning, where the test above checks its exact characters.
TEST(HostCallJson, ParsesBackToTheSameValues) {
    const HostCall call{"pay", {7, 1000, std::string("id \"x\""), std::string("€1,99")}};
    const auto parsed = nlohmann::json::parse(host::renderHostCallLine(call));
    // Both sides are compared as plain json, where objects match by key, so the order in which the
    // keys were written plays no part here.
    EXPECT_EQ(parsed, nlohmann::json(host::hostCallToJson(call)));
    EXPECT_EQ(parsed["type"], "host");
    EXPECT_EQ(parsed["call"], "pay");
    // Compared with a literal as well, because the check against hostCallToJson would miss a
    // mistake made in that function.
    EXPECT_EQ(parsed["args"], nlohmann::json::parse(R"([7, 1000, "id \"x\"", "€1,99"])"));
    // The json library treats 7 and 7.0 as equal, so the comparisons above would not notice an
    // integer written as a float.
    EXPECT_TRUE(parsed["args"][0].is_number_integer());
}

}  // namespace
