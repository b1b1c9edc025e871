#pragma once
// CHostListener: one listener for a custom event of the host's answers
// ("payCallback", "adCallback", ...), as the platform engines register them:
// with the engine's event dispatcher at fixed priority 1, removed by Stop or on
// destruction. The listener is retained here, so Stop is safe also after the
// dispatcher was reset (it then removes nothing).
//
// FirstPair reads an answer's one-pair map (HostBridge.h): the first entry, or
// null for an event without a map or with an empty one, which the engines ignore.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventListenerCustom.h"

class CHostListener {
public:
    CHostListener() = default;
    ~CHostListener() { Stop(); }
    CHostListener(const CHostListener&) = delete;
    CHostListener& operator=(const CHostListener&) = delete;

    // Registers onEvent for eventName (replacing what this holder listened to).
    void Listen(const std::string& eventName, std::function<void(engine::EventCustom*)> onEvent);
    // Removes the listener; nothing when none is registered.
    void Stop();
    bool IsListening() const { return static_cast<bool>(m_pListener); }

private:
    engine::RefPtr<engine::EventListenerCustom> m_pListener;
};

template <typename Map>
const typename Map::value_type* FirstPair(engine::EventCustom* event) {
    const auto* map = event ? static_cast<const Map*>(event->getUserData()) : nullptr;
    if (!map || map->empty()) return nullptr;
    return &*map->begin();
}
