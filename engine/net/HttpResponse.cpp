/*
 * Makes autoreleased responses, each holding its request through a RefPtr member.
 */
#include "engine/net/HttpResponse.h"

namespace engine {

HttpResponse* HttpResponse::create(HttpRequest* request) {
    auto* response = new HttpResponse(request);
    response->autorelease();
    return response;
}

}  // namespace engine
