#pragma once
// The one finger a mouse or a page's primary pointer stands for, as touch 0 of
// the event dispatcher: a press begins it, moves follow it while it is down, a
// release ends it where it lifts, and a cancel (the system took the pointer
// away, the app went to the background) cancels it where it last was, so no
// listener takes an interrupted drag for a finished one. A second press while
// it is down, and a move, release or cancel while it is up, are ignored.
#include "engine/base/Vec2.h"

namespace engine {

class EventDispatcher;

class SingleFinger {
public:
    explicit SingleFinger(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

    bool isDown() const { return down_; }
    // Each true when it reached the dispatcher.
    bool press(const Vec2& design);
    bool move(const Vec2& design);
    bool release(const Vec2& design);
    bool cancel();

private:
    EventDispatcher& dispatcher_;
    bool down_ = false;
    Vec2 last_;
};

}  // namespace engine
