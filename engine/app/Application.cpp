#include "engine/app/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    if (g_application) logMessage(LogLevel::Warning, "Application: a second application replaces the first");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

}  // namespace engine
