#pragma once
// The engine's HTTP client: sends requests with libcurl on one worker thread and
// hands each response to its request's callback on the main thread. In the
// browser build the transfers are the browser's own (emscripten_fetch), one
// after another, with the same rules, limits and ordering; the browser decides
// redirects and connection time-outs there.
//
// Safety: only http:// and https:// URLs are fetched, redirects included (at most
// 5, never to another scheme); a URL with any other scheme fails without a
// transfer. Transfers time out (connect 10 s, whole transfer 30 s by default)
// and a body larger than the size limit (4 MiB by default) fails the request.
//
// Ordering: requests run one after another; callbacks run from the Scheduler,
// never inside send() and never on the worker, on a later frame, in the order
// the requests were sent. No game code runs on another thread.
//
// Ownership: the client retains each request until its callback has run.
// getInstance() creates the process-wide client; destroyInstance() (also run at
// exit) aborts the transfer in flight, joins the worker and drops every callback
// not yet run. Callbacks may send more requests; they must not call
// destroyInstance(). Main thread only.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/res/AsyncWorker.h"

namespace engine {

class Scheduler;

class HttpClient {
public:
    // Returned as a pointer because destroyInstance() may end it.
    static HttpClient* getInstance();
    static void destroyInstance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request (retained); a null request is ignored with a message.
    void send(HttpRequest* request);

    // Seconds; values below 1 are taken as 1. They apply to requests sent afterwards.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds < 1 ? 1 : seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds) { transferTimeout_ = seconds < 1 ? 1 : seconds; }
    int getTimeoutForRead() const { return transferTimeout_; }
    void setMaxResponseSize(size_t bytes) { maxResponseSize_ = bytes; }
    size_t getMaxResponseSize() const { return maxResponseSize_; }

    // Where callbacks run (not owned); nullptr: the Director's.
    void setScheduler(Scheduler* scheduler) { worker_.setScheduler(scheduler); }
    // Drops every callback not yet run and aborts the transfer in flight.
    void cancelAll();
    size_t getPendingCount() const { return worker_.pendingCount(); }
    // Blocks until every request sent so far has finished its transfer
    // (callbacks still wait for frames). For tests.
    void waitForIdle() { worker_.waitForWork(); }

    // True for URLs this client will fetch (http or https, any letter case).
    static bool isAllowedUrl(const std::string& url);

private:
    HttpClient();

    int connectTimeout_ = 10;
    int transferTimeout_ = 30;
    size_t maxResponseSize_ = 4 * 1024 * 1024;
    AsyncWorker worker_;
#ifdef __EMSCRIPTEN__
    struct Fetch;
    void startNextFetch();
    std::deque<std::shared_ptr<Fetch>> fetches_;  // the first one is in flight when started
    bool fetching_ = false;
#endif
};

}  // namespace engine
