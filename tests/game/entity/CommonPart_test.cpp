// CCommonPart: the first-login stamps, the weekly window and the daily reset at
// each start, the timer and subscriptions it holds while active, and the
// network-time answer.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Scheduler.h"
#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "game/core/ITimerAxis.h"
#include "game/entity/CommonPart.h"
#include "game/entity/PlayerFixture.h"

using playertest::kDay;
using playertest::PlayerFixture;

namespace {

CCommonPart* commonOf(ISL_Object* player) { return static_cast<CCommonPart*>(player->GetPart(PART_COMMON)); }

}  // namespace

TEST_F(PlayerFixture, AFirstStartStampsTheDayTheTimeAndLevelOneAndOpensTheWindows) {
    const int64_t now = NowSeconds();
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_DAY), kDay);
    EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_TIME), now);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 1);
    EXPECT_EQ(player->GetNumProp(PROP_DAILY_RESET_DAY), kDay);
    EXPECT_EQ(player->GetNumProp(PROP_WEEK_END_DAY), kDay + 6);
    EXPECT_EQ(player->GetNumProp(PROP_WEEK_COUNTER), 0);
    EXPECT_EQ(Achieve(player)->GetAchieveCount(ACHIEVE_FIND_WORD), 0);
    for (int box = 1; box <= 5; ++box) EXPECT_EQ(Achieve(player)->GetHuoyueState(box), HUOYUE_NOT_GOT);
    EXPECT_EQ(commonOf(player)->GetRevivePowerTime(), 0);
    EXPECT_EQ(commonOf(player)->GetCurScene(), COMSENE_NONE);
}

// Progress is made on day D and saved; the application starts again on a later
// day: the weekly window moves only once it has ended, the daily tasks reset on
// any new day.
TEST_F(PlayerFixture, ARestartOnALaterDayResetsTheDailyTasksAndMovesAnEndedWeek) {
    const struct {
        int daysLater;
        int weekEnd;
        int weekCounter;
        bool dailyReset;
    } cases[] = {
        {0, kDay + 6, 5, false},
        {3, kDay + 6, 5, true},
        {6, kDay + 6, 5, true},
        {7, kDay + 13, 0, true},
        {30, kDay + 36, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("restart " + std::to_string(c.daysLater) + " days later");
        Quit();
        playertest::fs::remove_all(SavePath(""));
        playertest::fs::create_directories(SavePath(""));
        SetDay(kDay);
        ISL_Player* player = Start();
        ASSERT_NE(player, nullptr);
        player->SetNumProp(PROP_WEEK_COUNTER, 5, true);
        Achieve(player)->RecordAchieve(ACHIEVE_FIND_WORD, 2, 1, 1);
        Achieve(player)->setHuoyueState(2, HUOYUE_GOT);
        player->Save();
        Quit();

        SetDay(kDay + c.daysLater, 60);
        player = Start();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_DAY), kDay);
        EXPECT_EQ(player->GetNumProp(PROP_WEEK_END_DAY), c.weekEnd);
        EXPECT_EQ(player->GetNumProp(PROP_WEEK_COUNTER), c.weekCounter);
        EXPECT_EQ(player->GetNumProp(PROP_DAILY_RESET_DAY), kDay + (c.dailyReset ? c.daysLater : 0));
        EXPECT_EQ(Achieve(player)->GetAchieveCount(ACHIEVE_FIND_WORD), c.dailyReset ? 0 : 2);
        EXPECT_EQ(Achieve(player)->GetHuoyueState(2), c.dailyReset ? HUOYUE_NOT_GOT : HUOYUE_GOT);
    }
}

TEST_F(PlayerFixture, MidnightInTheBackgroundResetsNothingUntilTheNextStart) {
    SetDay(kDay, 86400 - 60);
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    Achieve(player)->RecordAchieve(ACHIEVE_FIND_WORD, 1, 1, 1);
    Events()->FireExecute(EVENT_ENTER_BACKGROUND, SOURCE_TYPE_SYSTEM, 0);
    clock.advanceSeconds(120);
    GetClientGlobal()->UpDate(0.016f);
    Events()->FireExecute(EVENT_ENTER_FOREGROUND, SOURCE_TYPE_SYSTEM, 0);
    EXPECT_EQ(Achieve(player)->GetAchieveCount(ACHIEVE_FIND_WORD), 1);
    EXPECT_EQ(player->GetNumProp(PROP_DAILY_RESET_DAY), kDay);
}

