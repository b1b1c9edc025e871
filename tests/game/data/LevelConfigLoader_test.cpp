/*
 * Checks how level rows become level data: which rows of a table count, how list cells are split,
 * and how the levels are then grouped into chapters. A table reaches the loader either from
 * LevelConf.csv through the script loader or from text built here and parsed in memory. A load
 * replaces the levels held before, and a null table leaves none.
 */
#include "game/data/LevelConfigLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DataTestTables.h"

using namespace datatest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

const char* kHeader = "Id,chapterId,topic,answer,bonusAnswer,bonusPoint,layout,winAnswer,reward";

// A level line of Id and chapter with fixed words.
std::string level(int id, int chapter) {
    // The two commas at the end leave winAnswer and reward empty. For level(7, 2) the line is
    // 7,2,A+B,AB,BA,1,level.json,,
    return std::to_string(id) + "," + std::to_string(chapter) + ",A+B,AB,BA,1,level.json,,";
}

struct LevelConfigFileTest : TablesDirTest {};

TEST_F(LevelConfigFileTest, ReadsEveryColumnOfTheFileFoundThroughTheSearchPaths) {
    CLevelConfigLoader loader;
    ASSERT_EQ(loader.Create(), 1);
    ASSERT_TRUE(scripts.LoadFile("LevelConf.csv", &loader));

    std::vector<int> ids;
    EXPECT_EQ(loader.GetAllLevelInfo(ids), 3);
    EXPECT_THAT(ids, ElementsAre(1, 2, 3));  // ascending whatever the row order

    sLevelData* one = loader.GetLevelConfig(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Id, 1);
    EXPECT_EQ(one->chapterId, 1);
    EXPECT_THAT(one->topic, ElementsAre("O", "D", "G"));
    EXPECT_THAT(one->answer, ElementsAre("DOG", "GOD"));
    EXPECT_THAT(one->bonusAnswer, ElementsAre("DO", "GO"));
    EXPECT_EQ(one->bonusPoint, 1);
    EXPECT_EQ(one->layout, "level_1.json");
    EXPECT_THAT(one->winAnswer, ElementsAre(Pair(0, 30), Pair(1, 50)));
    EXPECT_THAT(one->reward, ElementsAre(100, 300));

    sLevelData* two = loader.GetLevelConfig(2);
    ASSERT_NE(two, nullptr);
    EXPECT_THAT(two->reward, IsEmpty());
    EXPECT_THAT(loader.GetLevelConfig(3)->reward, ElementsAre(50, 150));
    EXPECT_EQ(loader.GetLevelConfig(4), nullptr);
    EXPECT_EQ(loader.GetLevelConfig(0), nullptr);
}

