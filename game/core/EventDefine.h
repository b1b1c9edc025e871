#pragma once
// The catalogue of events the game fires and subscribes to, with their source types.
//
// An event is named by (event id, source type, source id); the same id under two
// source types is two different events (2 under SOURCE_TYPE_SYSTEM is the background
// event, 2 under SOURCE_TYPE_GAME the property event). Every subscription of the game
// uses source id 0, so it hears its event from every source of that type.
// Payloads are consecutive little-endian 32-bit ints; {0, 1, 1} carries nothing.

// Source types.
constexpr unsigned char SOURCE_TYPE_SYSTEM = 1;  // application-level events
constexpr unsigned char SOURCE_TYPE_GAME = 2;    // game events

// SOURCE_TYPE_SYSTEM events.
constexpr unsigned short EVENT_CLIENT_CREATED = 0;    // services and game scene built; no payload
constexpr unsigned short EVENT_ENTER_BACKGROUND = 2;  // application went to the background; no payload
constexpr unsigned short EVENT_ENTER_FOREGROUND = 3;  // application came back; no payload
constexpr unsigned short EVENT_PLAYER_LOGIN = 5;      // fired once right after EVENT_CLIENT_CREATED; no payload
constexpr unsigned short EVENT_KEY_RELEASED = 7;      // int key code (6 = back key)
// The player's progress could not be saved; the payload is the reason as text
// (nLen bytes, no terminating NUL), not ints. Fired once for each new reason.
constexpr unsigned short EVENT_SAVE_FAILED = 8;

// SOURCE_TYPE_GAME events.
constexpr unsigned short EVENT_PACK_CHANGED = 1;         // int container, int goods id, int before, int after
constexpr unsigned short EVENT_PROP_CHANGED = 2;         // int property id, int old, int new; source id = the player
constexpr unsigned short EVENT_AD_RESULT = 6;            // int result code, int ad type
constexpr unsigned short EVENT_LEVEL_STATE_CHANGED = 11; // int level id, int new state, int old state (before storing)
constexpr unsigned short EVENT_PRICES_UPDATED = 12;      // store prices arrived; no payload
constexpr unsigned short EVENT_ENTER_LEVEL = 13;         // a level was chosen; {0, 1, 1}
constexpr unsigned short EVENT_ACHIEVE_REACHED = 14;     // int achievement id
constexpr unsigned short EVENT_ACTIVITY_CHANGED = 15;    // achievement or activity progress changed; no payload
constexpr unsigned short EVENT_REWARD_TIPS_CLOSED = 16;  // the reward popup finished hiding; {0, 1, 1}
constexpr unsigned short EVENT_GUIDE_TIMEOUT = 17;       // the tutorial guide's timer ran out; {0, 1, 1}
constexpr unsigned short EVENT_TOPIC_CHANGED = 18;       // a board was (re)initialised, or level 10n completed; {0, 1, 1}
