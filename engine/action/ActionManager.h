#pragma once
// Runs the actions of every node: the Director owns one and calls update(dt)
// first in every frame; Node::runAction / stopAllActions forward here.
//
// Ownership: while an action runs, the manager retains it and its target node
// (so neither is freed while it has running actions). Both are released when
// the action ends or is removed. Node::cleanup() removes a node's actions,
// which is how a node with running actions is eventually freed.
//
// Order: targets are updated in the order they first received an action, and a
// target's actions in the order they were added. Paused targets are skipped
// (Node::onExit pauses, Node::onEnter resumes; an action added to a node that
// is not running is added paused).
//
// Re-entrancy: any call may be made from inside update() (from a CallFunc, a
// RemoveSelf, a node's cleanup): removing actions or targets, including the
// running action and its own target, pausing, adding new actions. Removals take
// effect at once (a removed action is not stepped again); actions added during
// update() are started at once but first stepped in the next frame. The running
// action and its target stay alive until their step returns.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();  // removes (releases) every action and target
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` and keeps it until it is done. `paused`
    // applies only when the target has no actions yet (otherwise the target
    // keeps its paused state; Node::runAction passes !isRunning()). Adding an
    // action that is already running is refused with an error message.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    // The first running action of `target` with `tag`, or nullptr.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // All targets with running actions (for tests and debugging).
    size_t getNumberOfTargets() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every target that is not paused, then removes the
    // actions that are done (calling their stop()).
    void update(float dt);

private:
    struct Element;

    Element* find(const Node* target) const;
    Element& elementFor(Node* target, bool paused);
    void releaseActionAt(Element& element, size_t index);
    void removeElement(Element& element);
    void purge();

    std::unordered_map<const Node*, std::unique_ptr<Element>> elements_;
    std::vector<Element*> order_;
    uint64_t updateSerial_ = 0;  // counts update() calls
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
