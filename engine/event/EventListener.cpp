/*
 * Stores a listener's type and ID for the concrete listener classes.
 */
#include "engine/event/EventListener.h"

#include <utility>

namespace engine {

EventListener::EventListener(Type type, std::string listenerID)
    : type_(type), listenerID_(std::move(listenerID)) {}

}  // namespace engine
