#include "cli/JsonOutput.h"

#include <cstdio>

namespace cli {

int printJson(const nlohmann::json& value) {
    const std::string text = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

std::string jsonLine(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        std::string line = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) line += ", ";
            first = false;
            line += nlohmann::ordered_json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            line += ": " + jsonLine(it.value());
        }
        return line + "}";
    }
    if (value.is_array()) {
        std::string line = "[";
        for (size_t i = 0; i < value.size(); ++i) line += (i ? ", " : "") + jsonLine(value[i]);
        return line + "]";
    }
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int fail(const std::string& tool, const std::string& message, int code) {
    // One line, whatever the message holds.
    std::string line = "wordlink " + tool + ": " + message;
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return code;
}

int usageError(const std::string& tool, const std::string& usage) { return fail(tool, "usage: wordlink " + usage, 2); }

}  // namespace cli
