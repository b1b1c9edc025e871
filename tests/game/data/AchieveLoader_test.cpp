/*
 * Checks how CAchieveLoader turns table rows into sAchieveConfig records, including the split of
 * the ExFun cell into a name and two integers. One test reads the fixture file through the script
 * loader; the others build small tables in memory with loadRows and look the record up by Id.
 */
#include "game/data/AchieveLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataTestTables.h"

using namespace datatest;
using ::testing::ElementsAre;

namespace {

// The rows below follow this column order: nine cells come before ExFun, and DropId closes the
// row.
const char* kHeader = "Id,Name,Type,Desc,Level,Reward,TargetCount,Param1,Param2,ExFun,DropId";

struct AchieveFileTest : TablesDirTest {};

TEST_F(AchieveFileTest, ReadsEveryColumnOfTheFile) {
    CAchieveLoader loader;
    ASSERT_TRUE(scripts.LoadFile("AchieveConfig.csv", &loader));
    std::vector<int> ids;
    EXPECT_EQ(loader.GetAllAchieve(ids), 3);
    EXPECT_THAT(ids, ElementsAre(1, 2, 3));

    sAchieveConfig* helper = loader.GetAchieveConfig(1);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->Id, 1);
    EXPECT_EQ(helper->Name, "Helper");
    EXPECT_EQ(helper->Type, 1);
    EXPECT_EQ(helper->Desc, "Use a hint");
    EXPECT_EQ(helper->Level, 1);
    EXPECT_EQ(helper->Reward, 20);
    EXPECT_EQ(helper->TargetCount, 1);
    EXPECT_EQ(helper->Param1, 0);
    EXPECT_EQ(helper->Param2, 0);
    EXPECT_EQ(helper->ExFun, "OnBuyHouse");
    EXPECT_EQ(helper->ExFunParam1, 3);
    EXPECT_EQ(helper->ExFunParam2, 7);
    EXPECT_EQ(helper->DropId, 5);

    EXPECT_EQ(loader.GetAchieveConfig(3)->Param1, 1);
    // An unknown Id gives null, so callers have to check before they use the record.
    EXPECT_EQ(loader.GetAchieveConfig(4), nullptr);
}

TEST(AchieveLoader, SplitsTheHookCell) {
    const struct {
        const char* cell;
        const char* name;
        int arg1;
        int arg2;
    } cases[] = {
        {"OnBuyHouse+3+7", "OnBuyHouse", 3, 7},
        {"", "", 0, 0},
        {"OnBuyHouse", "OnBuyHouse", 0, 0},
        {"OnBuyHouse++4", "OnBuyHouse", 4, 0},  // runs of "+" are one separator
        {"Hook+1+2+3", "Hook", 1, 2},
        {"+Hook+x+9", "Hook", 0, 9},  // a leading "+" makes no empty name; "x" reads as 0
    };
    for (const auto& c : cases) {
        // All cases share the same assertions, so the trace names the cell that failed.
        SCOPED_TRACE(c.cell);
        CAchieveLoader loader;
        loadRows(loader, kHeader, {std::string("1,n,1,d,1,20,1,0,0,") + c.cell + ",0"});
        sAchieveConfig* task = loader.GetAchieveConfig(1);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->ExFun, c.name);
        EXPECT_EQ(task->ExFunParam1, c.arg1);
        EXPECT_EQ(task->ExFunParam2, c.arg2);
    }
}

TEST(AchieveLoader, LaterRowWinsAndANullTableEmptiesIt) {
    CAchieveLoader loader;
    // Both rows have Id 4, and the second leaves ExFun empty, so a merge of the two would show up
    // as a leftover "Hook" and 1.
    loadRows(loader, kHeader, {"4,First,1,d,1,10,1,0,0,Hook+1+1,0", "4,Second,2,d,1,30,5,0,0,,0"});
    sAchieveConfig* task = loader.GetAchieveConfig(4);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Name, "Second");
    EXPECT_EQ(task->Reward, 30);
    EXPECT_EQ(task->ExFun, "");  // every field of the earlier row is replaced
    EXPECT_EQ(task->ExFunParam1, 0);

    // The call reports failure and still drops what was loaded before, so Id 4 is gone afterwards.
    EXPECT_FALSE(loader.OnFileLoad("AchieveConfig.csv", nullptr, nullptr));
    EXPECT_EQ(loader.GetAchieveConfig(4), nullptr);
}

}  // namespace
