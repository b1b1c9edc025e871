#pragma once
// The base of everything the EventDispatcher delivers: a touch phase, a key or
// a named custom event. An event is a short-lived value made by whoever
// dispatches it (usually on the stack); listeners get a borrowed pointer that
// is valid only during their callback.
//
// A listener may call stopPropagation() to keep the event from the listeners
// after it. getCurrentTarget() is the node of the scene-graph listener being
// called (nullptr for a fixed-priority listener); the dispatcher sets it.
namespace engine {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };

    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    Node* getCurrentTarget() const { return currentTarget_; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace engine
