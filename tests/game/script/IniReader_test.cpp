/*
 * Checks the INI reader from text to typed values: lines are sorted into sections, and each value
 * becomes an integer or a text by its form alone. Lookups go by section and key, with GetValue()
 * returning null and getInt() the given default on a miss. Most tests parse a string directly; the
 * last ones go through files, where protection and the second extension come into play.
 */
#include "game/script/IniReader.h"

#include <gtest/gtest.h>

#include "ScriptTestDir.h"

using namespace scripttest;

namespace {

// The length is passed along, so the text needs no terminator. The ASSERT leaves only this helper
// and not the calling test.
void parse(CIniReader& ini, const std::string& text) {
    ASSERT_TRUE(ini.ReadText(text.data(), static_cast<int>(text.size())));
}

TEST(IniReader, ValuesAreIntegersOnlyWhenAllDigits) {
    // Spaces around a value are trimmed, and what remains is an integer only if it is all digits
    // and fits an int. An empty value counts as the integer 0, while a sign, a dot or an inner
    // space makes it text.
    struct Case {
        const char* line;
        int type;
        int number;
        const char* text;
    } cases[] = {
        {"K=30", SDataContent::TYPE_INT, 30, ""},
        {"K =  30  ", SDataContent::TYPE_INT, 30, ""},
        {"K=", SDataContent::TYPE_INT, 0, ""},
        {"K=007", SDataContent::TYPE_INT, 7, ""},
        {"K=2147483647", SDataContent::TYPE_INT, 2147483647, ""},
        {"K=2147483648", SDataContent::TYPE_TEXT, 0, "2147483648"},  // does not fit: kept as text
        {"K=99999999999999999999", SDataContent::TYPE_TEXT, 0, "99999999999999999999"},
        {"K=-30", SDataContent::TYPE_TEXT, 0, "-30"},
        {"K=30.0", SDataContent::TYPE_TEXT, 0, "30.0"},
        {"K=3 0", SDataContent::TYPE_TEXT, 0, "3 0"},
        {"K=http://host/time?a=b", SDataContent::TYPE_TEXT, 0, "http://host/time?a=b"},
        {"K=\t5", SDataContent::TYPE_TEXT, 0, "\t5"},  // tabs are not trimmed
    };
    for (const auto& c : cases) {
        CIniReader ini;
        parse(ini, std::string("[S]\r\n") + c.line + "\r\n");
        const SDataContent* v = ini.GetValue("S", "K");
        ASSERT_NE(v, nullptr) << c.line;
        EXPECT_EQ(v->type, c.type) << c.line;
        if (c.type == SDataContent::TYPE_INT) {
            EXPECT_EQ(v->getInt(), c.number) << c.line;
            EXPECT_EQ(v->size, 4);
            EXPECT_EQ(ini.getInt("S", "K", -1), c.number) << c.line;
        } else {
            EXPECT_STREQ(v->getText(), c.text) << c.line;
            // The size of a text includes its terminating zero, so "-30" has size 4, just like an
            // integer. The type, not the size, tells the two apart.
            EXPECT_EQ(v->size, static_cast<int>(std::string(c.text).size() + 1));
            // A text value counts as a miss for getInt(), even when it looks like a number, as -30
            // does.
            EXPECT_EQ(ini.getInt("S", "K", -1), -1) << c.line;
        }
    }
}

TEST(IniReader, GetIntFallsBackToTheDefault) {
    CIniReader ini;
    parse(ini, "[SYSTEM]\r\nTIPS_COST=30\r\n");
    EXPECT_EQ(ini.getInt("SYSTEM", "TIPS_COST", 0), 30);
    EXPECT_EQ(ini.getInt("SYSTEM", "MISSING", 5), 5);
    // The key exists, but in another section: lookups do not search across sections.
    EXPECT_EQ(ini.getInt("FIGHT", "TIPS_COST", 5), 5);
    EXPECT_EQ(ini.getInt("", "TIPS_COST", 5), 5);
    EXPECT_EQ(ini.getInt("SYSTEM", "", 5), 5);
}

TEST(IniReader, CommentsSectionsAndIgnoredLines) {
    CIniReader ini;
    // Comment marks count only at the very start of a line. Leading spaces are cut from keys, tabs
    // are not, and lines with an unclosed bracket or without an equals sign are skipped without
    // failing the parse.
    parse(ini,
          "EARLY=1\r\n"
          "# comment\r\n"
          "// comment=2\r\n"
          "[SYSTEM]\r\n"
          "  # indented=3\r\n"
          "\tTAB=4\r\n"
          "[broken\r\n"
          "no equals sign\r\n"
          "A=1=2\r\n"
          "  [ FIGHT ]  \r\n"
          "B=5\r\n");
    EXPECT_EQ(ini.m_mapSections.size(), 2u);
    EXPECT_EQ(ini.GetValue("SYSTEM", "EARLY"), nullptr);  // before any section
    EXPECT_EQ(ini.getInt("SYSTEM", "# indented", 0), 3);  // not a comment once indented
    EXPECT_EQ(ini.getInt("SYSTEM", "\tTAB", 0), 4);
    // The line is split at its first equals sign, so later ones belong to the value.
    EXPECT_STREQ(ini.GetValue("SYSTEM", "A")->getText(), "1=2");
    EXPECT_EQ(ini.getInt(" FIGHT ", "B", 0), 5);  // the name between the brackets, untrimmed
}

TEST(IniReader, RepeatedSectionKeepsOnlyTheKeysAfterItsLastHeader) {
    CIniReader ini;
    // The second [SYSTEM] header empties the section, which drops A=1 and B=2. What follows it
    // leaves B=20 and D=5, so two keys.
    parse(ini, "[SYSTEM]\r\nA=1\r\nB=2\r\n[FIGHT]\r\nC=3\r\n[SYSTEM]\r\nB=20\r\nD=4\r\nD=5\r\n");
    EXPECT_EQ(ini.GetValue("SYSTEM", "A"), nullptr);  // only before the first header: gone
    EXPECT_EQ(ini.getInt("SYSTEM", "A", -1), -1);
    EXPECT_EQ(ini.getInt("SYSTEM", "B", 0), 20);
    EXPECT_EQ(ini.getInt("SYSTEM", "D", 0), 5);  // a repeated key: the later value
    EXPECT_EQ(ini.m_mapSections.at("SYSTEM").size(), 2u);
    EXPECT_EQ(ini.getInt("FIGHT", "C", 0), 3);  // other sections are not touched
    // A header repeated with nothing after it leaves the section empty but present.
    CIniReader emptied;
    parse(emptied, "[SYSTEM]\r\nA=1\r\n[SYSTEM]\r\n");
    ASSERT_EQ(emptied.m_mapSections.count("SYSTEM"), 1u);
    EXPECT_TRUE(emptied.m_mapSections.at("SYSTEM").empty());
}

TEST(IniReader, LineEndsAndByteOrderMark) {
    // Covers bare line feeds, a last line without a break, a byte-order mark before the first
    // bracket and bare carriage returns. A mark left in place would keep [S] from being seen as a
    // header, and both lookups would miss.
    for (const std::string text : {"[S]\nA=1\nB=x\n", "[S]\r\nA=1\r\nB=x", "\xEF\xBB\xBF[S]\r\nA=1\r\nB=x\r\n",
                                   "[S]\rA=1\rB=x\r"}) {
        CIniReader ini;
        parse(ini, text);
        EXPECT_EQ(ini.getInt("S", "A", 0), 1) << testing::PrintToString(text);
        ASSERT_NE(ini.GetValue("S", "B"), nullptr);
        EXPECT_STREQ(ini.GetValue("S", "B")->getText(), "x");
    }
}

TEST(IniReader, ValuesCopyAndMoveSafely) {
    SDataContent a;
    a.setText("hello");
    SDataContent b = a;
    SDataContent c;
    c = b;
    SDataContent& alias = c;
    c = alias;  // self-assignment keeps the text
    SDataContent d = std::move(a);
    EXPECT_STREQ(b.getText(), "hello");
    EXPECT_STREQ(c.getText(), "hello");
    EXPECT_STREQ(d.getText(), "hello");
    // A moved-from value is explicitly empty, not merely unspecified as with many standard types.
    EXPECT_EQ(a.type, SDataContent::TYPE_EMPTY);
    // Changing the type drops the old text, and getText() on an integer gives an empty string, not
    // null.
    d.setInt(3);
    EXPECT_EQ(d.getInt(), 3);
    EXPECT_STREQ(d.getText(), "");
    d.clear();
    EXPECT_EQ(d.size, 0);
}

struct IniReaderFileTest : ScriptDirTest {};

TEST_F(IniReaderFileTest, ProtectedAndIneTwinRead) {
    // Only the .ine file exists at this point, so asking for config.ini has to fall back to it.
    // The search path is needed because the name is given without its folder.
    put("res/config.ine", protect("[SYSTEM]\r\nSYSTEM_SDK_HAVE=1\r\n[FIGHT]\r\nFIGHT_APPWALL_COIN=7\r\n"));
    files.setSearchPaths({"res"});
    CIniReader ini;
    ASSERT_TRUE(ini.ReadFile("config.ini"));
    EXPECT_EQ(ini.getInt("SYSTEM", "SYSTEM_SDK_HAVE", 0), 1);
    EXPECT_EQ(ini.getInt("FIGHT", "FIGHT_APPWALL_COIN", 5), 7);

    put("res/config.ini", "[SYSTEM]\r\nTIPS_COST=40\r\n");  // the plain name wins
    // A fresh reader for each read, so no value from the earlier file can satisfy the check.
    CIniReader plain;
    ASSERT_TRUE(plain.ReadFile("config.ini"));
    EXPECT_EQ(plain.getInt("SYSTEM", "TIPS_COST", 0), 40);

    // A protected file under the plain name reads like the plain text.
    put("res/config.ini", protect("\xEF\xBB\xBF[SYSTEM]\r\nTIPS_COST=50\r\nSERVER_IP_TIME=http://t/x\r\n"));
    CIniReader prot;
    ASSERT_TRUE(prot.ReadFile("config.ini"));
    EXPECT_EQ(prot.getInt("SYSTEM", "TIPS_COST", 0), 50);
    ASSERT_NE(prot.GetValue("SYSTEM", "SERVER_IP_TIME"), nullptr);
    EXPECT_STREQ(prot.GetValue("SYSTEM", "SERVER_IP_TIME")->getText(), "http://t/x");
}

TEST_F(IniReaderFileTest, UnreadableFileFails) {
    CIniReader ini;
    EXPECT_FALSE(ini.ReadFile("config.ini"));
    // This name has no extension that could be exchanged for the second one, and it must fail just
    // the same.
    EXPECT_FALSE(ini.ReadFile("noext"));
    // The file is there, but a marker without content cannot be decoded, and that failure is
    // passed on.
    put("marker.ini", "%$@3^");
    EXPECT_FALSE(ini.ReadFile("marker.ini"));
}

}  // namespace
