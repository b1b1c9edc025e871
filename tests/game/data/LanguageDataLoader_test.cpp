/*
 * Checks the text table loader with LanguageConfig.csv read through the fixture and with small
 * tables built in memory. Each test loads first, then looks up single texts by id or lists the ids
 * held. Both the handling of a repeated id and that of a second load are covered.
 */
#include "game/data/LanguageDataLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataTestTables.h"

using namespace datatest;
using ::testing::ElementsAre;

namespace {

struct LanguageDataFileTest : TablesDirTest {};

TEST_F(LanguageDataFileTest, ReadsTheTextsWithTheirLineBreaks) {
    CLanguageDataLoader loader;
    ASSERT_TRUE(scripts.LoadFile("LanguageConfig.csv", &loader));
    std::vector<int> ids;
    EXPECT_EQ(loader.GetAllLanguageInfo(ids), 4);
    EXPECT_THAT(ids, ElementsAre(1, 2, 101, 102));

    sLanguageConfig* warning = loader.GetLanguageConfig(2);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->ID, 2);
    EXPECT_EQ(warning->Explain, "warning");
    EXPECT_EQ(warning->English, "Already found");
    EXPECT_EQ(warning->Chinese, "已经找到了");

    ASSERT_NE(loader.GetLanguageConfig(102), nullptr);
    // The expected text holds a real line break, one character, not a backslash followed by n.
    EXPECT_EQ(loader.GetLanguageConfig(102)->English, "Swipe the letters\nto spell words");
    EXPECT_EQ(loader.GetLanguageConfig(999), nullptr);
}

TEST(LanguageDataLoader, LaterRowWinsAndAReloadReplacesTheTable) {
    const char* header = "ID,Explain,English,Chinese";
    CLanguageDataLoader loader;
    loadRows(loader, header, {"3,a,First,x", "4,b,Other,y", "3,c,Second,z"});
    EXPECT_EQ(loader.GetLanguageConfig(3)->English, "Second");

    EXPECT_FALSE(loader.OnFileLoad("LanguageConfig.csv", nullptr, nullptr));
    EXPECT_NE(loader.GetLanguageConfig(4), nullptr);

    ParsedTable second(tableText(header, {"9,n,Nine,九"}));
    ASSERT_TRUE(loader.OnFileUpdate("LanguageConfig.csv", second.table, nullptr));
    std::vector<int> ids;
    loader.GetAllLanguageInfo(ids);
    // Ids 3 and 4 are gone, so the update replaces the held table instead of merging into it.
    EXPECT_THAT(ids, ElementsAre(9));
}

}  // namespace
