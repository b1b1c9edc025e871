// The desktop host's answers from the window's keys: which requests wait,
// which callback each key sends (seen as the game sees it, as custom events),
// oldest first, nothing sent when nothing waits, and the observer passed on.
#include "host/desktop/DesktopAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "game/platform/HostBridge.h"

using host::DesktopAnswers;
using host::DesktopHost;
using host::HostCall;

namespace {

// The game's side: every host answer as "event first:second".
class DesktopAnswersTest : public ::testing::Test {
protected:
    // The bridge goes in first, so the Helper_ calls made by a test reach this fixture's desktop.
    // The listeners then turn each answer into one line of text, in arrival order, which lets a
    // test compare a whole sequence at once.
    void SetUp() override {
        SetHostBridge(&desktop);
        auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
        for (const char* name : {"payCallback", "adCallback", "rewardCallback"}) {
            // The name is captured by value because the loop variable changes, while the listener
            // runs long after the loop has ended.
            dispatcher.addCustomEventListener(name, [this, name](engine::EventCustom* e) {
                const auto* map = static_cast<HostIntMap*>(e->getUserData());
                // The user data is an untyped pointer, so the cast must match the event: these
                // three carry a map of ints, facebookInfo a map of texts. That is why it has a
                // listener of its own.
                ASSERT_TRUE(map && !map->empty());
                // Only the first pair of the map is written down; paying request 7 gives
                // "payCallback 7:1".
                answers.push_back(std::string(name) + " " + std::to_string(map->begin()->first) + ":" +
                                  std::to_string(map->begin()->second));
            });
        }
        dispatcher.addCustomEventListener("facebookInfo", [this](engine::EventCustom* e) {
            const auto* map = static_cast<HostTextMap*>(e->getUserData());
            ASSERT_TRUE(map && !map->empty());
            answers.push_back("facebookInfo " + map->begin()->first + ":" + map->begin()->second);
        });
    }
    // The listeners hold this fixture's address and the dispatcher is reached through the shared
    // Director, so they must be gone before the fixture is destroyed, or a later test's event
    // would write into a dead object.
    void TearDown() override {
        SetHostBridge(nullptr);
        engine::Director::getInstance().getEventDispatcher().removeAllEventListeners();
        engine::Director::getInstance().reset();
    }
    DesktopHost desktop;
    std::vector<std::string> answers;
};

TEST_F(DesktopAnswersTest, EachKeyAnswersItsWaitingRequestThroughTheGamesCallbacks) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the request lambdas capture nothing.
        void (*request)();
        const char* key;
        std::vector<std::string> sent;
    };
    // The rewarded video row shows the order within one key: "A" first reports the advert as 2:1,
    // then pays 1000:25, the goods and count used when no settings are given. Skipping it sends
    // 2:0 and no reward.
    const std::vector<Case> cases = {
        {"purchase paid", [] { Helper_Pay(7, 101, "coins_100", "$0.99"); }, "Y", {"payCallback 7:1"}},
        {"purchase failed", [] { Helper_Pay(8, 101, "coins_100", "$0.99"); }, "N", {"payCallback 8:0"}},
        {"rewarded video watched pays", [] { Helper_PlayAd(2, 1); }, "A", {"adCallback 2:1", "rewardCallback 1000:25"}},
        {"rewarded video skipped pays nothing", [] { Helper_PlayAd(2, 1); }, "S", {"adCallback 2:0"}},
        {"interstitial watched pays nothing", [] { Helper_PlayAd(1, 2); }, "A", {"adCallback 1:1"}},
        {"social login", [] { Helper_FbLogin(); }, "F", {"facebookInfo 100000000000001:Desktop Player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case starts with nothing waiting, and it must exist before the
        // request is made in order to see it arrive.
        DesktopAnswers keys(desktop);
        answers.clear();
        c.request();
        ASSERT_EQ(keys.prompts().size(), 1u);
        EXPECT_TRUE(keys.key(c.key));
        EXPECT_EQ(answers, c.sent);
        EXPECT_TRUE(keys.prompts().empty());
        // Answered once: the same key again sends nothing.
        answers.clear();
        // The result tells whether the key answered something, so it turns false once the request
        // is gone.
        EXPECT_FALSE(keys.key(c.key));
        EXPECT_TRUE(answers.empty());
    }
}

TEST_F(DesktopAnswersTest, NothingIsSentForRequestsThatDoNotWaitOrOtherKeys) {
    DesktopAnswers keys(desktop);
    int changes = 0;
    // Counts the change notices: requests that do not wait must not cause one either.
    keys.setChanged([&] { ++changes; });
    Helper_PlayAd(5, 1);  // a banner only shows
    Helper_OssEvent("a", "b", "c");
    Helper_GetShopInfo();
    Helper_FbInvite();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(keys.prompts().empty());
    // "R" is left out of this list because it pays a reward even when nothing waits.
    for (const char* key : {"Y", "N", "A", "S", "F", "Q", "Return", ""}) EXPECT_FALSE(keys.key(key)) << key;
    EXPECT_TRUE(answers.empty());
}

TEST_F(DesktopAnswersTest, PurchasesAreAnsweredOldestFirstAndThePromptNamesTheProduct) {
    DesktopAnswers keys(desktop);
    Helper_Pay(3, 101, "coins_100", "$0.99");
    Helper_Pay(4, 102, "coins_500", "$4.99");
    EXPECT_EQ(keys.prompts(), std::vector<std::string>{"Purchase coins_100 $0.99 (+1 more): Y pays, N fails"});
    // Answers the oldest purchase: 3 fails, the prompt moves on to 4 and loses its "(+1 more)",
    // and the next call pays 4.
    keys.purchase(false);
    EXPECT_EQ(keys.prompts(), std::vector<std::string>{"Purchase coins_500 $4.99: Y pays, N fails"});
    keys.purchase(true);
    EXPECT_EQ(answers, (std::vector<std::string>{"payCallback 3:0", "payCallback 4:1"}));
}

TEST_F(DesktopAnswersTest, ARequestMadeFromInsideAnAnswerWaitsForTheNextKey) {
    // The game answers a paid purchase by starting another (and asks for an
    // advert after a reward): the new request must wait, not be lost or
    // answered by the same key.
    DesktopAnswers keys(desktop);
    // This listener runs beside the fixture's own, which still records the answer. It starts a
    // purchase on each payCallback, so a key that went on until nothing was waiting would never
    // finish.
    engine::Director::getInstance().getEventDispatcher().addCustomEventListener(
        "payCallback", [](engine::EventCustom*) { Helper_Pay(10, 103, "no_ads", "$2.99"); });
    Helper_Pay(9, 101, "coins_100", "$0.99");
    ASSERT_TRUE(keys.key("Y"));
    EXPECT_EQ(answers, std::vector<std::string>{"payCallback 9:1"});
    // Purchase 10 was requested while "Y" was still being handled, yet it is still waiting here.
    EXPECT_EQ(keys.prompts(), std::vector<std::string>{"Purchase no_ads $2.99: Y pays, N fails"});
}

TEST_F(DesktopAnswersTest, TheRewardKeyPaysAtAnyTimeWithTheSettings) {
    DesktopAnswers::Settings settings;
    settings.rewardGoods = 1000;
    // Differs from the count of 25 seen without settings, so the 40 expected below can only come
    // from this object.
    settings.rewardCount = 40;
    settings.socialId = "42";
    settings.socialName = "Ann";
    DesktopAnswers keys(desktop, settings);
    EXPECT_TRUE(keys.key("R"));
    Helper_FbLogin();
    Helper_FbLogin();  // two taps on the button wait as one login
    EXPECT_EQ(keys.prompts(), std::vector<std::string>{"Social login: F signs in Ann"});
    EXPECT_TRUE(keys.socialLogin());
    // The first call answered both taps, so nothing is left and one facebookInfo is sent.
    EXPECT_FALSE(keys.socialLogin());
    EXPECT_EQ(answers, (std::vector<std::string>{"rewardCallback 1000:40", "facebookInfo 42:Ann"}));
}

TEST_F(DesktopAnswersTest, EveryCallReachesTheNextObserverAndItIsRestoredAfterwards) {
    std::vector<std::string> seen;
    {
        // The observer is handed over here and not set on the desktop. It outlives this block, so
        // the list it fills is declared outside.
        DesktopAnswers keys(desktop, [&](const HostCall& call) { seen.push_back(call.call); });
        Helper_Pay(1, 101, "coins_100", "$0.99");
        Helper_OssLevel("Level_1", 1);
    }
    // Made after the DesktopAnswers is gone: "playAd" in the list shows that the desktop then
    // calls the observer directly.
    Helper_PlayAd(2, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"pay", "ossLevel", "playAd"}));
}

}  // namespace
