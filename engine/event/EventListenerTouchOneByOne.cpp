/*
 * Builds single-touch listeners under one fixed ID, autoreleased; the caller must set onTouchBegan
 * before registering the result.
 */
#include "engine/event/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TouchOneByOne, kListenerID) {}

}  // namespace engine
