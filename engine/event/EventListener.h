#pragma once
// The base of the objects that receive events from an EventDispatcher.
//
// A listener is reference-counted; the dispatcher retains it while it is
// registered and releases it when it is removed. Its callbacks are public
// std::function members of the concrete classes, set before registering.
//
// A listener is registered with one dispatcher at a time, either with a
// scene-graph priority (getAssociatedNode() is its node, priority 0) or with a
// fixed priority (no node, priority != 0). setEnabled(false) keeps it
// registered but skipped. "Paused" follows its node's life: a scene-graph
// listener is paused while its node is not running.
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class EventDispatcher;
class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return type_; }
    // The event name for a custom listener; a fixed name per type otherwise.
    const std::string& getListenerID() const { return listenerID_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isPaused() const { return paused_; }
    // True while registered with a dispatcher.
    bool isRegistered() const { return dispatcher_ != nullptr; }
    // The node of a scene-graph listener while registered, else nullptr.
    Node* getAssociatedNode() const { return node_; }
    // The fixed priority while registered with one, else 0.
    int getFixedPriority() const { return fixedPriority_; }

    // Whether the callbacks needed to register are set.
    virtual bool checkAvailable() const = 0;

protected:
    EventListener(Type type, std::string listenerID);

private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerID_;
    bool enabled_ = true;
    bool paused_ = false;
    EventDispatcher* dispatcher_ = nullptr;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t registrationOrder_ = 0;
};

}  // namespace engine
