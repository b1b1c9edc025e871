/*
 * Sets or flips the target's visible flag in one call, doing nothing without a target. Show and
 * Hide create each other as their reverse.
 */
#include "engine/action/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::execute() {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    auto* action = new ToggleVisibility();
    action->autorelease();
    return action;
}

void ToggleVisibility::execute() {
    // The flag is read when the action runs, so the result depends on the node's state then.
    if (target_) target_->setVisible(!target_->isVisible());
}

}  // namespace engine
