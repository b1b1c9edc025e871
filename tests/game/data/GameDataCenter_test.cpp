/*
 * Opens the game's data center over a resource folder and checks what its loaders return: for the
 * fixture tables, for a folder without tables, and for the source and shipped folders, which must
 * read the same. Each test goes through open, which sets the resource root and the writable path
 * before it creates the client global that hands out the center. The file utilities and the client
 * global are shared state, so the fixture cleans them up between tests.
 */
#include "game/data/GameDataCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DataTestTables.h"
#include "game/app/ClientGlobal.h"
#include "game/data/IAchieveLoader.h"
#include "game/data/IGoodDataLoader.h"
#include "game/data/ILanguageConfigLoader.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/data/IShopConfigLoader.h"
#include "game/script/IniReader.h"

using namespace datatest;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

// The whole registry over a resource folder, with a fresh writable folder.
struct DataCenterTest : ::testing::Test {
    fs::path save;
    void SetUp() override {
        // Process id and test name together keep test runs going on at the same time out of each
        // other's folder.
        save = fs::temp_directory_path() / ("wordlink-data-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything an aborted run left under the same name, so that "empty" really has no
        // tables.
        fs::remove_all(save);
        fs::create_directories(save / "empty");
        engine::FileUtils::getInstance().reset();
    }
    void TearDown() override {
        // The global goes first, while the file utilities are still set up and its writable folder
        // still exists.
        DestroyClientGlobal();
        engine::FileUtils::getInstance().reset();
        fs::remove_all(save);
    }
    // Gives null when the global could not be created, so tests assert on the result before they
    // use it.
    IGameDataCenter* open(const std::string& root) {
        UseGameResources(root);
        engine::FileUtils::getInstance().setWritablePath(save.string() + "/");
        CClientGlobal* global = CreateClientGlobalForTools();
        return global ? global->GetGameDataCenter() : nullptr;
    }
};

TEST_F(DataCenterTest, TheRegistryLoadsEveryTableOfTheFolder) {
    IGameDataCenter* data = open(kTablesDir);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->GetLevelConf(), nullptr);
    ASSERT_NE(data->GetGoodDataLoader(), nullptr);
    ASSERT_NE(data->GetShopConf(), nullptr);
    ASSERT_NE(data->GetLanguageConf(), nullptr);
    ASSERT_NE(data->GetAchieveLoader(), nullptr);

    std::vector<int> ids;
    data->GetLevelConf()->GetAllLevelInfo(ids);
    EXPECT_THAT(ids, ElementsAre(1, 2, 3));
    ASSERT_NE(data->GetLevelConf()->GetLevelConfig(3), nullptr);
    EXPECT_EQ(data->GetLevelConf()->GetLevelConfig(3)->layout, "level_3.json");
    EXPECT_NE(data->GetGoodDataLoader()->GetGoodData(1000), nullptr);
    // ids still holds 1, 2, 3 from the levels; the exact match on 1, 3 shows that the list is
    // replaced, not appended to.
    data->GetShopConf()->GetAllShopInfo(ids);
    EXPECT_THAT(ids, ElementsAre(1, 3));
    ASSERT_NE(data->GetLanguageConf()->GetLanguageConfig(1), nullptr);
    EXPECT_EQ(data->GetLanguageConf()->GetLanguageConfig(1)->English, "No word is that long");
    data->GetAchieveLoader()->GetAllAchieve(ids);
    EXPECT_THAT(ids, ElementsAre(1, 2, 3));
}

TEST_F(DataCenterTest, MissingTablesLeaveEmptyLoadersAndASecondCallGivesTheSameCenter) {
    IGameDataCenter* data = open((save / "empty").string());
    ASSERT_NE(data, nullptr);  // a folder without tables still gives a data center
    std::vector<int> ids = {1};
    EXPECT_EQ(data->GetLevelConf()->GetAllLevelInfo(ids), 0);
    EXPECT_EQ(data->GetLevelConf()->GetChapterTotalNum(), 0);
    EXPECT_EQ(data->GetShopConf()->GetConfig(7), nullptr);
    EXPECT_EQ(data->GetLanguageConf()->GetLanguageConfig(1), nullptr);
    EXPECT_EQ(data->GetGoodDataLoader()->GetAllPackGoods(ids), 0);
    EXPECT_EQ(data->GetAchieveLoader()->GetAllAchieve(ids), 0);
    EXPECT_EQ(CreateGameDataCenter(), data);
}

