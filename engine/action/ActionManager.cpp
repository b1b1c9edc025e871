#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// One target and its actions. Slots of actions removed during update() are set
// to nullptr and compacted afterwards, so indices stay valid under the walk.
struct ActionManager::Element {
    Node* target = nullptr;        // retained
    std::vector<Action*> actions;  // each retained; nullptr = removed
    bool paused = false;
    bool removed = false;          // waiting for purge() (removed during update)
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : it->second.get();
}

ActionManager::Element& ActionManager::elementFor(Node* target, bool paused) {
    if (Element* element = find(target)) {
        element->removed = false;
        return *element;
    }
    auto element = std::make_unique<Element>();
    element->target = target;
    element->paused = paused;
    target->retain();
    Element* raw = element.get();
    elements_.emplace(target, std::move(element));
    order_.push_back(raw);
    return *raw;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logMessage(LogLevel::Error, "ActionManager: addAction needs an action and a target");
        return;
    }
    for (const Node* owner : {static_cast<const Node*>(target),
                              static_cast<const Node*>(action->getOriginalTarget())}) {
        const Element* element = owner ? find(owner) : nullptr;
        if (element && std::find(element->actions.begin(), element->actions.end(), action) !=
                           element->actions.end()) {
            logMessage(LogLevel::Error, "ActionManager: the action is already running");
            return;
        }
    }
    Element& element = elementFor(target, paused);
    action->retain();
    element.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::releaseActionAt(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (!action) return;
    if (updating_) {
        element.actions[index] = nullptr;
        dirty_ = true;
    } else {
        element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Stopped and released only once it is out of the list: stop() and the
    // destructor may call back into the manager.
    action->stop();
    action->release();
}

void ActionManager::removeElement(Element& element) {
    // Take the actions out first, then stop and release them: their release may
    // free objects whose destructors call back into the manager.
    std::vector<Action*> actions;
    actions.swap(element.actions);
    if (updating_) {
        // Keep the element (and its target) until the walk is over.
        element.actions.assign(actions.size(), nullptr);
        element.removed = true;
        dirty_ = true;
        for (Action* action : actions) {
            if (!action) continue;
            action->stop();
            action->release();
        }
        return;
    }
    Node* target = element.target;
    order_.erase(std::find(order_.begin(), order_.end(), &element));
    elements_.erase(target);  // frees `element`
    for (Action* action : actions) {
        if (!action) continue;
        action->stop();
        action->release();
    }
    target->release();
}

void ActionManager::removeAllActions() {
    // Targets one by one: each removal may re-enter (a node freed by it).
    while (true) {
        Element* next = nullptr;
        for (Element* element : order_) {
            if (!element->removed) {
                next = element;
                break;
            }
        }
        if (!next) break;
        removeElement(*next);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    if (Element* element = find(target)) {
        if (!element->removed) removeElement(*element);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (const Node* owner : {static_cast<const Node*>(action->getOriginalTarget()),
                              static_cast<const Node*>(action->getTarget())}) {
        Element* element = owner ? find(owner) : nullptr;
        if (!element) continue;
        auto it = std::find(element->actions.begin(), element->actions.end(), action);
        if (it == element->actions.end()) continue;
        releaseActionAt(*element, static_cast<size_t>(it - element->actions.begin()));
        if (!updating_ && element->actions.empty()) removeElement(*element);
        return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = target ? find(target) : nullptr;
    if (!element || tag == Action::kInvalidTag) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            releaseActionAt(*element, i);
            if (!updating_ && element->actions.empty()) removeElement(*element);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = target ? find(target) : nullptr;
    if (!element || tag == Action::kInvalidTag) return;
    for (size_t i = 0; i < element->actions.size();) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            releaseActionAt(*element, i);
            if (updating_) ++i;  // the slot is kept (nullptr) during update
        } else {
            ++i;
        }
    }
    if (!updating_ && element->actions.empty()) removeElement(*element);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = target ? find(target) : nullptr;
    if (!element || tag == Action::kInvalidTag) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = target ? find(target) : nullptr;
    if (!element) return 0;
    return static_cast<size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a; }));
}

size_t ActionManager::getNumberOfTargets() const {
    return static_cast<size_t>(std::count_if(order_.begin(), order_.end(), [](const Element* e) {
        return !e->removed &&
               std::any_of(e->actions.begin(), e->actions.end(), [](Action* a) { return a; });
    }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = target ? find(target) : nullptr) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = target ? find(target) : nullptr) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = target ? find(target) : nullptr;
    return element && element->paused;
}

void ActionManager::update(float dt) {
    if (updating_) {
        logMessage(LogLevel::Error, "ActionManager: update() called from inside update()");
        return;
    }
    updating_ = true;
    // Targets and actions added during the walk sit past these counts and wait
    // for the next frame.
    const size_t targetCount = order_.size();
    for (size_t i = 0; i < targetCount; ++i) {
        Element* element = order_[i];
        if (element->paused || element->removed) continue;
        // Held for the whole walk of this target: a call-back may remove the
        // node from its parent (and its actions) while its action is stepping.
        RefPtr<Node> keepTarget(element->target);
        const size_t actionCount = element->actions.size();
        for (size_t j = 0; j < actionCount; ++j) {
            if (element->paused || element->removed) break;
            Action* action = element->actions[j];
            if (!action) continue;
            RefPtr<Action> keepAction(action);
            action->step(dt);
            // The step may have removed it; otherwise a finished action goes.
            if (j < element->actions.size() && element->actions[j] == action && action->isDone()) {
                releaseActionAt(*element, j);
            }
        }
    }
    updating_ = false;
    purge();
}

void ActionManager::purge() {
    if (!dirty_) return;
    dirty_ = false;
    // Compact first, release targets after: a target's release may free the
    // node, whose destructor may call back into the manager.
    std::vector<Node*> released;
    for (size_t i = 0; i < order_.size();) {
        Element* element = order_[i];
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            released.push_back(element->target);
            order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(i));
            elements_.erase(element->target);
        } else {
            element->removed = false;
            ++i;
        }
    }
    for (Node* target : released) target->release();
}

}  // namespace engine
