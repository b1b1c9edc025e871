// Feeds arbitrary bytes to the parser of `wordlink run` scripts. A script that
// parses is written back out (every word quoted) and must parse to the same
// commands with the same typed values; a refused one names a line it has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/RunScript.h"
#include "cli/ScriptVerbs.h"

namespace {

std::string quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool sameCommand(const cli::ScriptCommand& a, const cli::ScriptCommand& b) {
    return a.verb == b.verb && a.args == b.args && a.entry == b.entry && a.frames == b.frames &&
           a.seconds == b.seconds && a.number == b.number && a.width == b.width;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t lines = 1;
    for (char c : text) lines += c == '\n';

    std::vector<cli::ScriptCommand> script;
    std::string error;
    if (!cli::parseScript(text, script, error)) {
        // "line N: why", N a line of the text, and nothing half-parsed kept.
        if (error.compare(0, 5, "line ") != 0) std::abort();
        const size_t colon = error.find(": ", 5);
        if (colon == std::string::npos || colon == 5 || colon + 2 == error.size()) std::abort();
        const unsigned long n = std::strtoul(error.substr(5, colon - 5).c_str(), nullptr, 10);
        if (n < 1 || n > lines) std::abort();
        if (error.find('\n') != std::string::npos) std::abort();
        return 0;
    }

    std::string again;
    int previous = 0;
    for (const cli::ScriptCommand& cmd : script) {
        if (cmd.line <= previous || static_cast<size_t>(cmd.line) > lines || !cmd.entry) std::abort();
        previous = cmd.line;
        if (cmd.frames < 0 || cmd.seconds < 0 || cmd.seconds > static_cast<double>(cli::kMaxAdvanceSeconds)) std::abort();
        again += quoted(cmd.verb);
        for (const std::string& arg : cmd.args) again += " " + quoted(arg);
        again += "\n";
    }
    std::vector<cli::ScriptCommand> reread;
    if (!cli::parseScript(again, reread, error) || reread.size() != script.size()) std::abort();
    for (size_t i = 0; i < script.size(); ++i) {
        if (!sameCommand(script[i], reread[i]) || reread[i].line != static_cast<int>(i) + 1) std::abort();
    }
    return 0;
}
