// The social engine: requests reach the host with their analytics events, a
// reported login is remembered and shown, and the login reward is paid once per
// player, saved together with its flag; bad reports change nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/PlatformFixture.h"

namespace {

using platformtest::PlatformFixture;

class FacebookEngineTest : public PlatformFixture {};

// Repeats whole units, so a multi-byte character is never split by the helper itself; a count of
// zero gives an empty string.
std::string Repeat(const std::string& unit, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += unit;
    return out;
}

TEST_F(FacebookEngineTest, RequestsReachTheHostWithTheirAnalytics) {
    Social()->login();
    Social()->getFriend();
    // getFriend leaves no trace here: only the login reaches the host, and neither request sends
    // an analytics event.
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"fbLogin()"});
    bridge.calls.clear();
    Social()->shareScreen("/tmp/save/shot.png");
    Social()->shareLink();
    // The order counts too: each share goes to the host first and its analytics event follows.
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"fbScreenShare(/tmp/save/shot.png)",
                                                      "ossEvent(FacebookLogin,shareScreen,shareScreen)", "fbShare()",
                                                      "ossEvent(FacebookLogin,sharelink,sharelink)"}));
}

TEST_F(FacebookEngineTest, AnInvitationCountsForTheDailyTaskAtOnce) {
    // Asserted so that the counts 1 and 2 below can be read as one step per invitation.
    ASSERT_EQ(Achieve()->GetAchieveCount(ACHIEVE_INVITE), 0);
    Social()->inviteFriends();
    EXPECT_EQ(bridge.calls,
              (std::vector<std::string>{"invite()", "ossEvent(FacebookLogin,inviteFriends,inviteFriends)"}));
    // No answer from the host is simulated, so the request alone raises the count.
    EXPECT_EQ(Achieve()->GetAchieveCount(ACHIEVE_INVITE), 1);
    Social()->inviteFriends();
    EXPECT_EQ(Achieve()->GetAchieveCount(ACHIEVE_INVITE), 2);
}

TEST_F(FacebookEngineTest, TheFirstLoginIsShownAndPaysTheRewardOnce) {
    const int before = Coins();
    faceBookLoginCall("10203040", "Ada Lovelace");
    EXPECT_EQ(Social()->getFbInfo().id, "10203040");
    EXPECT_EQ(Social()->getFbInfo().name, "Ada Lovelace");
    EXPECT_EQ(profilePanel->shows.size(), 1u);
    EXPECT_EQ(Player()->GetNumProp(PROP_FB_LOGIN_REWARDED), 1);
    ASSERT_EQ(rewardPopup->shows.size(), 1u);
    EXPECT_EQ(rewardPopup->shows[0].tips.rewards, (std::map<int, int>{{GOODS_COIN, 500}}));
    EXPECT_EQ(rewardPopup->shows[0].tips.creditPending, 1);
    // The popup opens while the coins are still at the old total, marked by creditPending, and the
    // 500 are added afterwards. Paying first would break this line while the final total stayed
    // right.
    EXPECT_EQ(rewardPopup->shows[0].coinsAtShow, before);
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"ossEvent(FacebookLogin,ID,10203040)"});

    // A second report shows the new user and pays nothing.
    bridge.calls.clear();
    // A different user on the same player: the reward hangs on the player's flag, not on the
    // reported id, so a new id earns nothing.
    faceBookLoginCall("999", "Grace Hopper");
    EXPECT_EQ(Social()->getFbInfo().id, "999");
    EXPECT_EQ(Social()->getFbInfo().name, "Grace Hopper");
    EXPECT_EQ(profilePanel->shows.size(), 2u);
    EXPECT_EQ(rewardPopup->shows.size(), 1u);
    EXPECT_EQ(Coins(), before + 500);
    // The analytics event with the user id belongs to the first login only.
    EXPECT_TRUE(bridge.calls.empty());
}

