#pragma once
// A device key pressed or released.
//
// Key codes are the engine's own numbering, fixed so that saved or scripted
// codes stay valid:
//    0 KEY_NONE (unknown key)
//    1 KEY_TAB  2 KEY_ENTER  3 KEY_SPACE  4 KEY_BACKSPACE  5 KEY_MENU
//    6 KEY_ESCAPE, also KEY_BACK (the desktop Esc key and the phone's back key
//      are the same code, so "leave this screen" has one meaning everywhere)
//    7 KEY_HOME  8 KEY_DELETE
//   10 KEY_LEFT_ARROW  11 KEY_RIGHT_ARROW  12 KEY_UP_ARROW  13 KEY_DOWN_ARROW
//   20..29 KEY_0..KEY_9
//   30..55 KEY_A..KEY_Z
//   60..71 KEY_F1..KEY_F12
#include "engine/event/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_TAB = 1,
        KEY_ENTER = 2,
        KEY_SPACE = 3,
        KEY_BACKSPACE = 4,
        KEY_MENU = 5,
        KEY_ESCAPE = 6,
        KEY_BACK = KEY_ESCAPE,
        KEY_HOME = 7,
        KEY_DELETE = 8,
        KEY_LEFT_ARROW = 10,
        KEY_RIGHT_ARROW = 11,
        KEY_UP_ARROW = 12,
        KEY_DOWN_ARROW = 13,
        KEY_0 = 20, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
        KEY_A = 30, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J,
        KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T,
        KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
        KEY_F1 = 60, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8,
        KEY_F9, KEY_F10, KEY_F11, KEY_F12,
    };

    EventKeyboard(KeyCode code, bool pressed)
        : Event(Type::Keyboard), code_(code), pressed_(pressed) {}

    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

static_assert(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK) == 6, "back key code is fixed");
static_assert(static_cast<int>(EventKeyboard::KeyCode::KEY_Z) == 55, "letter codes are fixed");
static_assert(static_cast<int>(EventKeyboard::KeyCode::KEY_F12) == 71, "function key codes are fixed");

}  // namespace engine
