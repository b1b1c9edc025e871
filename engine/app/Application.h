#pragma once
// The game's application object: the host creates one (the game derives from
// this class), then calls it when launching has finished, when the app goes to
// the background and when it comes back. There is one at a time; the
// constructor registers it and the destructor unregisters it.
//
// The host asks initGLContextAttrs() first, before making any window, then
// applicationDidFinishLaunching(); a false result means the game could not start.
// Nothing here re-enters the host.
#include "engine/app/GLView.h"

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or nullptr.
    static Application* getInstance();

    // Sets the graphics context attributes (GLView::setGLContextAttrs); the
    // base keeps the defaults (8/8/8/8 colour, 24 depth, 8 stencil).
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
