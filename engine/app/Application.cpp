/*
 * Holds the process-wide current application and URL opener, and lets openURL reach that opener
 * only after the address passes the HttpClient check.
 */
#include "engine/app/Application.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"

namespace engine {

namespace {
Application* g_application = nullptr;

// A local static is built on first use, so setUrlOpener works even during static initialisation.
Application::UrlOpener& urlOpener() {
    static Application::UrlOpener opener;
    return opener;
}
}  // namespace

Application::Application() {
    if (g_application) logMessage(LogLevel::Warning, "Application: a second application replaces the first");
    g_application = this;
}

Application::~Application() {
    // An application that was already replaced leaves its successor registered when it is
    // destroyed.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

bool Application::openURL(const std::string& url) {
    if (!HttpClient::isAllowedUrl(url)) {
        logf(LogLevel::Error, "Application::openURL: '%s' is not an http(s) address; not opened", url.c_str());
        return false;
    }
    // A copy: the opener may install another one while it runs.
    const UrlOpener opener = urlOpener();
    // Calling an empty std::function would throw.
    if (!opener) {
        logf(LogLevel::Info, "Application::openURL: no platform browser here; '%s' not opened", url.c_str());
        return false;
    }
    return opener(url);
}

void Application::setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }

}  // namespace engine
