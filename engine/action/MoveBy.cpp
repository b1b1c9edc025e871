/*
 * Moves a node in a straight line, by a delta or to a point. MoveBy compares the node's position
 * with the one it last set and keeps any difference; MoveTo blends between two fixed points and
 * overwrites moves made by others.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDelta(duration, delta);
    action->autorelease();
    return action;
}

void MoveBy::initWithDelta(float duration, const Vec2& delta) {
    initWithDuration(duration);
    delta_ = delta;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since the last update (another action, the game)
    // shifts this action's path along with it.
    const Vec2 current = target_->getPosition();
    // Example: with delta 100 from 0, the node is at 50 at t = 0.5. If something else then pushes
    // it to 60, the start becomes 10 and t = 0.6 gives 70.
    startPosition_ += current - previousPosition_;
    const Vec2 next = startPosition_ + delta_ * t;
    target_->setPosition(next);
    previousPosition_ = next;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // At t = 1 the end is used directly, since start + (end - start) can miss it by a float
    // rounding.
    target_->setPosition(t == 1.f ? end_ : start_ + (end_ - start_) * t);
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

}  // namespace engine
