#pragma once
// Output helpers shared by the data tools: JSON on stdout (bytes that are not valid
// UTF-8 are replaced, so any file can be dumped) and one-line errors on stderr.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace cli {

// Prints value as indented JSON followed by a newline; returns 0.
int printJson(const nlohmann::json& value);

// One JSON value on one line, spaced for reading as
// {"type": "sound", "call": "playEffect", "args": [5, 1]}: the form of the
// headless runner's log (keys in their insertion order; bytes that are not valid
// UTF-8 replaced).
std::string jsonLine(const nlohmann::ordered_json& value);

// Prints "wordlink <tool>: <message>" on stderr as one line; returns code.
// Control characters and bytes that are not UTF-8 are shown as \xNN (a message
// may quote a file's bytes) and a message past kMaxMessageBytes is cut with "...".
int fail(const std::string& tool, const std::string& message, int code = 1);
constexpr size_t kMaxMessageBytes = 400;

// The message text with control characters and bytes that are not UTF-8 shown as
// \xNN, cut after kMaxMessageBytes bytes (at a character) with "...".
std::string printable(const std::string& text);

// Exit 2 for a command line that does not fit a command without options: an
// argument that looks like an option is named as unknown, else the usage is shown.
int badUsage(const std::string& tool, const std::string& usage, const std::vector<std::string>& args);

// Exit 2 for an option the command does not know, named with the usage line;
// "--seed=5" is told to give its value as the next word.
int unknownOption(const std::string& tool, const std::string& option, const std::string& usage);

// Exit code for bad usage (with the usage line on stderr).
int usageError(const std::string& tool, const std::string& usage);

}  // namespace cli
