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
    // Actions added during an update() wait for the next one: the update with
    // this serial steps only the first `steppable` actions.
    uint64_t addedDuring = 0;
    size_t steppable = 0;
    size_t orderIndex = 0;  // its place in order_
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : it->second.get();
}

ActionManager::Element& ActionManager::elementFor(Node* target, bool paused) {
    if (Element* element = find(target)) {
        if (element->removed) {
            // Removed earlier in this update: it starts afresh.
            element->removed = false;
            element->paused = paused;
        }
        return *element;
    }
    auto element = std::make_unique<Element>();
    element->target = target;
    element->paused = paused;
    target->retain();
    Element* raw = element.get();
    raw->orderIndex = order_.size();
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
    if (updating_ && element.addedDuring != updateSerial_) {
        element.addedDuring = updateSerial_;
        element.steppable = element.actions.size();
    }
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
    auto stopAndRelease = [&actions] {
        for (Action* action : actions) {
            if (!action) continue;
            action->stop();
            action->release();
        }
    };
    if (updating_) {
        // Keep the element (and its target) until the walk is over.
        element.actions.assign(actions.size(), nullptr);
        element.removed = true;
        dirty_ = true;
        stopAndRelease();
        return;
    }
    // Out of the order at once, in O(1): the slot is compacted away later.
    Node* target = element.target;
    order_[element.orderIndex] = nullptr;
    dirty_ = true;
    elements_.erase(target);  // frees `element`
    stopAndRelease();
    target->release();
}

void ActionManager::removeAllActions() {
    // By index: each removal may re-enter (a node freed by it) and add targets,
    // which are removed too.
    for (size_t i = 0; i < order_.size(); ++i) {
        Element* element = order_[i];
        if (element && !element->removed) removeElement(*element);
    }
    if (!updating_) purge();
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
        return e && !e->removed &&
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
    ++updateSerial_;
    // Targets added during the walk sit past this count, actions added to a
    // target past its `steppable` count: both wait for the next frame.
    const size_t targetCount = order_.size();
    for (size_t i = 0; i < targetCount; ++i) {
        Element* element = order_[i];
        if (!element || element->paused || element->removed) continue;
        // Held for the whole walk of this target: a call-back may remove the
        // node from its parent (and its actions) while its action is stepping.
        RefPtr<Node> keepTarget(element->target);
        for (size_t j = 0; j < element->actions.size(); ++j) {
            if (element->addedDuring == updateSerial_ && j >= element->steppable) break;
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
    // One pass: drop removed slots and targets left without actions, keep the
    // order of the others. Targets are released after the pass: a release may
    // free the node, whose destructor may call back into the manager.
    std::vector<Node*> released;
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        Element* element = order_[i];
        if (!element) continue;
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            Node* target = element->target;
            released.push_back(target);
            elements_.erase(target);  // frees `element`
            continue;
        }
        element->removed = false;
        element->orderIndex = kept;
        order_[kept++] = element;
    }
    order_.resize(kept);
    for (Node* target : released) target->release();
}

}  // namespace engine
