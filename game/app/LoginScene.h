#pragma once
// CLoginScene: the first scene, shown while the host finishes its own login step.
// It shows "UI_Login.json" with the spinning "Img_Loading" and waits for the
// host's "loginCall" custom event; after 10 s without one it goes on by itself.
// Either way it creates the client global registry (CreateClientGlobal), which
// builds the game scene and replaces this one. The registry is a singleton, so
// the event and the fallback both arriving create it once.
//
// Without "UI_Login.json" the scene stays empty and has no fallback: only the
// host's event starts the game. Owns its custom-event listener (removed in the
// destructor). Main thread only; OnClickLogin runs from the event dispatcher or
// from an action, and replaces this scene at the start of the next frame.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {
class EventListenerCustom;
}

class CLoginScene : public engine::Scene {
public:
    static constexpr float kFallbackSeconds = 10.f;

    // Autoreleased; null when init fails.
    static CLoginScene* create();
    ~CLoginScene() override;
    bool init() override;

    void OnClickLogin();
    void OnLoginSucceed();

    // The widget names this scene looks up in its layout.
    static const std::vector<std::string>& GetWidgetNames();
    static const char* LayoutFile() { return "UI_Login.json"; }

protected:
    CLoginScene() = default;

private:
    engine::RefPtr<engine::EventListenerCustom> m_pListener;
};
