/*
 * Copies each sent request into a plain Transfer, runs it, and hands the result through the
 * AsyncWorker to the request's callback. In the libcurl build the worker's job runs perform(),
 * whose onData and onProgress hooks enforce the size limit and watch for cancellation. In the
 * browser build a queue feeds emscripten_fetch one transfer at a time, and the completion handler
 * fills the Transfer and starts the next. Both builds share the URL check and the delivery closure
 * made in send().
 */
#include "engine/net/HttpClient.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#else
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cctype>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Shared by getInstance(), which fills the slot when it is empty, and destroyInstance(), which
// empties it; a later getInstance() therefore makes a new client.
std::unique_ptr<HttpClient>& instanceSlot() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

// Everything a transfer needs, copied on the main thread, and its result,
// filled on the worker: the worker touches nothing else.
struct Transfer {
    std::string url;
    bool post = false;
    std::string body;
    std::vector<std::string> headers;
    long connectTimeout = 10;
    long transferTimeout = 30;
    size_t maxSize = 0;
    // Borrowed from the worker and set only while perform() runs; null otherwise, which onProgress
    // checks for.
    const std::atomic<bool>* cancelled = nullptr;

    // Stays false unless a transfer succeeds, so a refused URL needs only an error text.
    bool ok = false;
    long code = 0;
    std::string data;
    std::string error;
    bool tooLarge = false;
};

#ifndef __EMSCRIPTEN__
size_t onData(char* ptr, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so data never exceeds maxSize. With a limit of 10 and 8 bytes
    // held, a chunk of 2 is kept and a chunk of 3 aborts.
    if (t->data.size() + n > t->maxSize) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->data.append(ptr, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero result makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which perform()
    // reports as "cancelled".
    return t->cancelled && t->cancelled->load() ? 1 : 0;
}

void perform(Transfer& t) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        t.error = "cannot start a transfer";
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const std::string& h : t.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // send() checks just the first URL; this holds redirect targets to the same schemes.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, t.connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, t.transferTimeout);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM-based timeouts in a thread
    // Refuses early when the server announces too large a size; onData counts the bytes that
    // really arrive.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxSize));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // libcurl calls the progress callback only with this switched off, and cancellation depends on
    // that callback.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "wordlink");
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (t.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes; otherwise a
        // body containing a zero byte would be cut short there.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, t.body.c_str());
    }

    const CURLcode result = curl_easy_perform(curl);
    // Read after failures too; the code stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.code);
    if (result != CURLE_OK) {
        // Tested first because an abort from onData surfaces as a general write error, which would
        // hide the real reason.
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            t.error = "response larger than " + std::to_string(t.maxSize) + " bytes";
        } else if (result == CURLE_ABORTED_BY_CALLBACK) {
            t.error = "cancelled";
        } else {
            t.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
        }
        // Drops the partial body, so a failed transfer does not deliver truncated data.
        t.data.clear();
    } else if (t.code < 200 || t.code > 299) {
        // The received body is kept here: a 404 gives "HTTP 404" together with the server's error
        // page.
        t.error = "HTTP " + std::to_string(t.code);
    } else {
        t.ok = true;
    }
    // The list had to outlive curl_easy_perform, since libcurl does not copy it.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}
#endif

std::string schemeOf(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return "";
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        Director::getInstance();  // outlives the client (its worker unschedules itself)
        slot.reset(new HttpClient());
    }
    return slot.get();
}

void HttpClient::destroyInstance() { instanceSlot().reset(); }

