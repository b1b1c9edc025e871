#include "cli/JsonOutput.h"

#include <cstdio>

namespace cli {

int printJson(const nlohmann::json& value) {
    const std::string text = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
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
