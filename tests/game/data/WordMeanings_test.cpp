/*
 * Checks a word-to-definition lookup parsed from text that has one word, a tab and its definition
 * per line. The words must be in lower case and in strictly rising order, and a text is taken
 * whole or not at all. Loading from a path reads the file first, and a failure there leaves the
 * lookup empty too.
 */
#include "game/data/WordMeanings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(WordMeanings, FindsEachWordOfASortedFile) {
    CWordMeanings m;
    std::string error;
    ASSERT_TRUE(m.parse("ant\ta social insect\nbee\tan insect that makes honey\ncat\ta small feline\n", error)) << error;
    EXPECT_EQ(m.size(), 3u);
    EXPECT_EQ(m.find("ant").value_or(""), "a social insect");
    EXPECT_EQ(m.find("bee").value_or(""), "an insect that makes honey");
    EXPECT_EQ(m.find("cat").value_or(""), "a small feline");
    // Board letters are shown in capitals; the lookup takes either case.
    EXPECT_EQ(m.find("BEE").value_or(""), "an insect that makes honey");
    // The misses cover both ends of the order, the gaps between words, a prefix of ant and a word
    // that starts with ant.
    for (const char* missing : {"", "aardvark", "an", "ants", "bed", "dog"}) EXPECT_FALSE(m.find(missing)) << missing;
}

TEST(WordMeanings, KeepsUtf8AndToleratesCrlfBlankLinesAndNoFinalNewline) {
    CWordMeanings m;
    std::string error;
    // The literal is split after the byte order mark because c, a, f and e are hex digits and
    // would be read as part of the \xBF escape. The mark must not become part of the first word.
    ASSERT_TRUE(m.parse("\xEF\xBB\xBF" "cafe\ta small restaurant \xE2\x80\x94 caf\xC3\xA9\r\n\r\nzoo\ta park of animals", error))
        << error;
    EXPECT_EQ(m.find("cafe").value_or(""), "a small restaurant \xE2\x80\x94 caf\xC3\xA9");
    EXPECT_EQ(m.find("zoo").value_or(""), "a park of animals");
    EXPECT_EQ(m.size(), 2u);
}

TEST(WordMeanings, RefusesAMalformedFileWholeWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"ant\tinsect\nbee insect\n", "line 2: no tab"},
        {"\tinsect\n", "line 1: no word"},
        {"ant\t\n", "line 1: no definition"},
        {"ant\tan\tinsect\n", "line 1: a tab inside"},
        {"Ant\tinsect\n", "line 1: the word is not in lower case"},
        {"bee\tinsect\nant\tinsect\n", "line 2: \"ant\" out of order"},
        {"ant\tinsect\nant\tother\n", "line 2: \"ant\" twice"},
    };
    for (const Case& c : cases) {
        CWordMeanings m;
        std::string first;
        // A good text is loaded first, so that size 0 afterwards shows the refused parse cleared
        // the old words too.
        ASSERT_TRUE(m.parse("ant\tloaded before\n", first));
        std::string error;
        EXPECT_FALSE(m.parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(m.size(), 0u) << c.text;
        EXPECT_FALSE(m.find("ant")) << c.text;
    }
}

TEST(WordMeanings, LoadsThroughTheFileUtilitiesAndReportsAMissingFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "wordlink_meanings_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / CWordMeanings::kFileName).string();
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before load reads it.
    std::ofstream(path, std::ios::binary) << "gas\ta fluid that fills any space\nsag\tto sink or bend downward\n";

    CWordMeanings m;
    std::string error;
    ASSERT_TRUE(m.load(path, error)) << error;
    EXPECT_EQ(m.find("sag").value_or(""), "to sink or bend downward");

    std::filesystem::remove(path);
    EXPECT_FALSE(m.load(path, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_FALSE(m.find("sag"));
    std::filesystem::remove_all(dir);
}

}  // namespace
