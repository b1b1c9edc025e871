#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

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
    const std::atomic<bool>* cancelled = nullptr;

    bool ok = false;
    long code = 0;
    std::string data;
    std::string error;
    bool tooLarge = false;
};

size_t onData(char* ptr, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->data.size() + n > t->maxSize) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->data.append(ptr, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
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
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, t.connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, t.transferTimeout);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM-based timeouts in a thread
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxSize));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "wordlink");
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (t.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, t.body.c_str());
    }

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.code);
    if (result != CURLE_OK) {
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            t.error = "response larger than " + std::to_string(t.maxSize) + " bytes";
        } else if (result == CURLE_ABORTED_BY_CALLBACK) {
            t.error = "cancelled";
        } else {
            t.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
        }
        t.data.clear();
    } else if (t.code < 200 || t.code > 299) {
        t.error = "HTTP " + std::to_string(t.code);
    } else {
        t.ok = true;
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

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

HttpClient::HttpClient() : worker_("HttpClient") {
    // Once per process, before any thread uses curl; never cleaned up, so a
    // client made again after destroyInstance() still works.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::~HttpClient() { worker_.shutdown(); }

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
    worker_.submit(
        [transfer](const std::atomic<bool>& cancelled) {
            transfer->cancelled = &cancelled;
            perform(*transfer);
            transfer->cancelled = nullptr;
        },
        std::move(deliver));
}

}  // namespace engine
