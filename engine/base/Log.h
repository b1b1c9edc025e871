#pragma once
// The engine layer's one error channel. Bad data (a missing file, a sheet naming
// an unknown frame) gives a neutral result to the caller and a message here that
// names the file and the thing; broken invariants assert instead.
//
// Messages go to stderr unless a sink is installed; tests install a LogCapture to
// read them back and to fail on an unexpected warning or error.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

void logMessage(LogLevel level, const std::string& message);
// printf-style convenience.
void logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Installs `sink` (empty: back to stderr); returns the previous one.
LogSink setLogSink(LogSink sink);
// Messages below this level are dropped (default: Info).
void setLogLevel(LogLevel minimum);

// Collects messages while alive, then restores the previous sink.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // Messages at Warning or above.
    std::vector<std::string> problems() const;
    bool contains(const std::string& fragment) const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    LogSink previous_;
};

}  // namespace engine