#ifndef __EMSCRIPTEN__
HttpClient::HttpClient() : worker_("HttpClient") {
    // Once per process, before any thread uses curl; never cleaned up, so a
    // client made again after destroyInstance() still works.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::~HttpClient() { worker_.shutdown(); }

void HttpClient::cancelAll() { worker_.cancelAll(); }
#else
// A browser transfer waiting or in flight: its request's copy, and what runs
// on the main thread once the browser answers.
struct HttpClient::Fetch {
    std::shared_ptr<Transfer> transfer;
    std::function<void()> deliver;
    emscripten_fetch_t* handle = nullptr;
};

HttpClient::HttpClient() : worker_("HttpClient") {}

HttpClient::~HttpClient() {
    // Must come first: open fetches hold a plain pointer to this client in userData.
    cancelAll();
    worker_.shutdown();
}

void HttpClient::cancelAll() {
    std::deque<std::shared_ptr<Fetch>> dropped;
    // Emptying the queue before closing handles means nothing started here is still listed; the
    // delivery closures go away with the local queue.
    dropped.swap(fetches_);
    fetching_ = false;
    for (auto& f : dropped) {
        if (!f->handle) continue;
        f->handle->userData = nullptr;  // its callbacks now find no client to tell
        emscripten_fetch_close(f->handle);
        f->handle = nullptr;
    }
    worker_.cancelAll();
}

void HttpClient::startNextFetch() {
    // Does nothing while a transfer is in flight, so both send() and the completion handler can
    // call it freely.
    if (fetching_ || fetches_.empty()) return;
    fetching_ = true;
    // Keeps the Fetch, and the Transfer that t refers to, alive even if it leaves the queue during
    // this call.
    const std::shared_ptr<Fetch> f = fetches_.front();
    const Transfer& t = *f->transfer;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s", t.post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(t.transferTimeout) * 1000u;
    // Header lines "Name: value" as the browser wants them: name, value, ..., null.
    std::vector<std::string> parts;
    // "Accept:  text/html" becomes "Accept" and "text/html"; a line without a colon is skipped,
    // and a blank value becomes an empty string.
    for (const std::string& h : t.headers) {
        const size_t colon = h.find(':');
        if (colon == std::string::npos) continue;
        parts.push_back(h.substr(0, colon));
        const size_t v = h.find_first_not_of(' ', colon + 1);
        parts.push_back(v == std::string::npos ? std::string() : h.substr(v));
    }
    // Pointers are taken only once parts is complete, because growing it could move the strings.
    std::vector<const char*> headers;
    for (const std::string& p : parts) headers.push_back(p.c_str());
    headers.push_back(nullptr);
    attr.requestHeaders = headers.size() > 1 ? headers.data() : nullptr;
    if (t.post) {
        // Passed by pointer; the Transfer owns the bytes and lives as long as its queued Fetch.
        attr.requestData = t.body.data();
        attr.requestDataSize = t.body.size();
    }
    attr.userData = this;
    auto finished = [](emscripten_fetch_t* handle) {
        auto* client = static_cast<HttpClient*>(handle->userData);
        // A null handle at the front is accepted, as the callback may run before
        // emscripten_fetch() has returned the handle to store.
        if (!client || client->fetches_.empty() || (client->fetches_.front()->handle && client->fetches_.front()->handle != handle)) {
            emscripten_fetch_close(handle);
            return;
        }
        const std::shared_ptr<Fetch> done = client->fetches_.front();
        client->fetches_.pop_front();
        client->fetching_ = false;
        Transfer& r = *done->transfer;
        r.code = handle->status;
        // The whole body is already in memory here, so the limit decides whether it is copied, not
        // whether it is downloaded.
        if (handle->numBytes > r.maxSize) {
            r.error = "response larger than " + std::to_string(r.maxSize) + " bytes";
        } else if (r.code == 0) {
            r.error = "no answer from '" + r.url + "'";
        } else if (r.code < 200 || r.code > 299) {
            r.error = "HTTP " + std::to_string(r.code);
        } else {
            r.data.assign(handle->data, static_cast<size_t>(handle->numBytes));
            r.ok = true;
        }
        done->handle = nullptr;
        emscripten_fetch_close(handle);
        // No job, only the delivery: the callback still runs from the scheduler, not inside the
        // browser's handler.
        client->worker_.submit(nullptr, std::move(done->deliver));
        client->startNextFetch();
    };
    attr.onsuccess = finished;
    attr.onerror = finished;
    f->handle = emscripten_fetch(&attr, t.url.c_str());
}
#endif

bool HttpClient::isAllowedUrl(const std::string& url) {
    const std::string scheme = schemeOf(url);
    return scheme == "http" || scheme == "https";
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        logMessage(LogLevel::Warning, "HttpClient: send() without a request");
        return;
    }
    RefPtr<HttpRequest> held(request);
    auto transfer = std::make_shared<Transfer>();
    transfer->url = request->getUrl();
    transfer->post = request->getRequestType() == HttpRequest::Type::POST;
    transfer->body = request->getRequestData();
    transfer->headers = request->getHeaders();
    transfer->connectTimeout = connectTimeout_;
    transfer->transferTimeout = transferTimeout_;
    transfer->maxSize = maxResponseSize_;

    // Holds the request and the Transfer until delivery. It moves the data and error out, so it
    // can deliver them only once.
    auto deliver = [this, held, transfer] {
        RefPtr<HttpResponse> response(HttpResponse::create(held.get()));
        response->setSucceed(transfer->ok);
        response->setResponseCode(transfer->code);
        response->setResponseData(std::move(transfer->data));
        response->setErrorBuffer(std::move(transfer->error));
        if (held->getCallback()) held->getCallback()(this, response.get());
    };

    if (!isAllowedUrl(transfer->url)) {
        const std::string scheme = schemeOf(transfer->url);
        transfer->error = scheme.empty() ? "not an http or https URL: '" + transfer->url + "'"
                                         : "URL scheme '" + scheme + "' is not allowed";
        worker_.submit(nullptr, std::move(deliver));
        return;
    }
#ifdef __EMSCRIPTEN__
    auto fetch = std::make_shared<Fetch>();
    fetch->transfer = transfer;
    fetch->deliver = std::move(deliver);
    fetches_.push_back(std::move(fetch));
    startNextFetch();
#else
    worker_.submit(
        [transfer](const std::atomic<bool>& cancelled) {
            transfer->cancelled = &cancelled;
            perform(*transfer);
            transfer->cancelled = nullptr;
        },
        std::move(deliver));
#endif
}

}  // namespace engine
