/*
 * Runs tables of inputs through the string helpers: splitting into strings or integers, trimming,
 * and formatting seconds as a clock text. Output lists start with a stale element, so a case also
 * shows whether the helper cleared them.
 */
#include "game/script/StringUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

using Strs = std::vector<std::string>;
using Ints = std::vector<int>;

// The separator text is a set of characters, not a sequence: "++" splits A+B++C just as "+" does.
// Runs of separators yield no empty pieces, and an empty or null set leaves the text whole.
TEST(StringUtil, ToStrKenizeCases) {
    struct Case {
        const char* text;
        const char* seps;
        Strs out;
    } cases[] = {
        {"A+B++C", "+", {"A", "B", "C"}},
        {"A+B++C", "++", {"A", "B", "C"}},
        {"+", "+", {}},
        {"+A+", "+", {"A"}},
        {"0=30", "=", {"0", "30"}},
        {"a b,c", " ,", {"a", "b", "c"}},
        {"abc", "", {"abc"}},
        {"abc", nullptr, {"abc"}},
        {"", "+", {}},
    };
    for (const auto& c : cases) {
        Strs out = {"stale"};
        EXPECT_EQ(CStringUtil::ToStrKenize(c.text, c.seps, out), static_cast<int>(c.out.size())) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
    }
}

// Each piece is read up to its first non-digit, so 12x gives 12 and x gives 0. A value too large
// for int is clamped to INT_MAX.
TEST(StringUtil, ToIntKenizeCases) {
    struct Case {
        const char* text;
        const char* seps;
        Ints out;
    } cases[] = {
        {"100--300", "--", {100, 300}},
        {"7", "=", {7}},
        {"12x+x+-4", "+", {12, 0, -4}},
        {"99999999999", "+", {INT_MAX}},
    };
    for (const auto& c : cases) {
        Ints out = {42};
        EXPECT_EQ(CStringUtil::ToIntKenize(c.text, c.seps, out), static_cast<int>(c.out.size())) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
    }
}

// Null text returns 0 before the list is touched, while empty text clears it, so a caller that
// passes null keeps its old content.
TEST(StringUtil, NullTextLeavesTheListEmptyTextEmptiesIt) {
    Strs s = {"keep"};
    EXPECT_EQ(CStringUtil::ToStrKenize(nullptr, "+", s), 0);
    EXPECT_EQ(s, Strs{"keep"});
    EXPECT_EQ(CStringUtil::ToStrKenize("", "+", s), 0);
    EXPECT_TRUE(s.empty());
    Ints n = {1};
    EXPECT_EQ(CStringUtil::ToIntKenize(nullptr, "+", n), 0);
    EXPECT_EQ(n, Ints{1});
}

TEST(StringUtil, SplittingNestsWithoutSharedState) {
    // A split inside another split (the C tokenizer would lose its place).
    Strs outer, inner;
    CStringUtil::ToStrKenize("1=2+3=4", "+", outer);
    ASSERT_EQ(outer.size(), 2u);
    char scratch[] = "x,y";
    // Opens a strtok scan and splits in the middle of it. If the helper used strtok, the scan
    // would continue in the wrong text and not return y.
    char* tok = std::strtok(scratch, ",");
    CStringUtil::ToStrKenize(outer[0].c_str(), "=", inner);
    EXPECT_STREQ(std::strtok(nullptr, ","), "y");
    EXPECT_STREQ(tok, "x");
    EXPECT_EQ(inner, (Strs{"1", "2"}));
}

// Blanks here means the space character: tabs and line feeds stay.
TEST(StringUtil, TrimOnlyBlanks) {
    struct Case {
        const char* in;
        const char* left;
        const char* right;
    } cases[] = {
        {"  a b  ", "a b  ", "  a b"}, {"   ", "", ""}, {"", "", ""}, {"\ta\n", "\ta\n", "\ta\n"}, {"x", "x", "x"},
    };
    for (const auto& c : cases) {
        std::string l = c.in, r = c.in;
        CStringUtil::leftTrim(l);
        CStringUtil::rightTrim(r);
        EXPECT_EQ(l, c.left);
        EXPECT_EQ(r, c.right);
    }
}

// Hours are not wrapped at 24 and may exceed two digits. 3725 is 1 hour, 2 minutes and 5 seconds;
// negative input counts as 0.
TEST(StringUtil, ShiftTime) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},      {3725, "01:02:05"},    {172800, "48:00:00"}, {360000, "100:00:00"},
        {59, "00:00:59"},     {600, "00:10:00"},     {-5, "00:00:00"},     {INT_MAX, "596523:14:07"},
    };
    for (const auto& c : cases) EXPECT_EQ(CStringUtil::shiftTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
