/*
 * Checks the goods table loader in two ways: with GoodConfig.csv read through the fixture's script
 * loader, and with rows built in memory from a header and lines. After a load the goods are looked
 * up by id or listed, and a second load through OnFileUpdate must leave just the second table's
 * goods.
 */
#include "game/data/GoodDataLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataTestTables.h"

using namespace datatest;
using ::testing::ElementsAre;

namespace {

struct GoodDataFileTest : TablesDirTest {};

TEST_F(GoodDataFileTest, ReadsTheGoodsOfTheFile) {
    CGoodDataLoader loader;
    ASSERT_TRUE(scripts.LoadFile("GoodConfig.csv", &loader));
    sGoodData* coins = loader.GetGoodData(1000);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->goodid, 1000);
    EXPECT_EQ(coins->name, "金币");
    EXPECT_EQ(coins->englishName, "Coins");
    EXPECT_EQ(coins->icon, "coin.png");
    EXPECT_EQ(loader.GetGoodData(1), nullptr);

    // The stale 7 must vanish: each listing call clears the vector it is given before filling it.
    std::vector<int> pack = {7}, take = {7};
    EXPECT_EQ(loader.GetAllPackGoods(pack), 2);
    EXPECT_THAT(pack, ElementsAre(1000, 2001));
    EXPECT_EQ(loader.GetAllTakeGoods(take), 2);
    EXPECT_EQ(take, pack);
}

TEST(GoodDataLoader, KeepsItsGoodsWhenGivenNoTableAndReplacesThemOnReload) {
    const char* header = "goodid,name,englishName,icon";
    CGoodDataLoader loader;
    loadRows(loader, header, {"1000,a,Coins,c.png", "5,b,Five,f.png", "5,b2,Five again,f2.png"});
    ASSERT_NE(loader.GetGoodData(5), nullptr);
    EXPECT_EQ(loader.GetGoodData(5)->englishName, "Five again");  // later row wins

    // A null table is refused before the held goods are touched, so id 1000 is still found.
    EXPECT_FALSE(loader.OnFileLoad("GoodConfig.csv", nullptr, nullptr));
    EXPECT_NE(loader.GetGoodData(1000), nullptr);

    ParsedTable second(tableText(header, {"2000,x,Gem,g.png"}));
    ASSERT_TRUE(loader.OnFileUpdate("GoodConfig.csv", second.table, nullptr));
    std::vector<int> ids;
    loader.GetAllPackGoods(ids);
    EXPECT_THAT(ids, ElementsAre(2000));
    loader.Close();
    EXPECT_EQ(loader.GetGoodData(2000), nullptr);
}

}  // namespace
