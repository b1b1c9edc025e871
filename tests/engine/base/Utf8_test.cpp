/*
 * Decodes whole byte strings one code point at a time and compares the results with a table of
 * valid and malformed input. Each rejected piece shows up as kBad, so the table also fixes how
 * many bytes one error consumes.
 */
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr uint32_t kBad = 0xFFFD;

std::vector<uint32_t> decode(const std::string& s) {
    std::vector<uint32_t> out;
    // nextCodePoint moves i itself; it must consume at least one byte even on bad input, or this
    // loop would not end.
    for (size_t i = 0; i < s.size();) out.push_back(nextCodePoint(s, i, kBad));
    return out;
}

TEST(Utf8Test, DecodesEachCharacterOnlyFromItsShortestForm) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<uint32_t> want;
    };
    // A well-shaped sequence with a forbidden value gives one kBad for its whole length, while F8
    // and its four stray continuation bytes give one each.
    const Case cases[] = {
        {"ascii", "a\n", {'a', '\n'}},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"the last character", "\xf4\x8f\xbf\xbf", {0x10FFFF}},
        {"overlong line break", "\xc0\x8a", {kBad}},
        {"overlong slash in three bytes", "\xe0\x80\xaf", {kBad}},
        {"overlong in four bytes", "\xf0\x82\x82\xac", {kBad}},
        {"a surrogate", "\xed\xa0\x80", {kBad}},
        {"past U+10FFFF", "\xf4\x90\x80\x80", {kBad}},
        {"a lead byte no character has", "\xf8\x88\x80\x80\x80", {kBad, kBad, kBad, kBad, kBad}},
        {"a lone continuation byte", "\x80" "a", {kBad, 'a'}},
        {"cut short, the walk goes on at the byte that broke it", "\xe2\x82" "a", {kBad, 'a'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.want) << c.what;
}

}  // namespace
}  // namespace engine
