/*
 * Checks the shop table loader: each row is kept under its id, and the rows with showType 1 also
 * make up the shop's list. The tables come from ShopConf.csv or from text built in memory, which
 * names just the columns a test needs. Lookups and the list must agree after a repeated id and
 * after a reload.
 */
#include "game/data/ShopConfigLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataTestTables.h"

using namespace datatest;
using ::testing::ElementsAre;

namespace {

struct ShopConfigFileTest : TablesDirTest {};

TEST_F(ShopConfigFileTest, ListsShowTypeOneAndReadsEveryColumn) {
    CShopConfigLoader loader;
    ASSERT_TRUE(scripts.LoadFile("ShopConf.csv", &loader));
    std::vector<int> listed = {99};
    EXPECT_EQ(loader.GetAllShopInfo(listed), 2);
    EXPECT_THAT(listed, ElementsAre(1, 3));  // 7 and 8 are offers shown elsewhere

    sShopConfig* bag = loader.GetConfig(3);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->Id, 3);
    EXPECT_EQ(bag->showType, 1);
    EXPECT_EQ(bag->Coins, 600);
    EXPECT_EQ(bag->Gift, 0);
    EXPECT_EQ(bag->Dollar, "5");
    EXPECT_EQ(bag->NoAds, 1);
    EXPECT_EQ(bag->Tips, "Bag of coins");
    EXPECT_EQ(bag->iconPng, "shop_3.png");
    EXPECT_EQ(bag->tipPng, "hot.png");
    EXPECT_EQ(bag->googleCode, "com.example.pack3");

    // Offer 7 is absent from the list yet can be looked up: showType limits the listing, not the
    // loading.
    ASSERT_NE(loader.GetConfig(7), nullptr);
    EXPECT_EQ(loader.GetConfig(7)->googleCode, "com.vesk.tibra.word5l");
    EXPECT_EQ(loader.GetConfig(7)->tipPng, "");
    EXPECT_EQ(loader.GetConfig(2), nullptr);
}

TEST(ShopConfigLoader, NoAdsIsOneOnlyForACellOfOne) {
    // The flag is a comparison with 1, not a test for nonzero: cells of 2 and -1 give 0, as does
    // an empty cell.
    const struct {
        const char* cell;
        int noAds;
    } cases[] = {{"1", 1}, {"2", 0}, {"0", 0}, {"", 0}, {"-1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        CShopConfigLoader loader;
        loadRows(loader, "Id,showType,Coins,NoAds", {std::string("4,1,100,") + c.cell});
        ASSERT_NE(loader.GetConfig(4), nullptr);
        EXPECT_EQ(loader.GetConfig(4)->NoAds, c.noAds);
    }
}

TEST(ShopConfigLoader, LaterRowWinsAndAReloadReplacesTheTable) {
    const char* header = "Id,showType,Coins";
    CShopConfigLoader loader;
    // Id 5 is first listed, then moved out of the list by a later row.
    loadRows(loader, header, {"5,1,100", "6,1,200", "5,2,300"});
    std::vector<int> listed;
    loader.GetAllShopInfo(listed);
    EXPECT_THAT(listed, ElementsAre(6));
    EXPECT_EQ(loader.GetConfig(5)->Coins, 300);

    EXPECT_FALSE(loader.OnFileLoad("ShopConf.csv", nullptr, nullptr));
    ParsedTable second(tableText(header, {"9,1,50"}));
    ASSERT_TRUE(loader.OnFileUpdate("ShopConf.csv", second.table, nullptr));
    // The vector still holds 6 from the earlier listing, so the exact match also shows that it is
    // cleared.
    loader.GetAllShopInfo(listed);
    EXPECT_THAT(listed, ElementsAre(9));
    EXPECT_EQ(loader.GetConfig(6), nullptr);
}

}  // namespace
