/*
 * Creates touches and tracks their current and previous locations.
 */
#include "engine/event/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

Touch::Touch(int id, const Vec2& location)
    : id_(id), start_(location), previous_(location), location_(location) {}

void Touch::moveTo(const Vec2& location) {
    // Saved before the overwrite: moving from (1,1) to (4,5) gives delta (3,4).
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
