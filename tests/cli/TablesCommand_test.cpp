// `wordlink tables check DIR` over hand-made data folders: a good one, copies of it
// with one fault each, and the game's own res/ and shipped folders.
#include "tests/support/CliTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <utility>

#include "cli/DataFolder.h"
#include "engine/res/FileUtils.h"
#include "game/app/ClientGlobal.h"
#include "game/app/SearchPaths.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using namespace clitest;

// Every fault in this file is made in a copy of this folder, so its rows are quoted word for word
// in the edits below; changing a row here means changing those edits too.
const fs::path kGood = fs::path(WORDLINK_TEST_DATA) / "game/data/good";

// Gives each test its own writable copy of the good tables in `data`, so a test can break them
// freely without touching the source folder or another test.
struct TablesCheckTest : CliTest {
    fs::path data;
    void SetUp() override {
        // The base fixture goes first because `dir`, used on the next line, belongs to it.
        CliTest::SetUp();
        data = dir / "data";
        // The copy is recursive because the level layouts lie in a subfolder, Levelmap; a plain
        // copy would leave them behind and the good folder would no longer pass.
        fs::copy(kGood, data, fs::copy_options::recursive);
    }

    Result check(const fs::path& folder) { return run("tables check " + q(folder)); }
};

// Replaces the line `from` of a table by `to` (removes it when `to` is empty).
void editLine(const fs::path& file, const std::string& from, const std::string& to) {
    // The edit works on the raw text rather than on parsed cells, so a test can also write rows
    // that no table writer would produce.
    std::string text = readAll(file);
    // The CRLF is part of the search, so a table saved with bare LF line ends is never matched.
    // Nothing is demanded in front of `from`, and the first hit wins: pass the whole row, or a
    // longer row with the same ending could be taken.
    const size_t at = text.find(from + "\r\n");
    // ASSERT leaves only this helper, not the calling test, which goes on with the table unedited.
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    // The two extra characters are the CRLF, so removing a row leaves no blank line, which would
    // be a fault of its own. A `to` with a CRLF inside turns one row into two.
    text.replace(at, from.size() + 2, to.empty() ? "" : to + "\r\n");
    // Binary mode keeps the CRLFs as they are, and the temporary stream closes at the end of the
    // statement, so the bytes are on file before the tool is started.
    std::ofstream(file, std::ios::binary) << text;
}

using Problem = std::pair<std::string, json>;  // table, id (null for the whole table)

// Reduces a report to what the cases compare: table and id. Order and wording do not matter, and
// two problems with the same table and id become one entry. A missing key makes at() throw, which
// fails the test.
std::set<Problem> problemsOf(const json& report) {
    std::set<Problem> out;
    for (const json& p : report.at("problems")) {
        EXPECT_FALSE(p.at("message").get<std::string>().empty()) << p;
        out.insert({p.at("table").get<std::string>(), p.at("id")});
    }
    return out;
}