// Everything the game reads from a data folder, as one text to compare.
std::string snapshot(IGameDataCenter& data, CIniReader* ini) {
    std::ostringstream out;
    std::vector<int> ids;
    data.GetLevelConf()->GetAllLevelInfo(ids);
    for (int id : ids) {
        // Dereferenced without a check because the id was just listed by the same loader.
        const sLevelData& l = *data.GetLevelConf()->GetLevelConfig(id);
        out << "level " << l.Id << " " << l.chapterId << " " << l.bonusPoint << " " << l.layout << " |";
        // The bars between lists keep their borders visible: topic "a b" with answer "c" gives "a
        // b | c", while "a" with "b c" gives "a | b c". Without them both would read the same.
        for (const auto& s : l.topic) out << " " << s;
        out << " |";
        for (const auto& s : l.answer) out << " " << s;
        out << " |";
        for (const auto& s : l.bonusAnswer) out << " " << s;
        out << " |";
        for (const auto& e : l.winAnswer) out << " " << e.first << "=" << e.second;
        out << " |";
        for (int r : l.reward) out << " " << r;
        out << "\n";
    }
    out << "chapters " << data.GetLevelConf()->GetChapterTotalNum() << "\n";
    data.GetGoodDataLoader()->GetAllPackGoods(ids);
    for (int id : ids) out << "goods " << id << " " << data.GetGoodDataLoader()->GetGoodData(id)->englishName << "\n";
    // Probes each id from 0 to 100 instead of asking for a list. Gaps give null and print nothing,
    // and an id above 100 would not take part in the comparison.
    for (int id = 0; id <= 100; ++id) {
        if (const sShopConfig* s = data.GetShopConf()->GetConfig(id)) {
            out << "shop " << s->Id << " " << s->showType << " " << s->Coins << " " << s->Dollar << " " << s->NoAds
                << " " << s->Tips << " " << s->iconPng << " " << s->tipPng << " " << s->googleCode << "\n";
        }
    }
    data.GetLanguageConf()->GetAllLanguageInfo(ids);
    for (int id : ids) out << "text " << id << " " << data.GetLanguageConf()->GetLanguageConfig(id)->English << "\n";
    data.GetAchieveLoader()->GetAllAchieve(ids);
    for (int id : ids) {
        const sAchieveConfig& a = *data.GetAchieveLoader()->GetAchieveConfig(id);
        out << "task " << a.Id << " " << a.Type << " " << a.Reward << " " << a.TargetCount << " " << a.Name << "\n";
    }
    // A missing key prints as -1, so a key lost in one folder shows up as a difference. Without an
    // ini the whole line is left out.
    if (ini) {
        out << "ini " << ini->getInt("SYSTEM", "TIPS_COST", -1) << " " << ini->getInt("SYSTEM", "SYSTEM_SDK_HAVE", -1)
            << " " << ini->getInt("FIGHT", "FIGHT_APPWALL_COIN", -1) << "\n";
    }
    return out.str();
}

// Gives fewer than n bytes, or none, when the file is short or cannot be opened: the string is cut
// to the count actually read. A comparison with the marker then fails instead of matching padding.
std::string firstBytes(const fs::path& file, size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(&bytes[0], static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The build's resource folder holds the same data as res/, in its protected form.
TEST_F(DataCenterTest, TheShippedFolderReadsLikeTheSourceFolder) {
    const fs::path shipped = WORDLINK_SHIPPED_RES;
    for (const char* table : {"LevelConf", "GoodConfig", "ShopConf", "LanguageConfig", "AchieveConfig"}) {
        SCOPED_TRACE(table);
        // If a plain .csv were also there, the comparison below could pass without the protected
        // form ever being read.
        EXPECT_FALSE(fs::exists(shipped / (std::string(table) + ".csv")));
        EXPECT_EQ(firstBytes(shipped / (std::string(table) + ".cse"), 5), "%$@3^");
    }
    // This file has the same name in both folders, so only its first bytes tell the two forms
    // apart.
    EXPECT_EQ(firstBytes(shipped / "config.ini", 5), "%$@3^");

    IGameDataCenter* source = open(WORDLINK_SOURCE_RES);
    ASSERT_NE(source, nullptr);
    const std::string fromSource = snapshot(*source, GetClientGlobal()->GetIniConfig("config.ini"));
    // The first snapshot is already a plain string, so its center can go. The next open then
    // builds a new global over the other folder.
    DestroyClientGlobal();
    IGameDataCenter* built = open(shipped.string());
    ASSERT_NE(built, nullptr);
    const std::string fromShipped = snapshot(*built, GetClientGlobal()->GetIniConfig("config.ini"));

    // Two empty snapshots would also be equal, so these checks first prove that levels, shop,
    // texts and ini were really read. The trailing space makes the match exact: "shop 7 " is not
    // found in "shop 70 ".
    EXPECT_NE(fromSource.find("level 1 "), std::string::npos);
    EXPECT_NE(fromSource.find("shop 7 "), std::string::npos);
    EXPECT_NE(fromSource.find("text 101 "), std::string::npos);
    EXPECT_NE(fromSource.find("ini 30 "), std::string::npos);
    EXPECT_EQ(fromShipped, fromSource);
}

}  // namespace
