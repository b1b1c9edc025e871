/*
 * Registers listeners and delivers touch, keyboard and custom events to them. Each listener is
 * retained once and indexed by event key, and also by node if it has one. A dispatch takes an
 * ordered, reference-holding snapshot and checks each listener again just before calling it, so
 * callbacks may add, remove or pause listeners freely. Touches carry state between events: the
 * begin phase records which listeners claimed the touch, and later phases go only to those
 * claimers until the touch ends or is cancelled.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Registry keys: one list for touch listeners, one for keyboard listeners and
// one per custom event name. The prefixes keep custom names from colliding
// with the fixed ones.
const std::string kTouchKey = "#touch";
const std::string kKeyboardKey = "#keyboard";
std::string customKey(const std::string& eventName) { return "=" + eventName; }

// Registration, removal and dispatch must agree on this key, since unregister() finds the list
// again by recomputing it.
std::string keyOf(const EventListener* listener) {
    switch (listener->getType()) {
        case EventListener::Type::TouchOneByOne: return kTouchKey;
        case EventListener::Type::Keyboard: return kKeyboardKey;
        case EventListener::Type::Custom: return customKey(listener->getListenerID());
    }
    return {};
}

// A node's place in drawing order as a path from its root: one entry per
// level (z-order, 1, order of arrival), then a final (0, 0, 0) for the node
// itself. Comparing paths lexicographically gives drawing order: at the level
// where two nodes part, siblings compare by z then arrival; where one node is
// an ancestor of the other, the ancestor's own entry (0, 0, 0) sorts after
// children with z < 0 and before children with z >= 0, which is exactly where
// a node draws itself among its children.
using DrawStep = std::tuple<int, int, uint64_t>;
using DrawPath = std::vector<DrawStep>;

// Example: a root with z 0 has path (0,1,a), (0,0,0). Its child with z -1 has (0,1,a), (-1,1,b),
// (0,0,0), which sorts before the root's path; with z 0 the child's second step is (0,1,b), which
// sorts after it.
DrawPath drawPathOf(const Node* node) {
    DrawPath path;
    for (const Node* n = node; n; n = n->getParent())
        path.emplace_back(n->getLocalZOrder(), 1, n->getOrderOfArrival());
    // The walk goes from node to root, but a lexicographic comparison must start at the root.
    std::reverse(path.begin(), path.end());
    path.emplace_back(0, 0, 0);
    return path;
}

// One hidden ancestor hides the whole branch, so the node's own flag is not enough.
bool isShownWithAncestors(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Takes over the reference a `new` gave.
template <class T>
RefPtr<T> adopt(T* object) {
    // The count goes from 1 to 2 here and back to 1 on the next line, leaving the holder as sole
    // owner. Releasing before the holder retains would delete the object.
    RefPtr<T> held(object);
    object->release();
    return held;
}

// Calls a copy of `fn`, so a callback that reassigns its own std::function
// member does not destroy the code that is running.
template <class Fn, class... Args>
auto callCopy(const Fn& fn, Args&&... args) {
    Fn copy = fn;
    return copy(std::forward<Args>(args)...);
}

// Sets the event's current target for one callback and holds the node, so a
// callback that removes its own node with cleanup does not free it mid-call.
class TargetScope {
public:
    // The previous target is saved before the slot is overwritten, so nested dispatches of the
    // same event restore it correctly. A null node, as fixed-priority listeners have, is accepted.
    TargetScope(Node*& slot, Node* node) : slot_(slot), saved_(slot), node_(node) { slot_ = node; }
    // Runs before the node_ member lets go of its reference, so the event stops pointing at the
    // node before that node can be freed.
    ~TargetScope() { slot_ = saved_; }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    Node*& slot_;
    Node* saved_;
    RefPtr<Node> node_;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

// Unregistering clears each listener's back pointer, so a listener kept alive elsewhere does not
// point at a dead dispatcher and can be registered again.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    touches_.clear();
}

// --- Registration -------------------------------------------------------------

bool EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) {
        logMessage(LogLevel::Error, "EventDispatcher: cannot register a null listener");
        return false;
    }
    // A listener has a single set of registration fields (node, priority, order), so it can belong
    // to one dispatcher at a time and be registered there once.
    if (listener->dispatcher_) {
        logf(LogLevel::Error, "EventDispatcher: listener '%s' is already registered",
             listener->getListenerID().c_str());
        return false;
    }
    if (!listener->checkAvailable()) {
        logf(LogLevel::Error, "EventDispatcher: listener '%s' lacks its required callback",
             listener->getListenerID().c_str());
        return false;
    }
    // The registry's one reference, given back by unregister(). Both indexes below store raw
    // pointers that rely on it.
    listener->retain();
    listener->dispatcher_ = this;
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    // An increasing number that gives removal and pausing a stable order, independent of how the
    // maps iterate.
    listener->registrationOrder_ = nextRegistration_++;
    // A listener on a node that is not running starts paused and stays so until
    // resumeEventListenersForTarget() reaches it. Fixed-priority listeners have no node and start
    // active.
    listener->paused_ = node && !node->isRunning();
    listeners_[keyOf(listener)].push_back(listener);
    if (node) nodeListeners_[node].push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        logMessage(LogLevel::Error, "EventDispatcher: scene-graph listener without a node");
        return;
    }
    registerListener(listener, node, 0);
}

// Negative priorities run before the scene-graph listeners and positive ones after them; see
// orderedListeners().
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        logMessage(LogLevel::Error,
                   "EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    registerListener(listener, nullptr, fixedPriority);
}

// Registers at fixed priority 1, so it runs after any scene-graph listeners of the same name. The
// returned pointer is borrowed: the registry's reference keeps the listener alive until it is
// removed.
EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    auto* listener = EventListenerCustom::create(eventName, std::move(callback));
    return registerListener(listener, nullptr, 1) ? listener : nullptr;
}

// --- Removal --------------------------------------------------------------------

void EventDispatcher::unregister(EventListener* listener) {
    auto eraseFrom = [listener](std::vector<EventListener*>& list) {
        list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    };
    // The indexes are cleaned while node_ is still set, since it is needed to find the second
    // list. Lists that become empty are erased, so the node index keeps no key for a node without
    // listeners, and forTarget() can walk up from each key.
    auto byKey = listeners_.find(keyOf(listener));
    if (byKey != listeners_.end()) {
        eraseFrom(byKey->second);
        if (byKey->second.empty()) listeners_.erase(byKey);
    }
    if (listener->node_) {
        auto byNode = nodeListeners_.find(listener->node_);
        if (byNode != nodeListeners_.end()) {
            eraseFrom(byNode->second);
            if (byNode->second.empty()) nodeListeners_.erase(byNode);
        }
    }
    // A removed listener must get no later phases of a touch it claimed, even if it is registered
    // again before the touch ends.
    for (auto& [id, record] : touches_) {
        auto& claimers = record.claimers;
        claimers.erase(std::remove_if(claimers.begin(), claimers.end(),
                                      [listener](const RefPtr<EventListener>& c) {
                                          return c.get() == listener;
                                      }),
                       claimers.end());
    }
    // The null back pointer is what marks a listener as unregistered: snapshots still holding it
    // test this field and skip it.
    listener->dispatcher_ = nullptr;
    listener->node_ = nullptr;
    listener->fixedPriority_ = 0;
    listener->paused_ = false;
    listener->release();  // may free it; nothing below touches it
}

// Does nothing for null or for a listener that is not registered here, so removing a listener that
// is still alive twice is harmless.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->dispatcher_ == this) unregister(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = listeners_.find(customKey(eventName));
    if (it == listeners_.end()) return;
    // Held: releasing one listener may run code (its closure's destructors)
    // that removes others.
    std::vector<RefPtr<EventListener>> doomed(it->second.begin(), it->second.end());
    // The check skips listeners already removed by code that an earlier removal ran; unregistering
    // one twice would release it twice.
    for (auto& listener : doomed)
        if (listener->dispatcher_ == this) unregister(listener.get());
}

// Copies all lists first, because unregister() erases entries from the map being walked. Sorting
// makes listeners leave in the order they were added.
void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> doomed;
    for (auto& [key, list] : listeners_) doomed.insert(doomed.end(), list.begin(), list.end());
    std::sort(doomed.begin(), doomed.end(), [](const auto& a, const auto& b) {
        return a->registrationOrder_ < b->registrationOrder_;
    });
    for (auto& listener : doomed)
        if (listener->dispatcher_ == this) unregister(listener.get());
}

// Runs fn on each listener of target, and with recursive set on those of its descendants too. It
// works on a held copy, since fn may unregister listeners and so change the index.
void EventDispatcher::forTarget(Node* target, bool recursive,
                                const std::function<void(EventListener*)>& fn) {
    if (!target) return;
    // Descendants are found by walking up from the nodes that have listeners,
    // which touches only registered (so still living) nodes and never the
    // children lists, which may be changing while a node is entered or exited.
    // A destructing node passes itself non-recursively: only its pointer is used.
    std::vector<RefPtr<EventListener>> affected;
    if (!recursive) {
        // The common case (every node's onEnter / onExit / destructor).
        auto it = nodeListeners_.find(target);
        if (it != nodeListeners_.end()) affected.assign(it->second.begin(), it->second.end());
    } else {
        // Cost grows with the number of nodes that have listeners times their depth, not with the
        // size of the subtree.
        for (auto& [node, list] : nodeListeners_) {
            bool under = node == target;
            for (const Node* n = node->getParent(); n && !under; n = n->getParent())
                under = n == target;
            if (under) affected.insert(affected.end(), list.begin(), list.end());
        }
    }
    // Registration order, so the effect does not depend on hash order.
    std::sort(affected.begin(), affected.end(), [](const auto& a, const auto& b) {
        return a->registrationOrder_ < b->registrationOrder_;
    });
    // An earlier fn call may have led to this listener's removal, so membership is tested again.
    for (auto& listener : affected)
        if (listener->dispatcher_ == this) fn(listener.get());
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    forTarget(target, recursive, [this](EventListener* l) { unregister(l); });
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    forTarget(target, recursive, [](EventListener* l) { l->paused_ = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    forTarget(target, recursive, [](EventListener* l) { l->paused_ = false; });
}

// --- Ordering -------------------------------------------------------------------

bool EventDispatcher::isCallable(const EventListener* listener, bool needsVisibleNode) const {
    if (listener->dispatcher_ != this || !listener->enabled_ || listener->paused_) return false;
    const Node* node = listener->node_;
    if (!node) return true;
    if (!node->isRunning()) return false;
    return !needsVisibleNode || isShownWithAncestors(node);
}

// Returns callable listeners in calling order: negative priorities ascending, then scene-graph
// listeners from topmost to bottom, then positive priorities ascending. With priorities 3, -2, -5
// and 1 the order is -5, -2, the graph listeners, 1, 3. The result holds references, so removal
// during dispatch cannot free a listener still waiting its turn.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(const std::string& key,
                                                                     bool needsVisibleNode) const {
    auto it = listeners_.find(key);
    if (it == listeners_.end()) return {};

    std::vector<EventListener*> before, after;
    // Paths are computed once per listener here, so the sort does not walk up the tree at each
    // comparison.
    std::vector<std::pair<DrawPath, EventListener*>> graph;
    for (EventListener* listener : it->second) {
        if (!isCallable(listener, needsVisibleNode)) continue;
        if (listener->node_)
            graph.emplace_back(drawPathOf(listener->node_), listener);
        else
            (listener->fixedPriority_ < 0 ? before : after).push_back(listener);
    }
    // The lists are in registration order, so stable sorts keep it for ties.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // The comparison is reversed so that the node drawn last, the one on top, comes first.
    // Listeners on the same node have equal paths and keep their registration order.
    std::stable_sort(graph.begin(), graph.end(),
                     [](const auto& a, const auto& b) { return b.first < a.first; });

    std::vector<RefPtr<EventListener>> ordered;
    ordered.reserve(before.size() + graph.size() + after.size());
    for (EventListener* l : before) ordered.emplace_back(l);
    for (auto& entry : graph) ordered.emplace_back(entry.second);
    for (EventListener* l : after) ordered.emplace_back(l);
    return ordered;
}

// --- Dispatch ---------------------------------------------------------------------

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    switch (event->getType()) {
        case Event::Type::Touch: dispatchTouchEvent(static_cast<EventTouch*>(event)); break;
        case Event::Type::Keyboard: dispatchKeyboardEvent(event); break;
        case Event::Type::Custom: dispatchCustom(static_cast<EventCustom*>(event)); break;
    }
}

// The event lives on the stack, so listeners must not keep it or its user data past their
// callback.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    for (auto& listener : orderedListeners(customKey(event->getEventName()), false)) {
        if (!isCallable(listener.get(), false)) continue;  // removed or paused meanwhile
        auto* custom = static_cast<EventListenerCustom*>(listener.get());
        TargetScope target(event->currentTarget_, custom->node_);
        callCopy(custom->onEvent, event);
        if (event->isStopped()) break;
    }
}

void EventDispatcher::dispatchKeyboardEvent(Event* event) {
    auto* keyEvent = static_cast<EventKeyboard*>(event);
    for (auto& listener : orderedListeners(kKeyboardKey, false)) {
        if (!isCallable(listener.get(), false)) continue;
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
        // A listener may have just one of the two callbacks; the missing one is skipped and the
        // event moves on to the next listener.
        const auto& fn = keyEvent->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (fn) {
            TargetScope target(event->currentTarget_, keyboard->node_);
            callCopy(fn, keyEvent->getKeyCode(), event);
        }
        if (event->isStopped()) break;
    }
}

void EventDispatcher::dispatchKeyPressed(EventKeyboard::KeyCode code) {
    EventKeyboard event(code, true);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchKeyReleased(EventKeyboard::KeyCode code) {
    EventKeyboard event(code, false);
    dispatchEvent(&event);
}

// --- Touches ------------------------------------------------------------------------

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    // Holds the touches for the whole dispatch, since a callback may end a touch and drop the
    // record that kept it alive.
    std::vector<RefPtr<Touch>> touches(event->getTouches().begin(), event->getTouches().end());
    for (auto& touch : touches) {
        if (!touch) continue;
        if (event->getEventCode() == EventTouch::EventCode::BEGAN)
            beginTouch(touch.get(), event);
        else
            continueTouch(touch.get(), event);
        // Stopping the event also skips the remaining touches in it, not just the remaining
        // listeners.
        if (event->isStopped()) break;
    }
}

// Offers a new touch to the listeners and records those whose onTouchBegan returns true. Several
// can claim the same touch if none of them swallows it; the first claimer that swallows ends the
// search.
void EventDispatcher::beginTouch(Touch* touch, EventTouch* event) {
    const int id = touch->getId();
    auto stale = touches_.find(id);
    if (stale != touches_.end()) {
        // The old touch never ended (a lost event): finish it for its claimers
        // before the new one starts, so no listener is left mid-gesture.
        logf(LogLevel::Debug, "EventDispatcher: touch %d began again; cancelling the old one", id);
        // Held because continueTouch() erases the record that owns this touch. The cancel is a
        // separate event, so stopping it does not stop the new touch.
        RefPtr<Touch> old = stale->second.touch;
        EventTouch cancel(EventTouch::EventCode::CANCELLED, {old.get()});
        continueTouch(old.get(), &cancel);
    }
    // The record must exist before the callbacks run, so that claims have a place to go and a
    // nested dispatch can already move or end this touch.
    touches_[id] = TouchRecord{touch, {}};

    for (auto& listener : orderedListeners(kTouchKey, true)) {
        if (!isCallable(listener.get(), true)) continue;
        auto* single = static_cast<EventListenerTouchOneByOne*>(listener.get());
        bool claimed;
        {
            TargetScope target(event->currentTarget_, single->node_);
            claimed = callCopy(single->onTouchBegan, touch, static_cast<Event*>(event));
        }
        // A listener removed by its own callback claims nothing; a nested
        // dispatch may have ended or replaced this touch meanwhile.
        if (claimed && single->dispatcher_ == this) {
            // Looked up again because callbacks can change touches_. The id alone is not enough: a
            // nested begin may have reused it for another Touch, which must not inherit this
            // claim.
            auto record = touches_.find(id);
            if (record != touches_.end() && record->second.touch.get() == touch)
                record->second.claimers.emplace_back(single);
        }
        // Tested after the claim is stored, so a listener that claims the touch and stops the
        // event still gets the later phases.
        if (event->isStopped()) break;
        if (claimed && single->isSwallowTouches()) break;
    }
}

// Delivers a move, end or cancel to the claimers only, in the order they claimed. Other listeners
// are not asked, whatever their priority.
void EventDispatcher::continueTouch(Touch* touch, EventTouch* event) {
    const auto code = event->getEventCode();
    auto record = touches_.find(touch->getId());
    if (record == touches_.end()) {
        logf(LogLevel::Debug, "EventDispatcher: ignoring a phase of unknown touch %d",
             touch->getId());
        return;
    }
    // A snapshot: claimers removed during the loop are skipped by isCallable.
    std::vector<RefPtr<EventListener>> claimers = record->second.claimers;
    // Keeps the touch alive through the callbacks once its record is erased below.
    RefPtr<Touch> held = record->second.touch;
    const bool finishing =
        code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    // Erased before the callbacks, so one that begins a new touch with the same id gets a fresh
    // record that is neither cancelled as stale nor erased here. The claimers and the touch must
    // be copied out first, as this invalidates the iterator.
    if (finishing) touches_.erase(record);

    for (auto& listener : claimers) {
        // Visibility is not required here: a listener whose node was hidden mid-gesture still
        // learns how the touch ends.
        if (!isCallable(listener.get(), false)) continue;
        auto* single = static_cast<EventListenerTouchOneByOne*>(listener.get());
        const std::function<void(Touch*, Event*)>* fn = nullptr;
        switch (code) {
            case EventTouch::EventCode::MOVED: fn = &single->onTouchMoved; break;
            case EventTouch::EventCode::ENDED: fn = &single->onTouchEnded; break;
            case EventTouch::EventCode::CANCELLED: fn = &single->onTouchCancelled; break;
            case EventTouch::EventCode::BEGAN: break;
        }
        if (fn && *fn) {
            TargetScope target(event->currentTarget_, single->node_);
            callCopy(*fn, touch, static_cast<Event*>(event));
        }
        if (event->isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    if (!enabled_) return;
    // The local holder owns the touch during dispatch; the record made in beginTouch() takes its
    // own reference and keeps it for later phases.
    RefPtr<Touch> touch = adopt(new Touch(id, location));
    EventTouch event(EventTouch::EventCode::BEGAN, {touch.get()});
    dispatchEvent(&event);
}

// Common path of the move, end and cancel calls. An id with no record, such as a move arriving
// after a cancel, is logged and dropped.
void EventDispatcher::continueTouchById(int id, const Vec2& location, EventTouch::EventCode code) {
    if (!enabled_) return;
    auto record = touches_.find(id);
    if (record == touches_.end()) {
        logf(LogLevel::Debug, "EventDispatcher: ignoring a phase of unknown touch %d", id);
        return;
    }
    RefPtr<Touch> touch = record->second.touch;
    // Moves the Touch that was created at the start instead of making a new one, so claimers see
    // the same object through the whole gesture, already at its new location.
    touch->moveTo(location);
    EventTouch event(code, {touch.get()});
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    continueTouchById(id, location, EventTouch::EventCode::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    continueTouchById(id, location, EventTouch::EventCode::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    continueTouchById(id, location, EventTouch::EventCode::CANCELLED);
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode phase, int id, const Vec2& location) {
    if (phase == EventTouch::EventCode::BEGAN)
        dispatchTouchBegan(id, location);
    else
        continueTouchById(id, location, phase);
}

// For positions in frame pixels; the view converts them to design coordinates, which the other
// touch methods expect.
void EventDispatcher::dispatchTouchInFrame(EventTouch::EventCode phase, int id,
                                           const Vec2& framePixels, const GLView& view) {
    dispatchTouch(phase, id, view.convertToDesign(framePixels));
}

// Each cancel erases its record from touches_, so the ids and last locations are copied before any
// is sent. A touch that a callback has already ended is then simply unknown and ignored.
void EventDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Vec2>> active;
    for (auto& [id, record] : touches_) active.emplace_back(id, record.touch->getLocation());
    for (auto& [id, location] : active) dispatchTouchCancelled(id, location);
}

}  // namespace engine
