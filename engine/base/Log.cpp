/*
 * Routes each message to the installed sink or, without one, to stderr. logf() formats its text
 * and goes through logMessage(), so both take the same path. LogCapture swaps itself in as the
 * sink and puts the previous one back when destroyed, so nested captures must end in reverse
 * order.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
LogSink g_sink;
LogLevel g_minimum = LogLevel::Info;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void logMessage(LogLevel level, const std::string& message) {
    // A sink receives messages of all levels; g_minimum filters only what goes to stderr.
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    if (level < g_minimum) return;
    std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
}

void logf(LogLevel level, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    logMessage(level, buffer);
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void setLogLevel(LogLevel minimum) { g_minimum = minimum; }

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // uninstalls it.
    previous_ = setLogSink([this](LogLevel level, const std::string& message) {
        entries_.push_back({level, message});
    });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

std::vector<std::string> LogCapture::problems() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        // Relies on LogLevel listing its values from least to most severe.
        if (e.level >= LogLevel::Warning) out.push_back(e.message);
    }
    return out;
}

// Case-sensitive search through messages of any level.
bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& e : entries_) {
        if (e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
