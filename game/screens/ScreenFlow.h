#pragma once
// What the screens around play share beyond ScreenAccess: their event
// subscriptions (always the game's source type with source id 0), the switch
// between the home and play layouts, and the curtain that hides that switch.
//
// Going home from a window is one flow: the curtain "UI_Com_Loading" shows at
// once and closes over the screen; kCurtainCovered seconds later, while it is
// closed, the home layout shows (which hides the play layout and frees its
// windows). The caller's node runs the wait, so a caller that is freed by the
// switch must not touch itself after its `then` step. Main thread only; nothing
// here keeps state.
#include <functional>
#include <string>

class IEventExecuteSink;
class IFacebookEngine;

namespace engine {
class Node;
}

namespace screens {

// Seconds from the curtain's show to the moment it covers the whole screen.
constexpr float kCurtainCovered = 0.6f;

// Subscribes or removes sink for the game event id (source type 2, source id 0);
// does nothing without an event engine.
void Subscribe(IEventExecuteSink* sink, unsigned short eventId, const char* who);
void Unsubscribe(IEventExecuteSink* sink, unsigned short eventId);
// Shows the named layout with no parameter; false when there is none.
bool ShowLayout(const std::string& name);
// Shows the curtain, then on `runner` waits kCurtainCovered seconds and shows the
// home layout, then runs `then` (when given). Does nothing without a runner.
void GoHomeBehindCurtain(engine::Node* runner, std::function<void()> then = nullptr);

// An analytics event through the platform's ads and analytics engine.
void SendOssEvent(const std::string& a, const std::string& b, const std::string& c);
// The platform's social engine, or null.
IFacebookEngine* SocialEngine();

}  // namespace screens