TEST_F(FacebookEngineTest, TheRewardAndItsFlagAreSavedTogetherAndNotPaidAfterARestart) {
    const int before = Coins();
    faceBookLoginCall("10203040", "Ada");
    const Saved saved = ReadBackSave();
    // Coins and flag are checked in the same saved state. Coins without the flag would be paid
    // again after a restart, and the flag without the coins would lose the reward for good.
    EXPECT_EQ(saved.coins, before + 500);
    EXPECT_EQ(saved.prop24, 1);
    EXPECT_EQ(Social()->getFbInfo().id, "") << "the user is not kept across a restart";
    faceBookLoginCall("10203040", "Ada");
    // The same report after the restart fills in the user again but adds no second 500, because
    // the flag came back with the save.
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(Social()->getFbInfo().name, "Ada");
}

TEST_F(FacebookEngineTest, AReportWithoutAPlayerIsShownAndPaysNothing) {
    // The player must be gone before the report arrives. Coins and flag are not asked for
    // afterwards, as both belong to the player.
    GetClientGlobal()->GetEntitySystem()->ReleaseMainPlayer();
    faceBookLoginCall("1", "Ada");
    EXPECT_EQ(profilePanel->shows.size(), 1u);
    EXPECT_TRUE(rewardPopup->shows.empty());
}

TEST_F(FacebookEngineTest, BadReportsChangeNothing) {
    struct Case {
        const char* what;
        std::string id;
        std::string name;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"empty id", "", "Ada", "no user id"},
        {"empty name", "123", "", "no user name"},
        {"id too long", std::string(65, '7'), "Ada", "user id too long (id of 65 bytes"},
    };
    const int before = Coins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Announced before the report that causes it, with just the part of the message that tells
        // the cases apart.
        ExpectWarning(c.warning);
        faceBookLoginCall(c.id, c.name);
        EXPECT_EQ(Social()->getFbInfo().id, "");
        EXPECT_EQ(Social()->getFbInfo().name, "");
        EXPECT_TRUE(profilePanel->shows.empty());
        EXPECT_TRUE(rewardPopup->shows.empty());
        EXPECT_EQ(Player()->GetNumProp(PROP_FB_LOGIN_REWARDED), 0);
        EXPECT_EQ(Coins(), before);
        EXPECT_TRUE(bridge.calls.empty());
    }
    // The longest id there may be still logs in.
    faceBookLoginCall(std::string(64, '7'), "Ada");
    EXPECT_EQ(Social()->getFbInfo().id, std::string(64, '7'));
    // The refused reports left the flag at 0, so this first valid login still earns the full
    // reward.
    EXPECT_EQ(Coins(), before + 500);
}

TEST_F(FacebookEngineTest, AVeryLongNameIsCutAtAWholeCharacter) {
    struct Case {
        std::string unit;  // one character
        int count;
        // Counted in characters, not bytes: 64 of the four-byte emoji are 256 bytes, and 64 of the
        // three-byte ideograph are 192.
        int kept;
    };
    const std::vector<Case> cases = {
        {"a", 64, 64},
        {"a", 65, 64},
        {"字", 70, 64},
        {"\xF0\x9F\x98\x80", 200, 64},  // an emoji, four bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit + " x " + std::to_string(c.count));
        // The warning gives the size of the whole name before the cut, in bytes: 70 ideographs of
        // three bytes make 210. A name of exactly 64 characters is kept whole and expects no
        // warning.
        if (c.count > c.kept) ExpectWarning("user name of " + std::to_string(c.unit.size() * c.count) + " bytes");
        faceBookLoginCall("42", Repeat(c.unit, c.count));
        EXPECT_EQ(Social()->getFbInfo().name, Repeat(c.unit, c.kept));
    }
}

TEST_F(FacebookEngineTest, AnEmptyReportIsIgnored) {
    HostTextMap empty;
    // Dispatched by hand because faceBookLoginCall puts a pair in its map even for empty strings,
    // so it cannot produce a map without any.
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent("facebookInfo", &empty);
    EXPECT_TRUE(profilePanel->shows.empty());
    EXPECT_EQ(Player()->GetNumProp(PROP_FB_LOGIN_REWARDED), 0);
}

}  // namespace
