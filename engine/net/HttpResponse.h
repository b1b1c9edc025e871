#pragma once
// The outcome of one HttpRequest, handed to its callback.
//
// isSucceed() is true only when the transfer completed and the server answered
// with a 2xx status; a 404 page is a failure (with its code and body kept). On
// failure getErrorBuffer() says why: the transport error, "HTTP <code>", a
// refused URL scheme or a body over the client's size limit. The response holds
// its request (retained). Made by the HttpClient on the main thread.
#include <string>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class HttpResponse : public Ref {
public:
    static HttpResponse* create(HttpRequest* request);  // autoreleased

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeed_; }
    // The HTTP status, or 0 when no answer arrived.
    long getResponseCode() const { return code_; }
    const std::string& getResponseData() const { return data_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { code_ = code; }
    void setResponseData(std::string data) { data_ = std::move(data); }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }

private:
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    RefPtr<HttpRequest> request_;
    bool succeed_ = false;
    long code_ = 0;
    std::string data_;
    std::string error_;
};

}  // namespace engine
