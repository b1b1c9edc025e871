/*
 * Builds custom-event listeners, passing the event name to the base as the listener ID.
 */
#include "engine/event/EventListenerCustom.h"

#include <utility>

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    // Autoreleased, so a caller that keeps the listener must retain or register it.
    listener->autorelease();
    return listener;
}

EventListenerCustom::EventListenerCustom(const std::string& eventName,
                                         std::function<void(EventCustom*)> callback)
    : EventListener(Type::Custom, eventName), onEvent(std::move(callback)) {}

}  // namespace engine
