/*
 * Splits table cells into text or integer pieces, trims blanks and formats a countdown. Both
 * splitters share one template, which finds the pieces and hands each to a lambda that appends it
 * to the caller's list. Integer pieces pass through a clamping parser on the way.
 */
#include "game/script/StringUtil.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// Calls emit(piece) for each non-empty piece between separators.
template <typename Emit>
int split(const char* text, const char* separators, Emit emit) {
    const std::string s(text);
    // Null separators become an empty set, so the whole text comes out as one piece.
    const char* seps = separators ? separators : "";
    int count = 0;
    size_t pos = s.find_first_not_of(seps);
    while (pos != std::string::npos) {
        const size_t end = s.find_first_of(seps, pos);
        emit(s.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        ++count;
        if (end == std::string::npos) break;
        pos = s.find_first_not_of(seps, end);
    }
    return count;
}

int toInt(const std::string& piece) {
    // strtoll saturates at the 64-bit limits, so even a 30-digit piece still lands in the clamps
    // below.
    const long long v = std::strtoll(piece.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

int CStringUtil::ToStrKenize(const char* text, const char* separators, std::vector<std::string>& out) {
    if (!text) return 0;
    // Destroys the old strings before split copies text, so text must not point into one of them.
    out.clear();
    if (!*text) return 0;
    return split(text, separators, [&out](std::string piece) { out.push_back(std::move(piece)); });
}

int CStringUtil::ToIntKenize(const char* text, const char* separators, std::vector<int>& out) {
    if (!text) return 0;
    out.clear();
    if (!*text) return 0;
    return split(text, separators, [&out](const std::string& piece) { out.push_back(toInt(piece)); });
}

void CStringUtil::leftTrim(std::string& s) {
    const auto first = s.find_first_not_of(' ');
    s.erase(0, first == std::string::npos ? s.size() : first);
}

void CStringUtil::rightTrim(std::string& s) {
    const auto last = s.find_last_not_of(' ');
    s.erase(last == std::string::npos ? 0 : last + 1);
}

std::string CStringUtil::shiftTime(int seconds) {
    // A countdown that has run out shows zeros rather than "00:00:0-5".
    const int s = seconds < 0 ? 0 : seconds;
    char text[32];
    // 3725 gives 3725 / 3600 = 1, 125 / 60 = 2 and 3725 % 60 = 5, so "01:02:05".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
    return text;
}
