/*
 * Runs the clock in the wrapper alone: the inherited step() turns time into linear progress, and
 * update() hands the eased value to the inner action.
 */
#include "engine/action/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) {
        logMessage(LogLevel::Error, "ActionEase: no inner action to ease");
        return false;
    }
    inner_ = inner;
    // Copied once; changing the inner duration later does not alter this one.
    initWithDuration(inner->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

}  // namespace engine
