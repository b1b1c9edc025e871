#pragma once
// One HTTP request for the HttpClient: what to fetch and whom to tell.
//
// Fill it in, then HttpClient::send() it; the client retains it until its
// callback has run (or been dropped), so an autoreleased request may be sent and
// forgotten. The callback runs on the main thread on a later frame with the
// client and the response (whose getHttpRequest() is this request). Do not change
// a request after sending it. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();  // autoreleased

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // The body of a POST.
    void setRequestData(const std::string& data) { data_ = data; }
    const std::string& getRequestData() const { return data_; }
    // Extra header lines, "Name: value" each.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // Not owned, never dereferenced by the client.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getCallback() const { return callback_; }

private:
    HttpRequest() = default;

    std::string url_;
    Type type_ = Type::GET;
    std::string data_;
    std::vector<std::string> headers_;
    std::string tag_;
    void* userData_ = nullptr;
    Callback callback_;
};

}  // namespace engine
