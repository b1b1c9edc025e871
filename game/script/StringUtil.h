#pragma once
// CStringUtil: the text helpers of the game's tables and countdowns.
//
// The splitters turn cells such as "A+B+C" or "0=30" into lists: every character of
// the separator text is a separator on its own, runs of separators count as one,
// and leading or trailing separators produce nothing, so empty pieces never
// appear. They keep no hidden state (safe to nest). All static.
#include <string>
#include <vector>

class CStringUtil {
public:
    // Splits text into out (emptied first) and returns the number of pieces; a null
    // text returns 0 and leaves out unchanged.
    static int ToStrKenize(const char* text, const char* separators, std::vector<std::string>& out);
    // The same, each piece read with atoi's rules ("12x" gives 12, "x" gives 0;
    // values beyond 32 bits are clamped).
    static int ToIntKenize(const char* text, const char* separators, std::vector<int>& out);

    // Remove leading / trailing blanks (code 32 only; tabs and line ends stay).
    static void leftTrim(std::string& s);
    static void rightTrim(std::string& s);

    // Seconds as hours:minutes:seconds, each at least two digits ("01:02:05");
    // hours are not limited ("100:00:00"). A negative count shows as "00:00:00".
    static std::string shiftTime(int seconds);
};
