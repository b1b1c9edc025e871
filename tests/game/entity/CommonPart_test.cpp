// CCommonPart: the first-login stamps, the weekly window and the daily reset at
// each start, the timer and subscriptions it holds while active, and the
// network-time answer.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/app/Scheduler.h"
#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "game/core/ITimerAxis.h"
#include "game/entity/CommonPart.h"
#include "tests/support/PlayerFixture.h"

using playertest::kDay;
using playertest::PlayerFixture;

namespace {

CCommonPart* commonOf(ISL_Object* player) { return static_cast<CCommonPart*>(player->GetPart(PART_COMMON)); }

// A loopback HTTP server that answers one request with a fixed body.
class OneAnswerServer {
public:
    // Binds to port 0, as addr is zeroed, so the system picks a free port, and getsockname reads
    // back which one. The thread starts last, once the socket it accepts on is ready.
    explicit OneAnswerServer(std::string body) : body_(std::move(body)) {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 1) != 0)
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serveOne(); });
    }
    ~OneAnswerServer() {
        ::shutdown(listenFd_, SHUT_RDWR);  // ends a wait for a request that never came
        // The shutdown makes a waiting accept return; without it this join could block forever.
        // The descriptor is closed after the join, so the thread does not use a closed or reused
        // number.
        thread_.join();
        ::close(listenFd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time"; }

private:
    void serveOne() {
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) return;
        std::string request;
        char buf[512];
        // Reads until the blank line that ends the request headers, or until the peer closes. The
        // content of the request is not examined.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body_;
        (void)!::write(fd, reply.data(), reply.size());
        ::close(fd);
    }

    std::string body_;
    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// The HTTP client delivering to a scheduler the test steps by hand; the client
// ends with the test, so no transfer outlives it.
struct NetworkTimeTest : PlayerFixture {
    engine::Scheduler scheduler;
    engine::HttpClient* http = nullptr;
    // Both spellings of the variable are set so that a proxy configured on the machine does not
    // take the loopback requests. The client is then given this scheduler, so callbacks run when a
    // test steps it.
    void SetUp() override {
        PlayerFixture::SetUp();
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
        http = engine::HttpClient::getInstance();
        http->setScheduler(&scheduler);
    }
    void TearDown() override {
        // The client goes first, since it was given this fixture's scheduler and may hold requests
        // that keep parts alive. The pool is drained before the player fixture comes down, so
        // objects waiting there are released while it still stands.
        engine::HttpClient::destroyInstance();
        engine::AutoreleasePool::drainCurrent();
        PlayerFixture::TearDown();
    }
    // The tests call this before Start(). The stream is closed when the statement ends, so the
    // file is complete by then.
    void Configure(const std::string& url) {
        std::ofstream(root / "config.ini", std::ios::binary) << "[SYSTEM]\r\nSERVER_IP_TIME=" << url << "\r\n";
    }
    // Lets the transfer finish, then runs frames until its callback has run.
    void Deliver() {
        // Waiting ends the transfer but does not run the callback; that happens in update. Five
        // frames are an upper bound, so a lost callback fails the check below instead of looping
        // on.
        http->waitForIdle();
        for (int i = 0; i < 5 && http->getPendingCount() > 0; ++i) scheduler.update(1.f / 60);
        EXPECT_EQ(http->getPendingCount(), 0u);
    }
};

}  // namespace

TEST_F(PlayerFixture, AFirstStartStampsTheDayTheTimeAndLevelOneAndOpensTheWindows) {
    const int64_t now = NowSeconds();
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_DAY), kDay);
    EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_TIME), now);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 1);
    EXPECT_EQ(player->GetNumProp(PROP_DAILY_RESET_DAY), kDay);
    // The window is seven days with today as the first, so it ends on day + 6.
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
    // The last day of the window belongs to it: 6 days later the week stays, and 7 days later a
    // new one ends at 7 + 6 = 13. The new window starts on the day of the restart, not at a
    // multiple of seven: after 30 days it ends at 36, not at 34.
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
        // The save is wiped so that each case begins with a first start on kDay rather than with
        // the previous case's progress.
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
    // Starts one minute before midnight; the 120 seconds below end one minute into the next day.
    SetDay(kDay, 86400 - 60);
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    Achieve(player)->RecordAchieve(ACHIEVE_FIND_WORD, 1, 1, 1);
    Events()->FireExecute(EVENT_ENTER_BACKGROUND, SOURCE_TYPE_SYSTEM, 0);
    clock.advanceSeconds(120);
    registry->UpDate(0.016f);
    Events()->FireExecute(EVENT_ENTER_FOREGROUND, SOURCE_TYPE_SYSTEM, 0);
    EXPECT_EQ(Achieve(player)->GetAchieveCount(ACHIEVE_FIND_WORD), 1);
    EXPECT_EQ(player->GetNumProp(PROP_DAILY_RESET_DAY), kDay);
}

