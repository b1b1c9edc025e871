/*
 * Sets the target's position in a single execute call, and does nothing when there is no target.
 */
#include "engine/action/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position_ = position;
    action->autorelease();
    return action;
}

void Place::execute() {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