// This is also the control for the fault cases: they start from the same folder, so a problem
// already present here would turn up in each of their reports.
TEST_F(TablesCheckTest, AGoodFolderPasses) {
    const Result r = check(data);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const json report = json::parse(r.out);
    EXPECT_EQ(report.at("ok"), true);
    EXPECT_TRUE(report.at("problems").empty()) << report;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

// Both edits act on the same copy: the second finds the line the first one inserted, and the store
// switch stays 0. An empty address is accepted like a full one.
TEST_F(TablesCheckTest, AnOptionalNetworkTimeAddressAndAStorelessBuildPass) {
    editLine(data / "config.ini", "SYSTEM_SDK_HAVE=1", "SYSTEM_SDK_HAVE=0\r\nSERVER_IP_TIME=https://time.example.com/now");
    Result r = check(data);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    editLine(data / "config.ini", "SERVER_IP_TIME=https://time.example.com/now", "SERVER_IP_TIME=");
    r = check(data);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

// Each case breaks a fresh copy and compares the whole set of problems, so a fault that is missed
// and a fault that sets off unrelated reports both fail.
TEST_F(TablesCheckTest, EachFaultIsReportedAlone) {
    // A JSON null, equal to the id the report gives when a problem belongs to the table as a
    // whole.
    const json none = nullptr;
    const std::string kTasksHeader = "Id,Name,Type,Desc,Level,Reward,TargetCount,Param1,Param2,ExFun,DropId";
    // `what` names the case in a failure, `fault` breaks the folder it is given, and `expected` is
    // the complete set, not a minimum. std::function is needed because one of the lambdas captures
    // the task header, which a plain function pointer cannot do.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> fault;
        std::set<Problem> expected;
    };
    // A problem carries the row's id where one can be named, even if that row is gone, as with
    // text 203. It carries null when the fault is in the whole table or the row has no usable id.
    const Case cases[] = {
        {"a text a screen shows is missing",
         [](const fs::path& d) { editLine(d / "LanguageConfig.csv", "203,note,Prize 3,", ""); },
         {{"LanguageConfig.csv", 203}}},
        {"a text has no English",
         [](const fs::path& d) { editLine(d / "LanguageConfig.csv", "4,note,Spin,", "4,note,,"); },
         {{"LanguageConfig.csv", 4}}},
        {"the bonus-word help page has no text",
         [](const fs::path& d) { editLine(d / "LanguageConfig.csv", "108,note,Help 8,", ""); },
         {{"LanguageConfig.csv", 108}}},
        {"a seven-page how-to-play layout needs the texts of pages 5 to 7",
         [](const fs::path& d) {
             // No text is removed in this case. The good table already lacks 109 to 114 and
             // passes, so it is the seven-page layout alone that makes these six ids required.
             fs::create_directories(d / "UI");
             json pages = json::array();
             for (int k = 1; k <= 7; ++k) pages.push_back({{"type", "Panel"}, {"name", "Page" + std::to_string(k)}});
             // A brace list made only of pairs that start with a string becomes a JSON object. The
             // extra braces around the PageView make `children` an array with one element.
             const json layout = {
                 {"version", 1},
                 {"root",
                  {{"type", "Panel"},
                   {"name", "root"},
                   {"children", {{{"type", "PageView"}, {"name", "PageView"}, {"children", pages}}}}}}};
             std::ofstream(d / "UI" / "UI_Common_HowToPlay.json") << layout.dump();
         },
         {{"LanguageConfig.csv", 109},
          {"LanguageConfig.csv", 110},
          {"LanguageConfig.csv", 111},
          {"LanguageConfig.csv", 112},
          {"LanguageConfig.csv", 113},
          {"LanguageConfig.csv", 114}}},
        {"the novice pack is missing",
         [](const fs::path& d) {
             editLine(d / "ShopConf.csv", "7,2,1200,0,2,1,Novice pack,novice.png,,com.vesk.tibra.word5l", "");
         },
         {{"ShopConf.csv", 7}}},
        {"the limited-time offer is missing",
         [](const fs::path& d) {
             editLine(d / "ShopConf.csv", "8,3,2500,0,3,0,Limited offer,limit.png,,com.vesk.tibra.word2", "");
         },
         {{"ShopConf.csv", 8}}},
        {"the limited-time offer sells another product than the one whose price it shows",
         [](const fs::path& d) {
             // Only the last cell, the store product, changes. The row with id 8 is still there,
             // so this case fails if the check looks no further than the row's presence.
             editLine(d / "ShopConf.csv", "8,3,2500,0,3,0,Limited offer,limit.png,,com.vesk.tibra.word2",
                      "8,3,2500,0,3,0,Limited offer,limit.png,,com.example.other");
         },
         {{"ShopConf.csv", 8}}},
        {"no item is listed",
         [](const fs::path& d) {
             // Rows 7 and 8 stay in the table and still the shop counts as empty, so the novice
             // pack and the limited offer are not listed items. Both ordinary rows have to go to
             // cause the fault.
             editLine(d / "ShopConf.csv", "1,1,200,0,1,0,Coins,c1.png,,com.example.coins1", "");
             editLine(d / "ShopConf.csv", "2,1,600,0,3,1,More coins,c2.png,hot.png,com.example.coins2", "");
         },
         {{"ShopConf.csv", none}}},
        {"a listed price that is not whole dollars",
         [](const fs::path& d) {
             editLine(d / "ShopConf.csv", "2,1,600,0,3,1,More coins,c2.png,hot.png,com.example.coins2",
                      "2,1,600,0,2.99,1,More coins,c2.png,hot.png,com.example.coins2");
         },
         {{"ShopConf.csv", 2}}},
        {"a pack without coins or store product",
         [](const fs::path& d) {
             // Two faults in one row, coins 200 to 0 and the product emptied. The set holds
             // ShopConf.csv with id 1 once, whether the tool reports them together or apart.
             editLine(d / "ShopConf.csv", "1,1,200,0,1,0,Coins,c1.png,,com.example.coins1",
                      "1,1,0,0,1,0,Coins,c1.png,,");
         },
         {{"ShopConf.csv", 1}}},
        {"the goods table is missing",
         [](const fs::path& d) { fs::remove(d / "GoodConfig.csv"); },
         {{"GoodConfig.csv", none}}},
        {"coins are not goods",
         [](const fs::path& d) { editLine(d / "GoodConfig.csv", "1000,coin,Coins,coin.png", "1001,gem,Gem,gem.png"); },
         {{"GoodConfig.csv", 1000}}},
        {"the level table has no rows",
         [](const fs::path& d) {
             // All three levels go while the header stays, so the file is still a readable table,
             // just without rows.
             editLine(d / "LevelConf.csv", "1,1,n+b+a,ban+nab,,1,level_1.json,,", "");
             editLine(d / "LevelConf.csv", "2,1,d+b+u,bud+dub,,1,level_2.json,,", "");
             editLine(d / "LevelConf.csv", "3,2,e+o+r,ore+roe,,1,level_3.json,,", "");
         },
         {{"LevelConf.csv", none}}},
        {"a level breaks the level rules (a bonus word the ring cannot spell)",
         [](const fs::path& d) {
             // The ring has only d, b and u, so zzz cannot be spelled; the other cells keep their
             // good values.
             editLine(d / "LevelConf.csv", "2,1,d+b+u,bud+dub,,1,level_2.json,,",
                      "2,1,d+b+u,bud+dub,zzz,1,level_2.json,,");
         },
         {{"LevelConf.csv", 2}}},
        {"a level's board layout is missing",
         [](const fs::path& d) { fs::remove(d / "Levelmap" / "level_3.json"); },
         {{"LevelConf.csv", 3}}},
        {"a table lacks a column its loader reads",
         [](const fs::path& d) {
             // Only the text before the first CRLF is replaced. The rows stay as they were, so the
             // problem can come from nothing but the column names.
             std::string text = readAll(d / "GoodConfig.csv");
             text.replace(0, text.find("\r\n"), "goodid,name,icon,englishName_");
             std::ofstream(d / "GoodConfig.csv", std::ios::binary) << text;
         },
         {{"GoodConfig.csv", none}}},
        {"an id in two rows (the first is never used)",
         [](const fs::path& d) {
             // The CRLF inside the replacement adds a second row with id 3 directly after the
             // first.
             editLine(d / "LanguageConfig.csv", "3,note,Level done,", "3,note,Level done,\r\n3,note,Again,");
         },
         {{"LanguageConfig.csv", 3}}},
        {"a blank line between texts (it reads as a text of id 0)",
         [](const fs::path& d) { editLine(d / "LanguageConfig.csv", "3,note,Level done,", "3,note,Level done,\r\n"); },
         {{"LanguageConfig.csv", none}}},
        {"a shop row whose id is not a number (id 0 cannot be bought)",
         [](const fs::path& d) {
             editLine(d / "ShopConf.csv", "2,1,600,0,3,1,More coins,c2.png,hot.png,com.example.coins2",
                      "x2,1,600,0,3,1,More coins,c2.png,hot.png,com.example.coins2");
         },
         {{"ShopConf.csv", none}}},
        {"a comma inside a text (it splits the cell)",
         [](const fs::path& d) { editLine(d / "LanguageConfig.csv", "4,note,Spin,", "4,note,Spin, then win,"); },
         {{"LanguageConfig.csv", 4}}},
        {"the task table is empty",
         [&](const fs::path& d) { std::ofstream(d / "AchieveConfig.csv", std::ios::binary) << kTasksHeader << "\r\n"; },
         {{"AchieveConfig.csv", none}}},
        {"the tasks cannot open the fifth box",
         [](const fs::path& d) {
             // Reward is the sixth column: dropping task 6 takes away 20 points and task 5 falls
             // from 20 to 19, 21 points fewer in all. Each remaining task is valid by itself, so
             // the problem has no id.
             editLine(d / "AchieveConfig.csv", "6,Task 6,6,Do it,1,20,6,0,0,,0", "");
             editLine(d / "AchieveConfig.csv", "5,Task 5,5,Do it,1,20,5,0,0,,0", "5,Task 5,5,Do it,1,19,5,0,0,,0");
         },
         {{"AchieveConfig.csv", none}}},
        {"a task the game can never reach (its points do not count)",
         [](const fs::path& d) {
             // Task 6 gets a Param1 of 2 and task 5 the type 9. Besides the two rows the table
             // itself is reported, because without their 40 points the tasks left cannot open the
             // last box.
             editLine(d / "AchieveConfig.csv", "6,Task 6,6,Do it,1,20,6,0,0,,0", "6,Task 6,6,Do it,1,20,6,2,0,,0");
             editLine(d / "AchieveConfig.csv", "5,Task 5,5,Do it,1,20,5,0,0,,0", "5,Task 5,9,Do it,1,20,5,0,0,,0");
         },
         {{"AchieveConfig.csv", 6}, {"AchieveConfig.csv", 5}, {"AchieveConfig.csv", none}}},
        {"config.ini is missing", [](const fs::path& d) { fs::remove(d / "config.ini"); }, {{"config.ini", none}}},
        {"the hint price is missing (hints would be free)",
         [](const fs::path& d) { editLine(d / "config.ini", "TIPS_COST=30", ""); },
         {{"config.ini", none}}},
        {"the hint price is not a whole number (the game reads 0)",
         [](const fs::path& d) { editLine(d / "config.ini", "TIPS_COST=30", "TIPS_COST=30.0"); },
         {{"config.ini", none}}},
        {"the hint price is 0",
         [](const fs::path& d) { editLine(d / "config.ini", "TIPS_COST=30", "TIPS_COST=0"); },
         {{"config.ini", none}}},
        {"the store switch is missing",
         [](const fs::path& d) { editLine(d / "config.ini", "SYSTEM_SDK_HAVE=1", ""); },
         {{"config.ini", none}}},
        {"the free-coins amount lies in another section",
         [](const fs::path& d) {
             // The key is moved, not deleted: it is still in the file, so a lookup that ignored
             // sections would find it and miss the fault.
             editLine(d / "config.ini", "FIGHT_APPWALL_COIN=5", "");
             editLine(d / "config.ini", "TIPS_COST=30", "TIPS_COST=30\r\nFIGHT_APPWALL_COIN=5");
         },
         {{"config.ini", none}}},
        {"the network-time address is not one",
         [](const fs::path& d) { editLine(d / "config.ini", "SYSTEM_SDK_HAVE=1", "SYSTEM_SDK_HAVE=1\r\nSERVER_IP_TIME=time"); },
         {{"config.ini", none}}},
        {"a task reached before anything is done",
         [](const fs::path& d) {
             // TargetCount goes from 1 to 0, a count that a new player has already reached.
             editLine(d / "AchieveConfig.csv", "1,Task 1,1,Do it,1,20,1,0,0,,0", "1,Task 1,1,Do it,1,20,0,0,0,,0");
         },
         {{"AchieveConfig.csv", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting again from the good folder keeps the cases independent, so their order is free
        // and no fault leaks into the next one.
        fs::remove_all(data);
        fs::copy(kGood, data, fs::copy_options::recursive);
        c.fault(data);
        const Result r = check(data);
        // Exit code 1 means the folder was read and has problems; a folder that cannot be read
        // gives 2. The ASSERT ends the whole test at the first wrong code, since the output may
        // then not be JSON to parse.
        ASSERT_EQ(r.code, 1) << r.out << r.err;
        const json report = json::parse(r.out);
        EXPECT_EQ(report.at("ok"), false);
        EXPECT_EQ(problemsOf(report), c.expected) << report.dump(2);
    }
}

// Covers the reading of .cse files by all five tables, using the tool's own encoder to make them.
TEST_F(TablesCheckTest, ProtectedTablesAreReadLikePlainOnes) {
    // The same good tables, each stored only as its protected twin.
    for (const char* table : {"LevelConf", "GoodConfig", "ShopConf", "LanguageConfig", "AchieveConfig"}) {
        const fs::path csv = data / (std::string(table) + ".csv");
        const fs::path cse = data / (std::string(table) + ".cse");
        const std::string cmd =
            std::string("'") + WORDLINK_EXE + "' file encode '" + csv.string() + "' '" + cse.string() + "' >/dev/null";
        // The encoding has to succeed before the plain table is removed, as that is its input. The
        // summary it prints is dropped.
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // With the .csv gone, only the protected twin can supply the rows; if it stayed, the test
        // could pass without the twin being read.
        fs::remove(csv);
    }
    const Result r = check(data);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

// Unlike a folder with faults, this gives no report at all: stdout stays empty and the exit code
// is 2.
TEST_F(TablesCheckTest, AFolderThatCannotBeReadIsAOneLineError) {
    std::ofstream(dir / "plain-file") << "x";
    for (const fs::path& bad : {dir / "missing", dir / "plain-file"}) {
        SCOPED_TRACE(bad.string());
        const Result r = check(bad);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        // Needed before the next check: for an empty string both find and size() - 1 give npos,
        // and the comparison would pass.
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(bad.string()), std::string::npos) << r.err;
    }
    // Leaving out the folder is an error with the same code. A tool ended by a signal has no exit
    // code, so it counts as -1 and fails.
    const std::string cmd = std::string("'") + WORDLINK_EXE + "' tables check 2>/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
}

// Reads the real folders in place, not the copy, so an edit to the game's tables that breaks a
// rule shows up here. EXPECT lets the second folder be checked even when the first one fails.
TEST_F(TablesCheckTest, TheGamesOwnDataPasses) {
    for (const char* folder : {WORDLINK_SOURCE_RES, WORDLINK_SHIPPED_RES}) {
        SCOPED_TRACE(folder);
        const Result r = check(folder);
        EXPECT_EQ(r.code, 0) << r.out << r.err;
    }
}

// The folder opening every data tool shares, in this process.
TEST_F(TablesCheckTest, OpenDataFolderStartsTheGameOverTheFolderAndCloseCleansUp) {
    // From here on the test changes state shared by the whole process, the client global and the
    // writable path, so it must end with no registry left.
    std::string error;
    ASSERT_TRUE(cli::openDataFolder(data.string(), error)) << error;
    ASSERT_NE(GetClientGlobal(), nullptr);
    // Finding level 2 shows that the tables were really loaded, not just that the object exists.
    EXPECT_NE(GetClientGlobal()->GetGameDataCenter()->GetLevelConf()->GetLevelConfig(2), nullptr);
    // Kept now because the next opening changes the writable path, and the test must then look
    // whether this folder is gone.
    const fs::path temp = engine::FileUtils::getInstance().getWritablePath();
    EXPECT_TRUE(fs::is_directory(temp)) << temp;
    EXPECT_FALSE(fs::exists(temp / "PlayerData.db"));

    // Opening another folder closes the first one (and its temporary folder).
    const fs::path save = dir / "save";
    fs::create_directories(save);
    std::ofstream(save / "keep.txt") << "mine";
    ASSERT_TRUE(cli::openDataFolder(data.string(), error, save.string())) << error;
    EXPECT_FALSE(fs::exists(temp));
    // Appending an empty part gives the path a trailing separator; paths with and without one do
    // not compare equal.
    EXPECT_EQ(fs::path(engine::FileUtils::getInstance().getWritablePath()), save / "");
    cli::closeDataFolder();
    EXPECT_EQ(GetClientGlobal(), nullptr);
    EXPECT_TRUE(fs::exists(save / "keep.txt"));  // a folder it was given is never removed

    // A failed opening must leave nothing half open, and its error must be a single line without a
    // line break, ready to be printed as it is.
    EXPECT_FALSE(cli::openDataFolder((dir / "missing").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(GetClientGlobal(), nullptr);
    cli::closeDataFolder();  // nothing open: nothing happens

    // A registry made by someone else is left alone, and not mistaken for the folder's.
    engine::FileUtils::getInstance().setWritablePath(save.string());
    UseGameResources(data.string());
    // Made directly, not through openDataFolder, so closeDataFolder has no claim on it.
    ASSERT_NE(CreateClientGlobalForTools(), nullptr);
    EXPECT_FALSE(cli::openDataFolder(data.string(), error));
    EXPECT_FALSE(error.empty());
    cli::closeDataFolder();
    EXPECT_NE(GetClientGlobal(), nullptr);
    // The closing above left this registry alone, so the test that made it has to destroy it, or
    // it would outlive the test.
    DestroyClientGlobal();
}

}  // namespace
