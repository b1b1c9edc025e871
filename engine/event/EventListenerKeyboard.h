#pragma once
// Receives key presses and releases (codes in engine/event/EventKeyboard.h).
// At least one of the two callbacks must be set to register.
#include <functional>

#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* kListenerID = "__keyboard";

    static EventListenerKeyboard* create();
    EventListenerKeyboard();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override {
        return static_cast<bool>(onKeyPressed) || static_cast<bool>(onKeyReleased);
    }
};

}  // namespace engine
