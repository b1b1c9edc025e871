/*
 * Logs every call, then hands back the existing application or, when there is none, a new
 * CAppDelegate.
 */
#include "game/app/NativeStart.h"

#include "engine/base/Log.h"
#include "game/app/AppDelegate.h"

engine::Application* NativeStart() {
    engine::logMessage(engine::LogLevel::Debug, "main: native start");
    if (engine::Application* existing = engine::Application::getInstance()) return existing;
    return new CAppDelegate();
}
