#include "cli/RunScript.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace cli {
namespace {

constexpr double kFramesPerSecond = 60.0;
// A week of frames: far more than any script needs, small enough to stay exact.
constexpr double kMaxSeconds = 7 * 86400.0;
constexpr double kMaxAdvanceSeconds = 3650 * 86400.0;

// Splits one line into words; false with error on an unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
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

bool isOperator(const std::string& op) { return op == "==" || op == "!=" || op == "<" || op == ">"; }

// Checks the arguments of one command; fills the typed fields. "" when good.
std::string checkCommand(ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const std::string& v = cmd.verb;
    auto count = [&](size_t n) { return a.size() == n; };
    if (v == "wait") {
        if (!count(1)) return "wait takes one duration (2.5s or 30f)";
        double seconds = 0;
        if (!parseDuration(a[0], true, seconds, cmd.frames)) return "bad duration '" + a[0] + "' (2.5s or 30f)";
        return "";
    }
    if (v == "advance") {
        long long unused = 0;
        if (!count(1) || !parseDuration(a[0], false, cmd.seconds, unused))
            return "advance takes a duration in seconds (86400s)";
        return "";
    }
    if (v == "tap" || v == "spell") return count(1) ? "" : v + " takes one name";
    if (v == "drag") return a.size() >= 2 ? "" : "drag takes two names or more";
    if (v == "key") return count(1) && a[0] == "back" ? "" : "only 'key back' is known";
    if (v == "background" || v == "foreground" || v == "restart" || v == "dump")
        return a.empty() ? "" : v + " takes no arguments";
    if (v == "shot") {
        if (!count(1)) return "shot takes one file name";
        const std::string& f = a[0];
        if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0) return "shot needs a .png file name";
        return "";
    }
    if (v == "host") {
        static const std::map<std::string, size_t> kArity = {
            {"loginCall", 0},      {"payCallback", 2},  {"adCallback", 2},
            {"rewardCallback", 2}, {"facebookInfo", 2}, {"shopPrice", 2},
        };
        if (a.empty()) return "host takes a callback name";
        auto found = kArity.find(a[0]);
        if (found == kArity.end()) return "unknown host callback '" + a[0] + "'";
        if (a.size() != found->second + 1)
            return "host " + a[0] + " takes " + std::to_string(found->second) + " arguments";
        if (a[0] == "payCallback" || a[0] == "adCallback" || a[0] == "rewardCallback") {
            long long n = 0;
            for (size_t i = 1; i < a.size(); ++i)
                if (!parseInteger(a[i], n) || n < INT32_MIN || n > INT32_MAX)
                    return "host " + a[0] + " takes 32-bit integers, not '" + a[i] + "'";
        }
        return "";
    }
    if (v == "expect") {
        if (a.empty()) return "expect takes a kind (visible, hidden, text, prop, coins, host, sound, event)";
        const std::string& kind = a[0];
        if (kind == "visible" || kind == "hidden" || kind == "sound")
            return count(2) ? "" : "expect " + kind + " takes one name";
        if (kind == "text") return count(3) ? "" : "expect text takes a name and a quoted text";
        if (kind == "prop") {
            long long id = 0;
            if (!count(4) || !parseInteger(a[1], id) || id < 0 || id > 29 || !isOperator(a[2]) ||
                !parseInteger(a[3], cmd.number))
                return "expect prop takes ID (0..29) OP (== != < >) N";
            return "";
        }
        if (kind == "coins") {
            if (!count(3) || !isOperator(a[1]) || !parseInteger(a[2], cmd.number))
                return "expect coins takes OP (== != < >) N";
            return "";
        }
        if (kind == "host") return a.size() >= 2 ? "" : "expect host takes a call name and its arguments";
        if (kind == "event") {
            long long id = 0, src = 0;
            if (!count(3) || !parseInteger(a[1], id) || id < 0 || id > 65535 || !parseInteger(a[2], src) ||
                src < 0 || src > 255)
                return "expect event takes ID (0..65535) SRCTYPE (0..255)";
            return "";
        }
        return "unknown expectation '" + kind + "'";
    }
    return "unknown command '" + v + "'";
}

}  // namespace

bool parseInteger(const std::string& word, long long& value) {
    if (word.empty()) return false;
    size_t start = (word[0] == '-' || word[0] == '+') ? 1 : 0;
    if (start == word.size()) return false;
    for (size_t i = start; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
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
        if (!allowFrames || !parseInteger(number, n) || n < 0 || n > kMaxSeconds * kFramesPerSecond) return false;
        frames = n;
        seconds = n / kFramesPerSecond;
        return true;
    }
    if (unit != 's') return false;
    // Plain decimal only: no exponents, hex, "inf" or "nan".
    bool digit = false, dot = false;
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
    if (!std::isfinite(s) || s < 0 || s > (allowFrames ? kMaxSeconds : kMaxAdvanceSeconds)) return false;
    seconds = s;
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
        why = checkCommand(cmd);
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
