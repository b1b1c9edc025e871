/*
 * Runs the HTTP client against a small server on the loopback address and checks what its
 * callbacks report. A test fills the server's table of paths, sends requests whose callbacks copy
 * the response into a Result, waits for the transfers and then steps the scheduler, since answers
 * are handed over only during a frame. The server works on its own thread and shares its table and
 * the list of received requests under one mutex. The client is a single instance which the fixture
 * connects to its scheduler before each test and destroys after it, when the log must hold no
 * problems.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Scheduler.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// A one-connection-at-a-time HTTP/1.0 server on 127.0.0.1, on a port the system
// picks, answering from a table of paths. "/slow" never answers (until stopped).
class TinyServer {
public:
    // extraHeaders goes into the answer as it stands, so each header in it must bring its own line
    // end, as in "Location: /time\r\n".
    struct Reply {
        int code;
        std::string body;
        std::string extraHeaders;
    };

    TinyServer() {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 8) != 0)
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
        // Binding to port 0 lets the system choose, so the real number has to be read back before
        // url() can use it.
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (::pipe(wakePipe_) != 0) ADD_FAILURE() << "pipe";
        // The thread starts last because run() polls both the listening socket and the pipe from
        // its first step.
        thread_ = std::thread([this] { run(); });
    }
    // The byte in the pipe is never read, so the pipe stays readable and each later wait gives up
    // too, wherever the thread is at the time. The descriptors are closed only after the join,
    // since the thread polls them until it ends.
    ~TinyServer() {
        const char c = 'x';
        (void)!::write(wakePipe_[1], &c, 1);
        thread_.join();
        ::close(listenFd_);
        ::close(wakePipe_[0]);
        ::close(wakePipe_[1]);
    }

    // May be called while the server runs. A second call for the same path replaces the first
    // reply.
    void route(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = std::move(reply);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // The request texts received so far.
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    // Counts every request since the server started, not just new ones. There is no time limit, so
    // the caller must know that n requests will come.
    void waitForRequests(size_t n) {
        std::unique_lock<std::mutex> lock(mutex_);
        arrived_.wait(lock, [&] { return requests_.size() >= n; });
    }

private:
    // Waits for `fd` or the stop signal; false when stopping.
    bool waitReadable(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) return false;
            // The stop signal is looked at first, so it wins when both are ready. Any event on fd
            // counts as readable, a hang-up included; the read that follows then finds the end of
            // the stream.
            if (fds[1].revents) return false;
            if (fds[0].revents) return true;
        }
    }

    void run() {
        while (waitReadable(listenFd_)) {
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) continue;
            serve(fd);
            ::close(fd);
        }
    }

    // Reads up to the blank line that ends the headers, notes the request, then answers from the
    // table. A request body is not waited for: its bytes are in the noted text only if they came
    // with the last read. Returning early is enough to drop a connection, because run() closes it.
    void serve(int fd) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            if (!waitReadable(fd)) return;
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) return;
            request.append(buf, static_cast<size_t>(n));
        }
        // The path lies between the first two spaces. In "GET /time HTTP/1.1" they are at 3 and 9,
        // so five characters from 4 on give "/time".
        const size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
        const std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
        Reply reply{404, "not here", ""};
        {
            // The reply is copied under the lock, so the slow work of sending happens without
            // holding it.
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
            auto it = routes_.find(path);
            if (it != routes_.end()) reply = it->second;
        }
        // Comes before the "/slow" branch, so a test can wait for a request that will get no
        // answer.
        arrived_.notify_all();
        if (path == "/slow") {
            waitReadable(fd);  // until the client hangs up (or the server stops)
            return;
        }
        std::string out = "HTTP/1.0 " + std::to_string(reply.code) + " X\r\nContent-Length: " +
                          std::to_string(reply.body.size()) + "\r\n" + reply.extraHeaders + "\r\n" + reply.body;
        size_t sent = 0;
        while (sent < out.size()) {
            // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up early into an error return; without it SIGPIPE would end the test
            // program.
            const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::map<std::string, Reply> routes_;
    std::vector<std::string> requests_;
};

// A port on 127.0.0.1 that nothing listens on.
int closedPort() {
    // The socket is bound to get a free port number but never listens, and it is closed before the
    // number is returned, so a connection there is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// The code starts at -1 so that a reported 0, as after a refused connection, can be told from a
// callback that never ran.
struct Result {
    bool called = false;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
    void* userData = nullptr;
};

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Loopback requests must not go through a proxy set for the machine.
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
    }
    void SetUp() override {
        client = HttpClient::getInstance();
        client->setScheduler(&scheduler);
    }
    // The client goes first, while the scheduler it was given still exists. The log is checked
    // last to catch messages from the shutdown too; a test that provokes one must clear the log
    // itself. front() is evaluated only when the check fails, so never on an empty list.
    void TearDown() override {
        HttpClient::destroyInstance();
        AutoreleasePool::drainCurrent();
        EXPECT_TRUE(log.problems().empty()) << log.problems().front();
    }

    // Only prepares the request, so a test can still change it before sending. The callback writes
    // through a reference to r, which must therefore live until the callback has run or the client
    // is destroyed.
    HttpRequest* get(const std::string& url, Result& r, const std::string& tag = "") {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        request->setResponseCallback([&r](HttpClient*, HttpResponse* response) {
            r.called = true;
            r.succeed = response->isSucceed();
            r.code = response->getResponseCode();
            r.body = response->getResponseData();
            r.error = response->getErrorBuffer();
            r.tag = response->getHttpRequest()->getTag();
            r.userData = response->getHttpRequest()->getUserData();
            r.thread = std::this_thread::get_id();
        });
        return request;
    }
    // Waits for the transfers, then steps frames until `r` was called (bounded).
    void finish(const Result& r) {
        client->waitForIdle();
        // Five frames at most: a callback that never comes leaves r.called false for the test to
        // report instead of hanging it.
        for (int i = 0; i < 5 && !r.called; ++i) scheduler.update(1.f / 60);
    }

    LogCapture log;
    Scheduler scheduler;
    HttpClient* client = nullptr;
};

TEST_F(HttpClientTest, GetDeliversBodyAndCodeOnTheMainThreadAfterAnUpdate) {
    TinyServer server;
    server.route("/time", {200, "{\"1700000000\"}", ""});
    Result r;
    HttpRequest* request = get(server.url("/time"), r, "time");
    int marker = 0;
    request->setUserData(&marker);
    client->send(request);
    AutoreleasePool::drainCurrent();  // the client keeps the request
    EXPECT_FALSE(r.called);
    client->waitForIdle();
    EXPECT_FALSE(r.called);  // the answer is in, but no frame has run
    finish(r);
    ASSERT_TRUE(r.called);
    EXPECT_TRUE(r.succeed) << r.error;
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.body, "{\"1700000000\"}");
    EXPECT_EQ(r.tag, "time");
    EXPECT_EQ(r.userData, &marker);
    EXPECT_EQ(r.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, NotFoundIsAFailureWithItsCodeAndBody) {
    TinyServer server;
    Result r;
    client->send(get(server.url("/nothing"), r));
    finish(r);
    ASSERT_TRUE(r.called);
    EXPECT_FALSE(r.succeed);
    EXPECT_EQ(r.code, 404);
    EXPECT_EQ(r.body, "not here");
    EXPECT_NE(r.error.find("404"), std::string::npos);
}

TEST_F(HttpClientTest, ConnectionRefusedIsAFailure) {
    Result r;
    client->send(get("http://127.0.0.1:" + std::to_string(closedPort()) + "/x", r));
    finish(r);
    ASSERT_TRUE(r.called);
    EXPECT_FALSE(r.succeed);
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, OtherSchemesAreRefusedWithoutATransfer) {
    // Covers upper-case schemes, a bare path and an empty string besides the plain foreign
    // schemes.
    const char* urls[] = {"file:///etc/hostname", "FILE:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x/",
                          "/etc/hostname", ""};
    for (const char* url : urls) {
        Result r;
        client->send(get(url, r));
        EXPECT_FALSE(r.called) << url;  // still never inside send()
        finish(r);
        ASSERT_TRUE(r.called) << url;
        EXPECT_FALSE(r.succeed) << url;
        EXPECT_TRUE(r.body.empty()) << url;
        EXPECT_FALSE(r.error.empty()) << url;
    }
    EXPECT_TRUE(HttpClient::isAllowedUrl("HTTPS://example.org/"));
    EXPECT_FALSE(HttpClient::isAllowedUrl("https:/example.org/"));
}

TEST_F(HttpClientTest, RedirectsFollowWithinHttpButNeverToAFile) {
    TinyServer server;
    server.route("/time", {200, "tick", ""});
    // "/time" without a host leads back to this server, so this one send makes two requests there.
    server.route("/moved", {302, "", "Location: /time\r\n"});
    server.route("/to-file", {302, "", "Location: file:///etc/hostname\r\n"});
    Result moved, toFile;
    client->send(get(server.url("/moved"), moved));
    client->send(get(server.url("/to-file"), toFile));
    // Waiting for the later request is enough, since callbacks run in send order.
    finish(toFile);
    ASSERT_TRUE(moved.called);
    EXPECT_TRUE(moved.succeed) << moved.error;
    EXPECT_EQ(moved.body, "tick");
    ASSERT_TRUE(toFile.called);
    EXPECT_FALSE(toFile.succeed);
    EXPECT_TRUE(toFile.body.empty());
}

TEST_F(HttpClientTest, BodyOverTheLimitFails) {
    TinyServer server;
    server.route("/big", {200, std::string(5000, 'a'), ""});
    server.route("/small", {200, std::string(1000, 'b'), ""});
    // The limit lies between the two bodies: 5000 bytes exceed 1024 and 1000 do not. Sending the
    // small one second shows that a failed transfer doesn't spoil the next.
    client->setMaxResponseSize(1024);
    Result big, small;
    client->send(get(server.url("/big"), big));
    client->send(get(server.url("/small"), small));
    finish(small);
    ASSERT_TRUE(big.called);
    EXPECT_FALSE(big.succeed);
    EXPECT_TRUE(big.body.empty());
    EXPECT_NE(big.error.find("larger than 1024"), std::string::npos) << big.error;
    ASSERT_TRUE(small.called);
    EXPECT_TRUE(small.succeed) << small.error;
    EXPECT_EQ(small.body.size(), 1000u);
}

TEST_F(HttpClientTest, SendsHeadersAndPostBodies) {
    TinyServer server;
    server.route("/post", {200, "ok", ""});
    Result r;
    HttpRequest* request = get(server.url("/post"), r);
    request->setRequestType(HttpRequest::Type::POST);
    request->setRequestData("level=7");
    request->setHeaders({"X-Wordlink: yes"});
    client->send(request);
    finish(r);
    ASSERT_TRUE(r.succeed) << r.error;
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // rfind from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(requests[0].rfind("POST /post ", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("X-Wordlink: yes"), std::string::npos);
}

TEST_F(HttpClientTest, CallbacksRunInSendOrderAndMaySendMore) {
    TinyServer server;
    server.route("/a", {200, "a", ""});
    server.route("/b", {200, "b", ""});
    std::vector<std::string> order;
    auto record = [&](HttpClient* c, HttpResponse* response) {
        order.push_back(response->getResponseData());
        // Only the first answer sends another request. It lines up behind the two already sent and
        // so arrives fourth.
        if (order.size() == 1) {
            HttpRequest* again = HttpRequest::create();
            again->setUrl(server.url("/a"));
            again->setResponseCallback([&](HttpClient*, HttpResponse* r) { order.push_back("again:" + r->getResponseData()); });
            c->send(again);
        }
    };
    for (const char* path : {"/a", "/b", "/nope"}) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server.url(path));
        request->setResponseCallback(record);
        client->send(request);
    }
    // finish() would not do here: the extra request is sent during a frame, so it needs another
    // wait and another frame.
    for (int i = 0; i < 10 && order.size() < 4; ++i) {
        client->waitForIdle();
        scheduler.update(1.f / 60);
    }
    // "/nope" has no route, so its entry is the body of the 404 answer.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "not here", "again:a"}));
}

TEST_F(HttpClientTest, TransferTimeoutFails) {
    TinyServer server;
    client->setTimeoutForRead(1);
    EXPECT_EQ(client->getTimeoutForRead(), 1);
    Result r;
    client->send(get(server.url("/slow"), r));
    finish(r);
    ASSERT_TRUE(r.called);
    EXPECT_FALSE(r.succeed);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, DestroyAbortsTheTransferInFlightAndDropsCallbacks) {
    TinyServer server;
    Result slow, queued;
    client->send(get(server.url("/slow"), slow));
    client->send(get(server.url("/time"), queued));
    // Without this wait the client could be destroyed before the slow transfer had begun, and
    // nothing would be in flight to abort.
    server.waitForRequests(1);          // the slow transfer is under way
    HttpClient::destroyInstance();      // must not wait for the 30 s timeout
    for (int i = 0; i < 3; ++i) scheduler.update(1.f / 60);
    EXPECT_FALSE(slow.called);
    EXPECT_FALSE(queued.called);
    EXPECT_EQ(server.requests().size(), 1u);  // the queued one never went out
    // The old pointer died with the instance, and the new client knows no scheduler until it is
    // given one.
    client = HttpClient::getInstance();     // a fresh client works
    client->setScheduler(&scheduler);
    server.route("/time", {200, "again", ""});
    Result after;
    client->send(get(server.url("/time"), after));
    finish(after);
    EXPECT_TRUE(after.succeed) << after.error;
}

TEST_F(HttpClientTest, NullRequestIsIgnoredWithAMessage) {
    client->send(nullptr);
    EXPECT_TRUE(log.contains("without a request"));
    EXPECT_EQ(client->getPendingCount(), 0u);
    // The message was expected; left in the log, it would fail the check in TearDown.
    log.clear();
}

}  // namespace
}  // namespace engine
