#pragma once
// A touch phase (began, moved, ended, cancelled) for one or more touches.
// The touches are borrowed: the dispatcher keeps them alive during dispatch.
#include <utility>
#include <vector>

#include "engine/event/Event.h"

namespace engine {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch), code_(code), touches_(std::move(touches)) {}

    EventCode getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    EventCode code_;
    std::vector<Touch*> touches_;
};

}  // namespace engine
