/*
 * Turns script text into a list of checked commands. parseScript cuts the text into lines,
 * splitWords cuts each line into words, and the verb table supplies the entry whose check accepts
 * or rejects the command. parseInteger and parseDuration are the strict number readers; they leave
 * their outputs untouched when they return false.
 */
#include "cli/RunScript.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "cli/ScriptVerbs.h"

namespace cli {
namespace {

constexpr double kFramesPerSecond = 60.0;
// A week of frames: far more than any script needs, small enough to stay exact.
constexpr double kMaxSeconds = static_cast<double>(kMaxWaitSeconds);

// Splits one line into words; false with error on an unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    // A quote opens a quoted word only at the word's start: ab"c d" splits into ab"c and d". A
    // closing quote ends the word even with no blank after it, and "" gives an empty word, which
    // still counts as an argument. A # also ends an unquoted word, so foo#bar yields foo.
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // A backslash escapes only a quote or another backslash; before any other
                // character it stays in the word.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

}  // namespace

bool parseInteger(const std::string& word, long long& value) {
    if (word.empty()) return false;
    size_t start = (word[0] == '-' || word[0] == '+') ? 1 : 0;
    if (start == word.size()) return false;
    // strtoll would skip leading blanks and stop quietly at trailing text, so every character
    // after the sign must be a digit before it is called.
    for (size_t i = start; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(word.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    value = v;
    return true;
}

bool parseDuration(const std::string& word, bool allowFrames, double& seconds, long long& frames) {
    if (word.size() < 2) return false;
    const char unit = word.back();
    const std::string number = word.substr(0, word.size() - 1);
    if (unit == 'f') {
        long long n = 0;
        // The limit is 604800 s * 60 = 36288000 frames, the same span the seconds form allows for
        // a wait.
        if (!allowFrames || !parseInteger(number, n) || n < 0 || n > kMaxSeconds * kFramesPerSecond) return false;
        frames = n;
        seconds = n / kFramesPerSecond;
        return true;
    }
    if (unit != 's') return false;
    // Plain decimal only: no exponents, hex, "inf" or "nan".
    bool digit = false, dot = false;
    // At most one dot and at least one digit: "1.5s", ".5s" and "5.s" pass, while "1.2.3s", "-1s"
    // and ".s" fail.
    for (char c : number) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    if (!digit) return false;
    double s = std::strtod(number.c_str(), nullptr);
    // allowFrames also picks the limit: 604800 seconds when frames are allowed, 315360000 when
    // they are not.
    if (!std::isfinite(s) || s < 0 || s > (allowFrames ? kMaxSeconds : static_cast<double>(kMaxAdvanceSeconds))) return false;
    seconds = s;
    // Rounds to the nearest frame: "2.5s" is 150 frames, "0.01s" is 0.6 and becomes 1, "0.008s" is
    // 0.48 and becomes 0.
    frames = std::llround(s * kFramesPerSecond);
    return true;
}

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    size_t pos = 0;
    int lineNo = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // Blank and comment lines are counted too, so the numbers in messages match the script as
        // an editor shows it.
        ++lineNo;
        pos = end + 1;
        std::vector<std::string> words;
        std::string why;
        if (!splitWords(line, words, why)) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.verb = words[0];
        cmd.args.assign(words.begin() + 1, words.end());
        cmd.entry = findScriptVerb(cmd.verb, cmd.args, why);
        // The check runs only for a known verb, and any text it returns rejects the line. On
        // failure, out still holds the commands accepted before that line.
        if (cmd.entry) why = cmd.entry->check(cmd);
        if (!why.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        out.push_back(std::move(cmd));
        if (end == text.size()) break;
    }
    return true;
}

}  // namespace cli
