#include "game/script/TextReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ScriptTestDir.h"

using namespace scripttest;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    CTextReader r;
    EXPECT_TRUE(r.SetText(text.data(), static_cast<int>(text.size())));
    std::vector<std::string> lines;
    std::string line;
    while (r.ReadLine(line)) lines.push_back(line);
    EXPECT_TRUE(r.IsEnd());
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TextReader, LineBreaksAndTheFinalEmptyLine) {
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\r\nb", {"a", "b", ""}},  // no final break: the same lines
        {"a\nb\n", {"a", "b", ""}},  // LF-only files are read line by line
        {"a\rb\r", {"a", "b", ""}},  // a lone CR does not swallow the next byte
        {"a\r\n\r\nb\r\n", {"a", "", "b", ""}},
        {"", {"", ""}},
        {"\r", {"", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(linesOf(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(TextReader, FixedCapacityLineEndsWithLfAndNul) {
    CTextReader r;
    r.SetText("hello\r\n", 7);
    char dst[16];
    ASSERT_TRUE(r.ReadLine(dst, sizeof dst));
    EXPECT_STREQ(dst, "hello\n");
    ASSERT_TRUE(r.ReadLine(dst, sizeof dst));
    EXPECT_STREQ(dst, "\n");
    EXPECT_FALSE(r.ReadLine(dst, sizeof dst));
}

TEST(TextReader, OverLongLineIsSkippedWholeByTheFixedCapacityRead) {
    CTextReader r;
    const std::string text = "0123456789\r\n012345\r\n";
    r.SetText(text.data(), static_cast<int>(text.size()));
    char dst[8];
    EXPECT_FALSE(r.ReadLine(dst, sizeof dst));
    EXPECT_FALSE(r.IsEnd());
    ASSERT_TRUE(r.ReadLine(dst, sizeof dst));  // 6 characters, LF and NUL fit exactly
    EXPECT_STREQ(dst, "012345\n");
    ASSERT_TRUE(r.ReadLine(dst, sizeof dst));
    EXPECT_STREQ(dst, "\n");
    EXPECT_TRUE(r.IsEnd());
}

TEST(TextReader, EmbeddedNulDoesNotEndTheText) {
    const std::string text("a\0b\r\nc", 6);
    const Lines lines = linesOf(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string("a\0b", 3));
    EXPECT_EQ(lines[1], "c");
}

TEST(TextReader, TextTooLongForItsTerminatorIsRefusedBeforeItIsRead) {
    // The length alone decides: the bytes past the first are never touched (the
    // check comes before the copy), so a small buffer stands in for 2 GB of text.
    const char small[8] = "Id\r\n1\r\n";
    CTextReader r;
    ASSERT_TRUE(r.SetText(small, 7));
    EXPECT_FALSE(r.SetText(small, INT32_MAX - 2));
    EXPECT_FALSE(r.SetText(small, INT32_MAX));
    std::string line;
    EXPECT_FALSE(r.ReadLine(line));  // a refused text leaves no lines behind
    EXPECT_EQ(r.GetBufferLength(), 0);
}

struct TextReaderFileTest : ScriptDirTest {};

TEST_F(TextReaderFileTest, ByteOrderMarkIsDroppedAndProtectedFilesDecoded) {
    put("bom.csv", "\xEF\xBB\xBFId\r\n");
    put("prot.csv", protect("\xEF\xBB\xBFId\r\n"));
    for (const char* name : {"bom.csv", "prot.csv"}) {
        CTextReader r;
        ASSERT_TRUE(r.ReadFile(name)) << name;
        std::string line;
        ASSERT_TRUE(r.ReadLine(line));
        EXPECT_EQ(line, "Id") << name;
    }
    CTextReader r;
    EXPECT_FALSE(r.ReadFile("missing.csv"));
    std::string line;
    EXPECT_FALSE(r.ReadLine(line));
}

}  // namespace
