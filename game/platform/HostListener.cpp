/*
 * Holds one custom-event listener at a time, keeping a reference so that the same object can be
 * unregistered later.
 */
#include "game/platform/HostListener.h"

#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"

void CHostListener::Listen(const std::string& eventName, std::function<void(engine::EventCustom*)> onEvent) {
    // Otherwise the old listener would stay registered with no pointer left here to remove it.
    Stop();
    m_pListener = engine::EventListenerCustom::create(eventName, std::move(onEvent));
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(m_pListener.get(), 1);
}

void CHostListener::Stop() {
    if (!m_pListener) return;
    // Without a director there is no dispatcher to ask, so only the reference is dropped.
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getEventDispatcher().removeEventListener(m_pListener.get());
    }
    m_pListener.reset();
}
