/*
 * Moves a node along a straight path with parabolic lifts added to y. JumpBy carries its start
 * point along with outside moves, while JumpTo keeps the start it captured and sets positions from
 * that alone. Both take their intermediate points from offsetAt.
 */
#include "engine/action/JumpBy.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    action->initJump(duration, delta, height, jumps);
    action->autorelease();
    return action;
}

void JumpBy::initJump(float duration, const Vec2& delta, float height, int jumps) {
    initWithDuration(duration);
    delta_ = delta;
    height_ = height;
    // A negative count becomes 0, which makes the lift 0 throughout and leaves a plain straight
    // move.
    jumps_ = std::max(jumps, 0);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) startPosition_ = previousPosition_ = target->getPosition();
}

Vec2 JumpBy::offsetAt(float t) const {
    // Progress within the current jump; each jump is a parabola 0 -> height -> 0.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
    // With 2 jumps of height 40, t = 0.125 gives frac 0.25 and lift 30, and t = 0.25 gives frac
    // 0.5 and the full 40. From t = 1 on the lift is dropped, so an overshoot does not begin
    // another jump.
    const float lift = t >= 1.f ? 0.f : height_ * 4.f * frac * (1.f - frac);
    return Vec2(delta_.x * t, delta_.y * t + lift);
}

void JumpBy::update(float t) {
    if (!target_) return;
    const Vec2 current = target_->getPosition();
    startPosition_ += current - previousPosition_;
    const Vec2 next = t == 1.f ? startPosition_ + delta_ : startPosition_ + offsetAt(t);
    target_->setPosition(next);
    previousPosition_ = next;
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->initJump(duration, Vec2(), height, jumps);
    action->end_ = position;
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The delta depends on where the node stands, so it is worked out anew at each start.
    if (target) delta_ = end_ - target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    target_->setPosition(t == 1.f ? end_ : startPosition_ + offsetAt(t));
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

}  // namespace engine
