/*
 * Builds keyboard listeners under one fixed ID, autoreleased and without callbacks, which the
 * caller sets before registering.
 */
#include "engine/event/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::Keyboard, kListenerID) {}

}  // namespace engine
