// The platform system: the registry makes it with its three engines, there is
// one, and releasing it removes every host listener, so a late host answer
// reaches nothing.
#include <gtest/gtest.h>

#include "tests/support/PlatformFixture.h"

namespace {

using platformtest::PlatformFixture;

class PlatformSystemTest : public PlatformFixture {};

class CountingHandler : public IPayEngineHandler {
public:
    int results = 0;
    void OnReceiveResult(int, ePayResult, int, void*) override { ++results; }
};

TEST_F(PlatformSystemTest, TheRegistryHoldsTheOneSystemWithItsEngines) {
    IPlatformSystem* system = Platform();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(CreatePlatformSystem(), system);
    EXPECT_NE(system->GetPayEngine(), nullptr);
    EXPECT_NE(system->GetOssEngine(), nullptr);
    EXPECT_NE(system->GetFacceBookEngine(), nullptr);
}

TEST_F(PlatformSystemTest, AfterReleaseHostAnswersReachNothing) {
    CountingHandler handler;
    Pay()->SendPay(&handler, 3, 0, nullptr, "");
    const int before = Coins();
    DestroyClientGlobal();
    // Every answer kind, none of which may reach a released engine.
    payCallback(1, 1);
    adCallback(1, 1);
    rewardCallback(GOODS_COIN, 25);
    faceBookLoginCall("1", "Ada");
    shopPriceCall("1", "a");
    EXPECT_EQ(handler.results, 0);
    EXPECT_TRUE(rewardPopup->shows.empty());
    EXPECT_TRUE(profilePanel->shows.empty());

    // A new registry makes a new system that starts afresh.
    ASSERT_NE(CreateClientGlobalForTools(), nullptr);
    ASSERT_TRUE(GetClientGlobal()->GetEntitySystem()->CreateMainPlayer());
    EXPECT_EQ(CreatePlatformSystem(), Platform());
    EXPECT_EQ(Pay()->GetPayNode(1), nullptr);
    EXPECT_EQ(Oss()->GetGoodPrise("a"), "");
    EXPECT_EQ(Coins(), before);
}

}  // namespace
