#pragma once
// Receives single touches. onTouchBegan decides: returning true claims the
// touch, so its moved / ended / cancelled phases come to this listener (and
// to other claimers); returning false lets it go. With setSwallowTouches(true)
// a touch this listener claimed is not offered to the listeners after it.
//
// onTouchBegan is required; the other callbacks are optional.
#include <functional>

#include "engine/event/EventListener.h"

namespace engine {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* kListenerID = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

private:
    bool swallowTouches_ = false;
};

}  // namespace engine