TEST(LevelConfigLoader, ReadsRowsTwoToSizeMinusTwoOnly) {
    // The two rows after the column names and the last row are never levels,
    // whatever they hold. The last row is the empty one the final line break makes
    // (the reader supplies the break when the file lacks it).
    const std::string body = std::string(kHeader) + "\r\n" + level(90, 9) + "\r\n" + level(91, 9) + "\r\n" +
                             level(1, 1) + "\r\n" + level(2, 1) + "\r\n" + level(99, 9);
    struct Case {
        std::string text;
        int rows;
        std::vector<int> ids;
    };
    // The body gives 6 rows after the column names, at positions 0 to 5: 90, 91, 1, 2, 99 and the
    // empty one. Positions 2 to 4 are read, which yields 1, 2 and 99. With 3 rows the range would
    // run from 2 to 1, and with 1 row from 2 to -1, so both tables load nothing and still succeed.
    const Case cases[] = {
        {body + "\r\n", 6, {1, 2, 99}},
        {body, 6, {1, 2, 99}},
        {std::string(kHeader) + "\r\n" + level(1, 1) + "\r\n" + level(2, 1) + "\r\n", 3, {}},
        {std::string(kHeader) + "\r\n", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParsedTable parsed(c.text);
        ASSERT_NE(parsed.table, nullptr);
        ASSERT_EQ(parsed.table->Size(), c.rows);
        CLevelConfigLoader loader;
        ASSERT_TRUE(loader.OnFileLoad("LevelConf.csv", parsed.table, nullptr));
        std::vector<int> ids;
        EXPECT_EQ(loader.GetAllLevelInfo(ids), static_cast<int>(c.ids.size()));
        EXPECT_EQ(ids, c.ids);
    }
}

struct SplitCase {
    const char* topic;
    const char* winAnswer;
    const char* reward;
    std::vector<std::string> letters;
    std::map<int, int> coins;
    std::vector<int> wheel;
};

TEST(LevelConfigLoader, SplitsTheListCells) {
    // Empty pieces are dropped, so A+B++C gives three letters and 100--300 gives 100 and 300, not
    // a negative number. A winAnswer piece counts just when it is one key and one value: 1=2=3 and
    // a lone 7 are skipped. With 4=10+4=20 the later value replaces the first.
    const SplitCase cases[] = {
        {"A+B++C", "0=30+2=50", "50-150", {"A", "B", "C"}, {{0, 30}, {2, 50}}, {50, 150}},
        {"+X+", "1=2=3+7", "80", {"X"}, {}, {80}},
        {"Q", "4=10+4=20", "100--300", {"Q"}, {{4, 20}}, {100, 300}},
        {"", "", "", {}, {}, {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(std::string("topic ") + c.topic + ", winAnswer " + c.winAnswer + ", reward " + c.reward);
        CLevelConfigLoader loader;
        loadRows(loader, kHeader, {std::string("5,1,") + c.topic + ",AB,,1,l.json," + c.winAnswer + "," + c.reward});
        sLevelData* data = loader.GetLevelConfig(5);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->topic, c.letters);
        EXPECT_EQ(data->winAnswer, c.coins);
        EXPECT_EQ(data->reward, c.wheel);
    }
}

TEST(LevelConfigLoader, LaterRowWithTheSameIdWins) {
    CLevelConfigLoader loader;
    // Another level stands between the two rows of id 7, so the later row must replace the earlier
    // by id, not as its neighbour.
    loadRows(loader, kHeader, {"7,1,A+B,AB,,1,first.json,,", level(8, 1), "7,2,C+D,CD,,3,second.json,,"});
    sLevelData* seven = loader.GetLevelConfig(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->layout, "second.json");
    EXPECT_EQ(seven->chapterId, 2);
    std::vector<int> ids;
    EXPECT_EQ(loader.GetAllLevelInfo(ids), 2);
}

TEST(LevelConfigLoader, NullTableEmptiesTheLevelsAndFails) {
    CLevelConfigLoader loader;
    loadRows(loader, kHeader, {level(1, 1)});
    ASSERT_NE(loader.GetLevelConfig(1), nullptr);
    // Unlike the goods and text loaders, this one drops its levels when it refuses a null table,
    // so a caller has no old levels to fall back on.
    EXPECT_FALSE(loader.OnFileLoad("LevelConf.csv", nullptr, nullptr));
    EXPECT_EQ(loader.GetLevelConfig(1), nullptr);
}

TEST(LevelConfigLoader, ReloadReplacesTheWholeTable) {
    CLevelConfigLoader loader;
    loadRows(loader, kHeader, {level(1, 1), level(2, 1)});
    ParsedTable second(tableText(kHeader, {level(3, 1)}));
    ASSERT_TRUE(loader.OnFileUpdate("LevelConf.csv", second.table, nullptr));
    std::vector<int> ids;
    loader.GetAllLevelInfo(ids);
    EXPECT_THAT(ids, ElementsAre(3));
    loader.Close();
    EXPECT_EQ(loader.GetAllLevelInfo(ids), 0);
}

TEST(LevelConfigLoader, ChapterMembersStopAtTheNextChapter) {
    std::vector<std::string> rows;
    // Integer division puts ten levels in a chapter: id 10 gives (10 - 1) / 10 + 1 = 1 and id 11
    // gives 2.
    for (int id = 1; id <= 30; ++id) rows.push_back(level(id, (id - 1) / 10 + 1));
    rows.push_back(level(31, 2));  // past chapter 3: never reached by the walk
    CLevelConfigLoader loader;
    loadRows(loader, kHeader, rows);
    std::vector<int> ids = {42};
    // The walk goes up by id and ends at level 21, the first of a higher chapter, so level 31 is
    // not counted although it names chapter 2.
    EXPECT_EQ(loader.GetItemInChapter(2, ids), 10);
    EXPECT_THAT(ids, ElementsAre(11, 12, 13, 14, 15, 16, 17, 18, 19, 20));
    EXPECT_EQ(loader.GetItemInChapter(4, ids), 0);
    EXPECT_THAT(ids, IsEmpty());
}

TEST(LevelConfigLoader, ChapterCountIsNeverNegative) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int chapters;
    };
    // With N levels the count is the chapter of the level whose id is N-1. Four levels look at
    // level 3 and give 2. Ids 10, 20 and 30 look for level 2, find none and take the highest
    // chapter, 3. Two levels of chapter -5 look at level 1, and its -5 is raised to 0.
    const Case cases[] = {
        {"levels 1..4 in two chapters: chapter of level 3", {level(1, 1), level(2, 1), level(3, 2), level(4, 2)}, 2},
        {"last chapter of one level: level N-1 is in the chapter before", {level(1, 1), level(2, 1), level(3, 2)}, 1},
        {"no level N-1: the highest chapter", {level(10, 1), level(20, 3), level(30, 2)}, 3},
        {"a single level", {level(1, 4)}, 4},
        {"negative chapter numbers", {level(1, -5), level(2, -5)}, 0},
        {"no levels", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLevelConfigLoader loader;
        loadRows(loader, kHeader, c.rows);
        EXPECT_EQ(loader.GetChapterTotalNum(), c.chapters);
    }
}

}  // namespace
