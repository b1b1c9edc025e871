#pragma once
// Delivers touches, keys and named custom events to registered listeners.
// The Director owns one (Director::getInstance().getEventDispatcher()).
//
// Order. Every listener has either a scene-graph priority (attached to a node)
// or a fixed priority (a non-zero int). For one event the order is:
//   1. fixed priorities < 0, lowest first;
//   2. scene-graph listeners, front-most node first: the reverse of drawing
//      order, where a node draws its children with z < 0, then itself, then
//      its other children (siblings by z-order, then order of arrival);
//   3. fixed priorities > 0, lowest first.
// Ties (same priority, or several listeners on one node) go in registration
// order. Priority 0 is reserved for scene-graph listeners: registering a
// fixed priority of 0 is refused with an error message.
//
// Who is called. A listener is skipped while disabled (setEnabled(false)) or
// paused. A scene-graph listener is paused while its node is not running: it
// starts paused when its node is not running, Node::onExit pauses it,
// Node::onEnter resumes it and Node::cleanup removes it. Touch-began goes only
// to listeners whose node and all its ancestors are visible; the later phases
// of a claimed touch still reach the claimer (so it can finish its gesture)
// unless it was paused, disabled or removed. Custom and keyboard listeners of
// hidden nodes are still called.
//
// Touches. dispatchTouchBegan/Moved/Ended/Cancelled take a touch id and a
// location in design coordinates; the dispatcher keeps one Touch per active id.
// A began for an id that is still active first cancels the old touch. A moved,
// ended or cancelled for an unknown id is ignored.
//
// Ownership. The dispatcher retains every registered listener and releases it
// when it is removed; it keeps plain pointers to nodes, so a node must remove
// its listeners (cleanup or destructor) before it is freed. Nodes do that with
// the Director's dispatcher, so scene-graph listeners belong there. During a dispatch
// the listeners being called and the current node are retained, so a callback
// may remove its own listener or its node without freeing what is running.
//
// Re-entrancy: callbacks may add and remove listeners (their own included),
// remove nodes with cleanup, and dispatch other events (nested dispatch).
// Additions take effect from the next event (a nested dispatch is a next
// event); removals take effect at once: a removed listener is never called
// again, even later in the same dispatch.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class GLView;
class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();  // removes (releases) every listener
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- Registration -------------------------------------------------------
    // Each refuses, with an error message, a null or unusable listener (its
    // required callback unset) and one already registered.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener with fixed priority 1; the returned listener is owned
    // by the dispatcher (pass it to removeEventListener to remove it).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    // --- Removal (takes effect at once, also inside a dispatch) --------------
    // Does nothing for a listener not registered here.
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    // --- Node lifecycle hooks (called by Node) --------------------------------
    // The listeners attached to `target` (and, if recursive, to its
    // descendants).
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // While disabled, every dispatch does nothing (touches are not tracked).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // --- Dispatch ---------------------------------------------------------------
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Touch entry points for the view, the headless runner and tests.
    // Locations are in design coordinates.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    // The same as one call per phase: BEGAN starts the touch, the others
    // continue it.
    void dispatchTouch(EventTouch::EventCode phase, int id, const Vec2& location);
    // For input in frame pixels (a mouse or a touch screen: origin top-left,
    // y down): converts through the view, then as dispatchTouch.
    void dispatchTouchInFrame(EventTouch::EventCode phase, int id, const Vec2& framePixels,
                              const GLView& view);
    // Cancels every active touch (e.g. when the app goes to the background).
    void cancelAllTouches();
    // Number of touches between began and ended/cancelled.
    size_t getActiveTouchCount() const { return touches_.size(); }

    void dispatchKeyPressed(EventKeyboard::KeyCode code);
    void dispatchKeyReleased(EventKeyboard::KeyCode code);

private:
    struct TouchRecord {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> claimers;  // in the order they claimed
    };

    bool registerListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    void forTarget(Node* target, bool recursive, const std::function<void(EventListener*)>& fn);

    // Listeners for `key` that may be called now, in dispatch order.
    std::vector<RefPtr<EventListener>> orderedListeners(const std::string& key,
                                                        bool needsVisibleNode) const;
    bool isCallable(const EventListener* listener, bool needsVisibleNode) const;

    void dispatchTouchEvent(EventTouch* event);
    void beginTouch(Touch* touch, EventTouch* event);
    void continueTouch(Touch* touch, EventTouch* event);
    void continueTouchById(int id, const Vec2& location, EventTouch::EventCode code);
    void dispatchKeyboardEvent(Event* event);
    void dispatchCustom(EventCustom* event);

    // Listeners by key (kind + name), each list in registration order; retained.
    std::unordered_map<std::string, std::vector<EventListener*>> listeners_;
    std::unordered_map<Node*, std::vector<EventListener*>> nodeListeners_;
    std::map<int, TouchRecord> touches_;
    uint64_t nextRegistration_ = 1;
    bool enabled_ = true;
};

}  // namespace engine
