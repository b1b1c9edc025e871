#pragma once
// Output helpers shared by the data tools: JSON on stdout (bytes that are not valid
// UTF-8 are replaced, so any file can be dumped) and one-line errors on stderr.
#include <nlohmann/json.hpp>

#include <string>

namespace cli {

// Prints value as indented JSON followed by a newline; returns 0.
int printJson(const nlohmann::json& value);

// One JSON value on one line, spaced for reading as
// {"type": "sound", "call": "playEffect", "args": [5, 1]}: the form of the
// headless runner's log (keys in their insertion order; bytes that are not valid
// UTF-8 replaced).
std::string jsonLine(const nlohmann::ordered_json& value);

// Prints "wordlink <tool>: <message>" on stderr; returns code.
int fail(const std::string& tool, const std::string& message, int code = 1);

// Exit code for bad usage (with the usage line on stderr).
int usageError(const std::string& tool, const std::string& usage);

}  // namespace cli