TEST_F(PlayerFixture, WhileActiveThePartTicksEveryTenSecondsAndReleaseUndoesTimerAndSubscriptions) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    engine::RefPtr<CCommonPart> part(commonOf(player));  // outlives the player for the checks below
    // The check below compares a difference, so ticks counted during the start do not matter.
    const int ticks = part->GetBannerTicks();
    ITimerAxis* timers = GetClientGlobal()->GetTimerAxis();
    for (int step = 0; step < 35; ++step) {  // 35 s in frames of a second: due at 10, 20 and 30 s
        clock.advanceSeconds(1);
        timers->CheckTimer();
    }
    EXPECT_EQ(part->GetBannerTicks(), ticks + 3);

    GetClientGlobal()->GetEntitySystem()->ReleaseMainPlayer();
    EXPECT_EQ(part->GetEntity(), nullptr);
    // KillTimer gives 0 when it has no such timer to stop, so this shows that the release ended
    // it.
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
        // The part is unsubscribed again, so that the check leaves no subscription behind for an
        // object about to go away.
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
        // The callback is called directly, with no client and no network.
        part->onHttpRequestCompleted(nullptr, response);
        return part->GetNetTime();
    };
    // The value is a number of whole days: 1728000000 / 86400 = 20000.
    EXPECT_EQ(answer("t=1728000000"), 20000);
    // The cases share one part and depend on their order. A refused answer keeps the last good
    // day, 20001, set by the first case. Ten zeros are a valid answer and replace it, so they come
    // after the refusals. The largest, 9999999999, does not fit in 32 bits and gives 115740 with
    // the fraction dropped. The NUL case passes its length, 12, since a plain string would end at
    // the NUL, and splits the literal so that \0 does not absorb the digit 6.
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
    // The reference keeps the part alive after its player is gone, as a pending request would.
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

TEST_F(NetworkTimeTest, TheConfiguredAddressAnswersTheNetworkTime) {
    // Goes the whole way: config file, request over loopback, callback on the stepped scheduler,
    // then 1728086400 / 86400 = 20001.
    OneAnswerServer server("t=1728086400");
    Configure(server.url());
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(commonOf(player)->RequestHttp());
    Deliver();
    EXPECT_EQ(commonOf(player)->GetNetTime(), 20001);
}

// The pending request keeps the part alive: the answer reaches a released part,
// which ignores it, instead of freed memory.
TEST_F(NetworkTimeTest, AnAnswerToAPlayerReleasedMeanwhileIsDropped) {
    OneAnswerServer server("t=1728086400");
    Configure(server.url());
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(commonOf(player)->RequestHttp());
    Quit();
    // Passing means that the callback ran to its end and that no request is left pending.
    Deliver();
}

TEST_F(NetworkTimeTest, TheNetworkTimeRequestGoesOutOnlyToAConfiguredAddress) {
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
    for (const auto& c : cases) {
        Quit();
        playertest::fs::remove(root / "config.ini");
        if (c.ini) std::ofstream(root / "config.ini", std::ios::binary) << c.ini;
        ISL_Player* player = Start();
        ASSERT_NE(player, nullptr);
        // Requests the start itself may have sent are dropped, so the pending count below is the
        // result of the one call alone.
        http->cancelAll();
        // RequestHttp reports whether a request was queued, and the pending count must agree. No
        // answer is waited for at port 9; the request is cancelled at the end of the case.
        EXPECT_EQ(commonOf(player)->RequestHttp(), c.sent) << c.what;
        EXPECT_EQ(http->getPendingCount(), c.sent ? 1u : 0u) << c.what;
        http->cancelAll();
    }
}
