#pragma once
// Delivers input and custom events to registered listeners.
//
// Listeners are registered either with a scene-graph priority (attached to a
// node: ordered by the node's place in drawing order, front-most first, and
// active only while the node is running) or with a fixed priority (an int:
// lower first; negative ones run before all scene-graph listeners, positive
// ones after; 0 is reserved for scene-graph listeners and rejected).
//
// The dispatcher retains every registered listener and releases it when it is
// removed. It does not own nodes: a node removes its listeners on cleanup.
//
// Re-entrancy: listener callbacks may add and remove listeners (including the
// one being called and those of a node being removed), and may dispatch other
// events. Additions take effect from the next event; removals take effect at
// once (a removed listener is never called again).
#include <string>

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- node lifecycle hooks (called by Node) -----------------------------
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
};

}  // namespace engine
