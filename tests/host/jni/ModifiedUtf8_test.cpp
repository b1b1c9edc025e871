// The texts between the game and the Java VM: UTF-8 to the VM's modified UTF-8
// and back, with NUL and characters outside the BMP in the VM's own forms, and
// every malformed sequence replaced instead of passed on.
#include "host/jni/ModifiedUtf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::jni::FromModifiedUtf8;
using host::jni::ToModifiedUtf8;

// U+FFFD as UTF-8. It lies inside the BMP, so its three bytes are the same in both forms and serve
// as the expected replacement in either direction.
const std::string kFffd = "\xEF\xBF\xBD";

std::string From(const std::string& bytes) { return FromModifiedUtf8(bytes.data(), bytes.size()); }

// One row pairs a text's two forms; which one is the input depends on the test that reads it.
struct Case {
    const char* what;
    std::string utf8;
    std::string modified;
};

const std::vector<Case>& validCases() {
    // U+1F600 less 0x10000 is 0xF600, giving surrogates D83D and DE00, each written as three
    // bytes: ED A0 BD, ED B8 80. The NUL row passes length 3 because a plain literal would end at
    // "a", and "b" stands apart so the hex escape cannot absorb it.
    static const std::vector<Case> cases = {
        {"empty", "", ""},
        {"ASCII", "Level_12 $1.99", "Level_12 $1.99"},
        {"NUL", std::string("a\0b", 3), "a\xC0\x80" "b"},
        {"two bytes", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"last BMP character", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
        {"emoji U+1F600", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
        {"U+1D11E", "x\xF0\x9D\x84\x9Ey", "x\xED\xA0\xB4\xED\xB4\x9Ey"},
        {"U+10000", "\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
    };
    return cases;
}

TEST(ModifiedUtf8, ValidTextsTakeTheVmsFormsAndComeBackUnchanged) {
    for (const Case& c : validCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToModifiedUtf8(c.utf8), c.modified);
        EXPECT_EQ(From(c.modified), c.utf8);
        // NUL travels as C0 80, so the result can be handed over as a NUL-terminated string
        // without being cut.
        EXPECT_EQ(ToModifiedUtf8(c.utf8).find('\0'), std::string::npos);
    }
}

TEST(ModifiedUtf8, MalformedUtf8BecomesReplacementCharacters) {
    // The number of replacements matters too: C0 AF yields two, while E0 80 AF and a truncated F0
    // 9F 98 yield one each, and the "z" after the latter survives.
    const std::vector<Case> cases = {
        {"stray continuation", "a\x80" "b", "a" + kFffd + "b"},
        {"overlong slash", "\xC0\xAF", kFffd + kFffd},
        {"overlong three-byte", "\xE0\x80\xAF", kFffd},
        {"cut short at the end", "ab\xE4\xB8", "ab" + kFffd},
        {"cut short before ASCII", "\xF0\x9F\x98z", kFffd + "z"},
        {"encoded surrogate", "\xED\xA0\x80", kFffd},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd},
        {"no such lead byte", "\xF8", kFffd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToModifiedUtf8(c.utf8), c.modified);
    }
}

TEST(ModifiedUtf8, MalformedVmTextsBecomeReplacementCharacters) {
    // Bytes F0 9F 98 80, valid in the other direction, give four replacements here. Of two high
    // surrogates, only the first is replaced; the second still pairs with the low one.
    const std::vector<Case> cases = {
        // utf8 is what comes out, modified what went in.
        {"lone high surrogate", "x" + kFffd + "y", "x\xED\xA0\xBDy"},
        {"high surrogate at the end", "x" + kFffd, "x\xED\xA0\xBD"},
        {"lone low surrogate", kFffd, "\xED\xB8\x80"},
        {"two high surrogates then a low one", kFffd + "\xF0\x9F\x98\x80",
         "\xED\xA0\xBD\xED\xA0\xBD\xED\xB8\x80"},
        {"four-byte form", kFffd + kFffd + kFffd + kFffd, "\xF0\x9F\x98\x80"},
        {"overlong two-byte", kFffd + "z", "\xC1\x81z"},
        {"overlong three-byte", kFffd, "\xE0\x81\x81"},
        {"NUL in three bytes", kFffd, "\xE0\x80\x80"},
        {"cut short", "a" + kFffd, "a\xE4\xB8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(From(c.modified), c.utf8);
    }
}

}  // namespace
