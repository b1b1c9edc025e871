#pragma once
// The script language of `wordlink run`: one command a line, words separated by
// blanks, "double quotes" around a word with blanks (\" and \\ inside), `#` to the
// end of the line a comment. parseScript checks every line before anything runs,
// so a script with a typo fails at once with its line number instead of after a
// minute of play. The verbs and their arguments are the table of
// cli/ScriptVerbs.cpp (`wordlink run --help` lists them).
#include <string>
#include <vector>

namespace cli {

struct ScriptVerb;

struct ScriptCommand {
    int line = 0;                    // 1-based line in the script
    std::string verb;                // "wait", "tap", "expect", ...
    std::vector<std::string> args;   // the words after the verb, quotes removed
    const ScriptVerb* entry = nullptr;  // the verb's entry in the table of verbs
    // Filled for the commands that take them, so the runner need not re-parse.
    long long frames = 0;            // wait: frames to run
    double seconds = 0;              // advance: seconds to move the clock
    long long number = 0;            // expect prop/coins: the right-hand side
    long long width = 0;             // sheet: the cells' width in pixels
};

// Parses a whole script. False with error = "line N: ..." at the first bad line.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// The latest wall-clock time a run may reach, 9999-12-31 23:59:59 UTC in Unix
// seconds: `--now` and `advance` stay within it, so the clock's microseconds never
// overflow and every date the game prints is a real one.
constexpr long long kMaxClockSeconds = 253402300799LL;
// The longest `wait` (7 days) and `advance` (3650 days), in seconds.
constexpr long long kMaxWaitSeconds = 7 * 86400LL;
constexpr long long kMaxAdvanceSeconds = 3650 * 86400LL;

// A duration word: "2.5s" in seconds or "30f" in frames (60 frames a second).
// False for anything else, including negative, non-finite or absurdly long ones.
bool parseDuration(const std::string& word, bool allowFrames, double& seconds, long long& frames);

// An integer word (optional sign, decimal digits, within 64 bits).
bool parseInteger(const std::string& word, long long& value);

}  // namespace cli
