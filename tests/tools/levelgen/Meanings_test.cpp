// The meanings file the build makes: the words of a level table, and their
// WordNet meanings, over the installed WordNet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tools/levelgen/Meanings.h"
#include "tools/levelgen/WordNet.h"

using namespace levelgen;

namespace {

const WordNet& wordnet() {
    static WordNet w = [] {
        WordNet out;
        std::string error;
        EXPECT_TRUE(out.load("/usr/share/wordnet", error)) << error;
        return out;
    }();
    return w;
}

TEST(Meanings, ALemmaHasItsMostFrequentSenseAndAnInflectionItsBaseForms) {
    const std::string cat = wordnet().meaningOf("cat");
    EXPECT_NE(cat.find("feline"), std::string::npos) << cat;
    EXPECT_EQ(wordnet().meaningOf("cats"), cat);
    // "ran" is in the verb exceptions (run); "hopped" doubles its consonant.
    EXPECT_EQ(wordnet().meaningOf("ran"), wordnet().meaningOf("run"));
    EXPECT_EQ(wordnet().meaningOf("hopped"), wordnet().meaningOf("hop"));
    EXPECT_EQ(wordnet().meaningOf("boxes"), wordnet().meaningOf("box"));
    // The definition stops before the example sentences.
    EXPECT_EQ(wordnet().meaningOf("stop").find('"'), std::string::npos) << wordnet().meaningOf("stop");
    // A sense WordNet spells only in capitals is a name's, not the word's: "abb"
    // is listed only as "ABB", a guerrilla group.
    EXPECT_EQ(wordnet().meaningOf("abb"), "");
    // Words WordNet does not hold have no meaning.
    for (const char* none : {"the", "xqzv", ""}) EXPECT_EQ(wordnet().meaningOf(none), "") << none;
}

TEST(Meanings, TheFileHasOneSortedLinePerDefinedWord) {
    int defined = -1;
    const std::string text = meaningsText({"zoo", "cat", "xqzv", "ant"}, wordnet(), &defined);
    EXPECT_EQ(defined, 3);
    const std::size_t ant = text.find("ant\t"), cat = text.find("\ncat\t"), zoo = text.find("\nzoo\t");
    EXPECT_EQ(ant, 0u) << text;
    ASSERT_NE(cat, std::string::npos) << text;
    ASSERT_NE(zoo, std::string::npos) << text;
    EXPECT_LT(cat, zoo);
    EXPECT_EQ(text.find("xqzv"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 3);
}

TEST(Meanings, LevelWordsAreTheBoardAndBonusWordsOfTheTable) {
    std::set<std::string> words;
    std::string error;
    ASSERT_TRUE(readLevelWords(std::string(WORDLINK_TEST_DATA) + "/levels/good/LevelConf.csv", words, error)) << error;
    EXPECT_EQ(words, (std::set<std::string>{"act", "cat", "top", "stop", "opt", "pot", "pots", "tops"}));

    EXPECT_FALSE(readLevelWords(std::string(WORDLINK_TEST_DATA) + "/levels/missing.csv", words, error));
    EXPECT_NE(error.find("missing.csv"), std::string::npos);
    const std::filesystem::path odd = std::filesystem::path(::testing::TempDir()) / "not_levels.csv";
    std::ofstream(odd) << "Id,name\nint,string\nx,y\n1,a\n";
    EXPECT_FALSE(readLevelWords(odd.string(), words, error));
    EXPECT_NE(error.find("answer"), std::string::npos) << error;
    std::filesystem::remove(odd);
}

}  // namespace
