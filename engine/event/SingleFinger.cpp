/*
 * Turns pointer calls into phases of touch 0, with down_ as the gate that keeps them paired.
 */
#include "engine/event/SingleFinger.h"

#include "engine/event/EventDispatcher.h"

namespace engine {

bool SingleFinger::press(const Vec2& design) {
    if (down_) return false;
    down_ = true;
    last_ = design;
    dispatcher_.dispatchTouchBegan(0, design);
    return true;
}

bool SingleFinger::move(const Vec2& design) {
    if (!down_) return false;
    last_ = design;
    dispatcher_.dispatchTouchMoved(0, design);
    return true;
}

bool SingleFinger::release(const Vec2& design) {
    if (!down_) return false;
    down_ = false;
    dispatcher_.dispatchTouchEnded(0, design);
    return true;
}

bool SingleFinger::cancel() {
    if (!down_) return false;
    // Cleared before dispatching, so a listener that calls back in finds the finger already up.
    down_ = false;
    dispatcher_.dispatchTouchCancelled(0, last_);
    return true;
}

}  // namespace engine