TEST_F(PlayerFixture, WhileActiveThePartTicksEveryTenSecondsAndReleaseUndoesTimerAndSubscriptions) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    engine::RefPtr<CCommonPart> part(commonOf(player));  // outlives the player for the checks below
    const int ticks = part->GetBannerTicks();
    ITimerAxis* timers = GetClientGlobal()->GetTimerAxis();
    for (int step = 0; step < 35; ++step) {  // 35 s in frames of a second: due at 10, 20 and 30 s
        clock.advanceSeconds(1);
        timers->CheckTimer();
    }
    EXPECT_EQ(part->GetBannerTicks(), ticks + 3);

    GetClientGlobal()->GetEntitySystem()->ReleaseMainPlayer();
    EXPECT_EQ(part->GetEntity(), nullptr);
    EXPECT_EQ(timers->KillTimer(CCommonPart::TIMER_BANNER, part.get()), 0) << "the timer was already stopped";
    // Subscribing again succeeds only because Release removed each subscription.
    const struct {
        unsigned short id;
        unsigned char type;
    } keys[] = {{EVENT_PACK_CHANGED, SOURCE_TYPE_GAME},
                {EVENT_PLAYER_LOGIN, SOURCE_TYPE_SYSTEM},
                {EVENT_ENTER_BACKGROUND, SOURCE_TYPE_SYSTEM},
                {EVENT_ENTER_FOREGROUND, SOURCE_TYPE_SYSTEM}};
    for (const auto& k : keys) {
        EXPECT_TRUE(Events()->Subscibe(part.get(), k.id, k.type, 0)) << k.id;
        Events()->UnSubscibe(part.get(), k.id, k.type, 0);
    }
}

TEST_F(PlayerFixture, TheNetworkTimeComesOnlyFromTenDigitsAtPositionTwoOfASuccessfulAnswer) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    CCommonPart* part = commonOf(player);
    EXPECT_EQ(part->GetNetTime(), 0);
    engine::HttpRequest* request = engine::HttpRequest::create();
    auto answer = [&](const std::string& body, bool succeed = true) {
        engine::HttpResponse* response = engine::HttpResponse::create(request);
        response->setSucceed(succeed);
        response->setResponseData(body);
        part->onHttpRequestCompleted(nullptr, response);
        return part->GetNetTime();
    };
    EXPECT_EQ(answer("t=1728000000"), 20000);
    const struct {
        const char* what;
        std::string body;
        bool succeed;
        int expected;
    } cases[] = {
        {"longer body", "t=1728086400 rest", true, 20001},
        {"eleven characters", "t=172808640", true, 20001},
        {"empty", "", true, 20001},
        {"a letter among the digits", "t=17280x6400", true, 20001},
        {"a sign", "t=-728086400", true, 20001},
        {"a NUL inside", std::string("t=17280\0" "6400", 12), true, 20001},
        {"failed request", "t=1800000000", false, 20001},
        {"zero", "t=0000000000", true, 0},
        {"largest", "t=9999999999", true, 115740},
    };
    for (const auto& c : cases) EXPECT_EQ(answer(c.body, c.succeed), c.expected) << c.what;
    engine::AutoreleasePool::drainCurrent();
}

TEST_F(PlayerFixture, AnAnswerArrivingAfterReleaseIsIgnored) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    engine::RefPtr<CCommonPart> part(commonOf(player));
    GetClientGlobal()->GetEntitySystem()->ReleaseMainPlayer();
    engine::HttpResponse* response = engine::HttpResponse::create(engine::HttpRequest::create());
    response->setSucceed(true);
    response->setResponseData("t=1728000000");
    part->onHttpRequestCompleted(nullptr, response);
    EXPECT_EQ(part->GetNetTime(), 0);
    EXPECT_FALSE(part->RequestHttp());
    engine::AutoreleasePool::drainCurrent();
}

TEST_F(PlayerFixture, TheNetworkTimeRequestGoesOutOnlyToAConfiguredAddress) {
    const struct {
        const char* what;
        const char* ini;  // null: no config.ini
        bool sent;
    } cases[] = {
        {"no config.ini", nullptr, false},
        {"no key", "[SYSTEM]\r\nTIPS_COST=60\r\n", false},
        {"empty address", "[SYSTEM]\r\nSERVER_IP_TIME=\r\n", false},
        {"key in another section", "[FIGHT]\r\nSERVER_IP_TIME=http://127.0.0.1:9/t\r\n", false},
        {"address", "[SYSTEM]\r\nSERVER_IP_TIME=http://127.0.0.1:9/t\r\n", true},
    };
    // The client's callbacks go to a scheduler of the test's own, and the client
    // ends with the test (no transfer outlives it).
    engine::Scheduler scheduler;
    engine::HttpClient* http = engine::HttpClient::getInstance();
    http->setScheduler(&scheduler);
    for (const auto& c : cases) {
        Quit();
        playertest::fs::remove(root / "config.ini");
        if (c.ini) std::ofstream(root / "config.ini", std::ios::binary) << c.ini;
        ISL_Player* player = Start();
        ASSERT_NE(player, nullptr);
        http->cancelAll();
        EXPECT_EQ(commonOf(player)->RequestHttp(), c.sent) << c.what;
        EXPECT_EQ(http->getPendingCount(), c.sent ? 1u : 0u) << c.what;
        http->cancelAll();
    }
    engine::HttpClient::destroyInstance();
    engine::AutoreleasePool::drainCurrent();
}
