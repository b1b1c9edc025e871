#include "engine/action/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

Vec2 BezierBy::pointAt(const BezierConfig& c, float t) {
    const float u = 1.f - t;
    const float b1 = 3.f * t * u * u;
    const float b2 = 3.f * t * t * u;
    const float b3 = t * t * t;
    return c.controlPoint1 * b1 + c.controlPoint2 * b2 + c.endPosition * b3;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithDuration(duration);
    action->config_ = config;
    action->autorelease();
    return action;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) startPosition_ = previousPosition_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    const Vec2 current = target_->getPosition();
    startPosition_ += current - previousPosition_;
    const Vec2 next = startPosition_ + (t == 1.f ? config_.endPosition : pointAt(config_, t));
    target_->setPosition(next);
    previousPosition_ = next;
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

BezierBy* BezierBy::reverse() const {
    // From the end point back to the start, through the control points in
    // the opposite order.
    BezierConfig back;
    back.controlPoint1 = config_.controlPoint2 - config_.endPosition;
    back.controlPoint2 = config_.controlPoint1 - config_.endPosition;
    back.endPosition = -config_.endPosition;
    return create(duration_, back);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration);
    action->absolute_ = config;
    action->autorelease();
    return action;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    if (!target) return;
    config_.controlPoint1 = absolute_.controlPoint1 - startPosition_;
    config_.controlPoint2 = absolute_.controlPoint2 - startPosition_;
    config_.endPosition = absolute_.endPosition - startPosition_;
}

void BezierTo::update(float t) {
    if (!target_) return;
    target_->setPosition(t == 1.f ? absolute_.endPosition : startPosition_ + pointAt(config_, t));
}

BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }

}  // namespace engine
