#include "engine/action/RotateBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->delta_ = deltaAngle;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = previous_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    // Turns made by others since the last update (another RotateBy in a Spawn)
    // add to this one's, as MoveBy does with moves.
    start_ += target_->getRotation() - previous_;
    const float next = start_ + delta_ * t;
    target_->setRotation(next);
    previous_ = next;
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->end_ = angle;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getRotation();
    // The shorter way round: the difference brought into [-180, 180].
    delta_ = std::fmod(end_ - start_, 360.f);
    if (delta_ > 180.f) delta_ -= 360.f;
    if (delta_ < -180.f) delta_ += 360.f;
}

void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(t == 1.f ? end_ : start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

}  // namespace engine
