#pragma once
// The game's application object: the host creates one (the game derives from
// this class), then calls it when launching has finished, when the app goes to
// the background and when it comes back. There is one at a time; the
// constructor registers it and the destructor unregisters it.
//
// The host asks initGLContextAttrs() first, before making any window, then
// applicationDidFinishLaunching(); a false result means the game could not start.
//
// openURL asks the platform to show a web page in the device's browser (a
// privacy policy, a store page). The platform side is an opener the host
// installs (the desktop window, the Android glue); without one nothing opens
// and the call says so. Only http and https addresses are passed on, so a
// page address from data can never start another kind of handler.
// Nothing here re-enters the host, except the installed opener itself.
#include <functional>
#include <string>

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

    // --- Web pages ------------------------------------------------------------
    // Returns whether the opener took the address: false for an address that is
    // not http(s) (with an error message) and when no opener is installed (with
    // an informational message).
    virtual bool openURL(const std::string& url);
    using UrlOpener = std::function<bool(const std::string& url)>;
    // Process-wide; an empty function removes it.
    static void setUrlOpener(UrlOpener opener);
};

}  // namespace engine
