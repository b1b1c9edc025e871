#pragma once
// CAppDelegate: the game's application object. On start it sets up the view
// (a GL view named "client" when the host has none), the resource search paths,
// a 1/60 s frame interval and the 640 x 1136 portrait design resolution, fitted
// by the screen's height/width ratio against 1136/640: a taller screen keeps the
// design width (FIXED_WIDTH), a wider one the design height (FIXED_HEIGHT), an
// exact 1136/640 screen shows all; then it runs the login scene.
//
// Going to the background stops the frame loop and, once the registry exists,
// fires EVENT_ENTER_BACKGROUND, pauses all sound and saves the player; coming
// back starts the loop, fires EVENT_ENTER_FOREGROUND and resumes the sound.
// No fields of its own. Main thread only.
#include "engine/app/Application.h"
#include "engine/app/GLView.h"

class CAppDelegate : public engine::Application {
public:
    static constexpr float kDesignWidth = 640.f;
    static constexpr float kDesignHeight = 1136.f;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The fitting policy for a frame of that size.
    static engine::ResolutionPolicy PolicyForFrame(float width, float height);
};
