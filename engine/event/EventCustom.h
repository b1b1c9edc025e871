#pragma once
// A named event with an optional borrowed payload, for code that wants to
// notify whoever listens under that name (the host bridge turns its callbacks
// into these). The user data is owned by the dispatching side and valid only
// during dispatch.
#include <string>

#include "engine/event/Event.h"

namespace engine {

class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName)
        : Event(Type::Custom), eventName_(std::move(eventName)) {}

    const std::string& getEventName() const { return eventName_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string eventName_;
    void* userData_ = nullptr;
};

}  // namespace engine
