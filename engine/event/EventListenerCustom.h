#pragma once
// Receives the custom events of one name (engine/event/EventCustom.h).
// The callback is required.
#include <functional>
#include <string>

#include "engine/event/EventCustom.h"
#include "engine/event/EventListener.h"

namespace engine {

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    EventListenerCustom(const std::string& eventName, std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return getListenerID(); }

    std::function<void(EventCustom*)> onEvent;

    bool checkAvailable() const override { return static_cast<bool>(onEvent); }
};

}  // namespace engine
