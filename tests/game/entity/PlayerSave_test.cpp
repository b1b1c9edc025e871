// The save record on disk: what a start writes and reads, round trips through a
// restart, the backup kept by every save, and how damaged files are set aside
// without ever costing the player a start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/PlayerFixture.h"
#include "game/entity/PlayerRecord.h"
#include "game/script/FileSaveUtil.h"
#include "tests/support/FaultyFileSystem.h"

using playertest::intAt;
using playertest::kDay;
using playertest::PlayerFixture;
using playertest::protect;
using playertest::recordWith;
using playertest::unprotect;

namespace {

bool allZero(const std::string& record, int offset, int size) {
    return record.substr(offset, size) == std::string(size, '\0');
}

}  // namespace

TEST_F(PlayerFixture, AFirstStartWritesTheNewPlayersRecord) {
    ASSERT_FALSE(SaveExists("PlayerData.db"));
    const int64_t now = NowSeconds();
    ASSERT_NE(Start(), nullptr);
    const std::string record = DecodedSave("PlayerData.db");
    ASSERT_EQ(record.size(), 6534u);
    EXPECT_EQ(record.substr(0, 4), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(intAt(record, 532), 1) << "current level";
    EXPECT_EQ(intAt(record, 492), kDay) << "first-login day";
    EXPECT_EQ(intAt(record, 524), now) << "first-login time";
    EXPECT_TRUE(allZero(record, dbcontext::GOODS_OFFSET, dbcontext::GOODS_COUNT * dbcontext::GOODS_ENTRY_SIZE));
    EXPECT_TRUE(allZero(record, dbcontext::LEVELS_OFFSET, dbcontext::LEVELS_COUNT * dbcontext::LEVEL_ENTRY_SIZE));
    EXPECT_TRUE(allZero(record, dbcontext::BONUS_WORDS_OFFSET,
                        dbcontext::BONUS_WORDS_COUNT * dbcontext::BONUS_WORD_ENTRY_SIZE));
    for (int entry = 0; entry < dbcontext::ACHIEVES_COUNT; ++entry)
        EXPECT_EQ(intAt(record, dbcontext::ACHIEVES_OFFSET + entry * dbcontext::ACHIEVE_ENTRY_SIZE + 4), 0);
    EXPECT_FALSE(SaveExists("PlayerData.db.bak")) << "there was no earlier record to keep";
}

TEST_F(PlayerFixture, EverythingSavedComesBackAfterARestart) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    player->SetNumProp(0, 11, true);
    player->SetNumProp(3, 33, true);
    player->SetNumProp(PROP_CUR_LEVEL, 2, true);
    player->SetNumProp(PROP_NOVICE_BOUGHT, 1, true);
    Coins(player)->AddGoods(GOODS_COIN, 1000);
    IContainer* bonus = static_cast<IPackPart*>(player->GetPart(PART_PACK))->GetContainer(CONTAINER_BONUS);
    for (int id : {1, 2, 3}) bonus->AddGoods(id, 5);
    Levels(player)->setLevelState(1, LEVEL_STATE_PASSED);
    Levels(player)->setLevelState(2, LEVEL_STATE_OPEN);
    Levels(player)->setLevelFinsh(2, {0, 3});
    Levels(player)->addOtherToVec(1, 4);
    Achieve(player)->RecordAchieve(ACHIEVE_FIND_WORD, 2, 1, 1);
    Achieve(player)->setHuoyueState(1, HUOYUE_GOT);
    ASSERT_EQ(player->Save(), 1);

    const std::string record = DecodedSave("PlayerData.db");
    ASSERT_EQ(record.size(), 6534u);
    EXPECT_EQ(intAt(record, 4), 11);
    EXPECT_EQ(intAt(record, 88), 33);
    EXPECT_EQ(intAt(record, 484 + 4 * (PROP_NOVICE_BOUGHT - 4)), 1);
    EXPECT_EQ(record[dbcontext::GOODS_OFFSET], 0);
    EXPECT_EQ(intAt(record, dbcontext::GOODS_OFFSET + 1), GOODS_COIN);
    EXPECT_EQ(intAt(record, dbcontext::GOODS_OFFSET + 5), 1000);
    EXPECT_EQ(record[dbcontext::GOODS_OFFSET + dbcontext::GOODS_ENTRY_SIZE], 1) << "bonus records follow the coins";

    Quit();
    player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(0), 11);
    EXPECT_EQ(player->GetNumProp(3), 33);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 2);
    EXPECT_EQ(player->GetNumProp(PROP_NOVICE_BOUGHT), 1);
    EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_DAY), kDay);
    EXPECT_EQ(Coins(player)->GetGoodsNum(GOODS_COIN), 1000);
    IContainer* bonusAgain = static_cast<IPackPart*>(player->GetPart(PART_PACK))->GetContainer(CONTAINER_BONUS);
    EXPECT_EQ(bonusAgain->GetAllGoodsNum(), 15);
    EXPECT_EQ(Levels(player)->getLevelState(1), LEVEL_STATE_PASSED);
    EXPECT_EQ(Levels(player)->getLevelState(2), LEVEL_STATE_OPEN);
    std::vector<int> found;
    Levels(player)->getLevelFinsh(2, found);
    EXPECT_EQ(found, (std::vector<int>{0, 3}));
    ASSERT_EQ(Levels(player)->getNumOfOthers(), 1);
    EXPECT_EQ(Levels(player)->getOtherData(0)->nLevel, 1);
    EXPECT_EQ(Achieve(player)->GetAchieveCount(ACHIEVE_FIND_WORD), 2) << "same day: progress kept";
    EXPECT_EQ(Achieve(player)->GetHuoyueState(1), HUOYUE_GOT);
}

TEST_F(PlayerFixture, EverySaveKeepsThePreviousGoodRecordAsTheBackup) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    const std::string fresh = ReadSave("PlayerData.db");
    Coins(player)->AddGoods(GOODS_COIN, 100);
    player->Save();
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), fresh);
    const std::string hundred = ReadSave("PlayerData.db");
    Coins(player)->AddGoods(GOODS_COIN, 100);
    player->Save();
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), hundred);
    EXPECT_EQ(intAt(DecodedSave("PlayerData.db"), dbcontext::GOODS_OFFSET + 5), 200);
    EXPECT_FALSE(SaveExists("PlayerData.db.tmp"));
}

// A save that breaks off after the old record became the backup (here the
// temporary file cannot be made) still leaves a good record: the next start
// continues from the last one that was written whole.
TEST_F(PlayerFixture, ASaveThatFailsHalfwayLeavesTheLastGoodRecordToStartFrom) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    player->SetNumProp(PROP_CUR_LEVEL, 6, true);
    ASSERT_EQ(player->Save(), 1);
    {
        testsupport::FaultyFileSystem faults;  // the temporary file cannot be made
        faults.fail(testsupport::FaultyFileSystem::OPEN, "/PlayerData.db.tmp", EACCES);
        player->SetNumProp(PROP_CUR_LEVEL, 7, true);
        EXPECT_EQ(player->Save(), 0);
    }
    Quit();
    player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 6);
    EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_DAY), kDay) << "not a new player";
}

// A crash between the two renames of a save leaves only the backup: the next
// start continues from it.
TEST_F(PlayerFixture, AMissingMainFileWithAGoodBackupLoadsTheBackup) {
    WriteSave("PlayerData.db.bak", protect(recordWith({{PROP_CUR_LEVEL, 9}, {PROP_FIRST_LOGIN_DAY, kDay - 40}})));
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 9);
    EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_DAY), kDay - 40) << "not a new player";
    const std::string backup = ReadSave("PlayerData.db.bak");
    ASSERT_EQ(player->Save(), 1);
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), backup) << "the only good record is not replaced";
    EXPECT_EQ(intAt(DecodedSave("PlayerData.db"), 532), 9);
}

// What the folder holds when the game dies at each step of a save of record B over
// record A: the first saves (old record renamed to the backup, temporary file
// written, renamed in place) and the steady one with an older backup Z (Z renamed
// to the temporary file and refilled with B, A renamed to the backup, the
// temporary file renamed in place). Every state starts the player from a whole
// record, and saving from it works.
TEST_F(PlayerFixture, ASaveInterruptedAtAnyStepLeavesARecordToStartFrom) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    player->SetNumProp(PROP_CUR_LEVEL, 2, true);
    ASSERT_EQ(player->Save(), 1);
    const std::string z = ReadSave("PlayerData.db");
    player->SetNumProp(PROP_CUR_LEVEL, 3, true);
    ASSERT_EQ(player->Save(), 1);
    const std::string a = ReadSave("PlayerData.db");
    player->SetNumProp(PROP_CUR_LEVEL, 4, true);
    ASSERT_EQ(player->Save(), 1);
    const std::string b = ReadSave("PlayerData.db");
    ASSERT_EQ(ReadSave("PlayerData.db.bak"), a);
    ASSERT_EQ(a.size(), b.size());
    const std::string halfRefilled = b.substr(0, b.size() / 2) + z.substr(b.size() / 2);

    const struct {
        const char* step;
        const std::string* main;  // null: absent
        const std::string* backup;
        const std::string* tmp;
        int level;
    } cases[] = {
        {"before the save", &a, &a, nullptr, 3},
        {"old record renamed to the backup", nullptr, &a, nullptr, 3},
        {"temporary file half written", nullptr, &a, &halfRefilled, 3},
        {"temporary file whole, not yet renamed", nullptr, &a, &b, 3},
        {"renamed in place", &b, &a, nullptr, 4},
        {"steady: before the save", &a, &z, nullptr, 3},
        {"steady: older backup renamed to the temporary file", &a, nullptr, &z, 3},
        {"steady: temporary file half refilled", &a, nullptr, &halfRefilled, 3},
        {"steady: power lost before the refill's name lasted", &a, &halfRefilled, nullptr, 3},
        {"steady: temporary file refilled, main file renamed to the backup", nullptr, &a, &b, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Quit();
        playertest::fs::remove_all(SavePath(""));
        playertest::fs::create_directories(SavePath(""));
        if (c.main) WriteSave("PlayerData.db", *c.main);
        if (c.backup) WriteSave("PlayerData.db.bak", *c.backup);
        if (c.tmp) WriteSave("PlayerData.db.tmp", *c.tmp);

        player = Start();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), c.level);
        EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_DAY), kDay) << "not a new player";
        player->SetNumProp(PROP_GUIDE_STEP, 5, true);
        ASSERT_EQ(player->Save(), 1);
        const std::string saved = DecodedSave("PlayerData.db");
        EXPECT_EQ(intAt(saved, 532), c.level);
        EXPECT_EQ(intAt(saved, 484 + 4 * (PROP_GUIDE_STEP - 4)), 5);
        EXPECT_EQ(DecodedSave("PlayerData.db.bak"), unprotect(c.main ? *c.main : *c.backup))
            << "the record started from is the backup";
        EXPECT_FALSE(SaveExists("PlayerData.db.tmp"));
    }
}

// Once a record and its backup are in place, saves refill the older of the two
// files in turn: the folder keeps the same two files however often the game
// saves (making and freeing a file is most of what a save would cost), each save
// leaves the one before as the backup, and a backup longer than a record is cut
// to the record.
TEST_F(PlayerFixture, SteadySavesRefillTheSameTwoFiles) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Save(), 1);
    const std::string longBackup = ReadSave("PlayerData.db.bak") + std::string(300, 'x');
    WriteSave("PlayerData.db.bak", longBackup);
    auto inode = [&](const char* name) {
        struct ::stat st;
        return ::stat(SavePath(name).string().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const std::set<ino_t> files = {inode("PlayerData.db"), inode("PlayerData.db.bak")};
    ASSERT_EQ(files.size(), 2u);
    for (int level = 10; level < 15; ++level) {
        SCOPED_TRACE(level);
        const std::string before = ReadSave("PlayerData.db");
        player->SetNumProp(PROP_CUR_LEVEL, level, true);
        ASSERT_EQ(player->Save(), 1);
        EXPECT_EQ(intAt(DecodedSave("PlayerData.db"), 532), level);
        EXPECT_EQ(ReadSave("PlayerData.db").size(), before.size());
        EXPECT_EQ(ReadSave("PlayerData.db.bak"), before);
        EXPECT_EQ((std::set<ino_t>{inode("PlayerData.db"), inode("PlayerData.db.bak")}), files);
        EXPECT_FALSE(SaveExists("PlayerData.db.tmp"));
    }
    Quit();
    player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 14);
}

// A main file and backup that are one file under two names (a tool that links
// equal files) are not refilled, which would write the record both names hold:
// the save writes a new file, and the record before it stays the backup.
TEST_F(PlayerFixture, AMainFileAndBackupLinkedAsOneFileKeepThePreviousRecord) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    player->SetNumProp(PROP_CUR_LEVEL, 5, true);
    ASSERT_EQ(player->Save(), 1);
    ASSERT_EQ(player->Save(), 1);
    const std::string before = ReadSave("PlayerData.db");
    playertest::fs::remove(SavePath("PlayerData.db.bak"));
    playertest::fs::create_hard_link(SavePath("PlayerData.db"), SavePath("PlayerData.db.bak"));
    player->SetNumProp(PROP_CUR_LEVEL, 6, true);
    ASSERT_EQ(player->Save(), 1);
    EXPECT_EQ(intAt(DecodedSave("PlayerData.db"), 532), 6);
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), before);
    EXPECT_FALSE(SaveExists("PlayerData.db.tmp"));
}

// More levels than the 30 level entries hold: levels 1 to 44 passed, level 45
// open with words found, through a save and a restart of the whole player.
TEST_F(PlayerFixture, APlayerOnLevel45RestartsWithEveryLevelAndTheCurrentLevelsWords) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    for (int level = 1; level <= 44; ++level) Levels(player)->setLevelState(level, LEVEL_STATE_PASSED);
    Levels(player)->setLevelState(45, LEVEL_STATE_OPEN);
    Levels(player)->setLevelFinsh(45, {3, 1});
    player->SetNumProp(PROP_CUR_LEVEL, 45, true);
    ASSERT_EQ(player->Save(), 1);

    Quit();
    player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 45);
    for (int level = 1; level <= 44; ++level)
        ASSERT_EQ(Levels(player)->getLevelState(level), LEVEL_STATE_PASSED) << level;
    EXPECT_EQ(Levels(player)->getLevelState(45), LEVEL_STATE_OPEN);
    std::vector<int> found;
    Levels(player)->getLevelFinsh(45, found);
    EXPECT_EQ(found, (std::vector<int>{3, 1}));
    EXPECT_EQ(Levels(player)->getTopLevelNum(), 45);
}

TEST_F(PlayerFixture, AFolderThatCannotBeWrittenStillStartsThePlayerAndSaveSaysItFailed) {
    // A regular file where the folder should be: nothing can be made under it.
    std::ofstream(root / "blocked") << "x";
    files.setWritablePath((root / "blocked" / "save").string() + "/");
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 1);
    EXPECT_EQ(player->Save(), 0);
}

TEST_F(PlayerFixture, ADamagedMainFileIsSetAsideAndTheBackupOrANewPlayerTakesOver) {
    std::string truncated = protect(recordWith({{PROP_CUR_LEVEL, 5}}));
    truncated.resize(truncated.size() - 1);
    std::string plain = recordWith({{PROP_CUR_LEVEL, 5}});
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"no marker", plain},
        {"marker only", "%$@3^"},
        {"truncated", truncated},
        {"version 2", protect(recordWith({{PROP_CUR_LEVEL, 5}}, 2))},
        {"version 0", protect(recordWith({{PROP_CUR_LEVEL, 5}}, 0))},
    };
    const std::string backup = protect(recordWith({{PROP_CUR_LEVEL, 7}, {PROP_FIRST_LOGIN_DAY, kDay - 3}}));
    for (const auto& d : damaged) {
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(d.what) + (withBackup ? ", with backup" : ", without backup"));
            Quit();
            playertest::fs::remove_all(SavePath(""));
            playertest::fs::create_directories(SavePath(""));
            WriteSave("PlayerData.db", d.bytes);
            if (withBackup) WriteSave("PlayerData.db.bak", backup);

            ISL_Player* player = Start();
            ASSERT_NE(player, nullptr) << "the game must start";
            EXPECT_EQ(ReadSave("PlayerData.db.damaged.1"), d.bytes) << "the damaged file is kept as it was";
            if (withBackup) {
                EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 7);
                EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_DAY), kDay - 3);
                EXPECT_EQ(ReadSave("PlayerData.db.bak"), backup);
            } else {
                EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 1) << "a new player";
                EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_DAY), kDay);
                EXPECT_EQ(intAt(DecodedSave("PlayerData.db"), 532), 1) << "and written at once";
            }
        }
    }
}

TEST_F(PlayerFixture, ABadBackupIsSetAsideTooAndEarlierDamagedCopiesAreNeverOverwritten) {
    WriteSave("PlayerData.db", "junk");
    WriteSave("PlayerData.db.bak", protect("short"));
    WriteSave("PlayerData.db.damaged.1", "older damage");
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 1);
    EXPECT_EQ(ReadSave("PlayerData.db.damaged.1"), "older damage");
    EXPECT_EQ(ReadSave("PlayerData.db.damaged.2"), "junk");
    EXPECT_EQ(ReadSave("PlayerData.db.bak.damaged.1"), protect("short"));
    EXPECT_FALSE(SaveExists("PlayerData.db.bak")) << "no good record existed to become the backup";

    // The next save must not turn the new player's first record into a loss of
    // anything: it becomes the backup.
    const std::string first = ReadSave("PlayerData.db");
    player->Save();
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), first);
}

TEST_F(PlayerFixture, ADamagedFileFoundWhenSavingIsSetAsideAndTheGoodBackupStays) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    player->Save();
    const std::string goodBackup = ReadSave("PlayerData.db.bak");
    WriteSave("PlayerData.db", "overwritten by something else");
    player->SetNumProp(PROP_CUR_LEVEL, 4, true);
    player->Save();
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), goodBackup);
    EXPECT_EQ(ReadSave("PlayerData.db.damaged.1"), "overwritten by something else");
    EXPECT_EQ(intAt(DecodedSave("PlayerData.db"), 532), 4);
}

// A file the game wrote and that was then changed on disk, even by one byte and
// at the same size, is checked in full by the next save: the backup, then the
// main file, are each found damaged and set aside, and the good one stays.
TEST_F(PlayerFixture, ASavedFileChangedOnDiskAtTheSameSizeIsFoundDamagedByTheNextSave) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    auto flipped = [&](const char* name) {
        std::string bytes = ReadSave(name);
        bytes[100] ^= 0x04;
        WriteSave(name, bytes);
        return bytes;
    };
    player->SetNumProp(PROP_CUR_LEVEL, 3, true);
    ASSERT_EQ(player->Save(), 1);
    player->SetNumProp(PROP_CUR_LEVEL, 4, true);
    ASSERT_EQ(player->Save(), 1);

    const std::string badBackup = flipped("PlayerData.db.bak");
    const std::string main4 = ReadSave("PlayerData.db");
    player->SetNumProp(PROP_CUR_LEVEL, 5, true);
    ASSERT_EQ(player->Save(), 1);
    EXPECT_EQ(ReadSave("PlayerData.db.bak.damaged.1"), badBackup);
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), main4);

    const std::string badMain = flipped("PlayerData.db");
    player->SetNumProp(PROP_CUR_LEVEL, 6, true);
    ASSERT_EQ(player->Save(), 1);
    EXPECT_EQ(ReadSave("PlayerData.db.damaged.1"), badMain);
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), main4) << "the damaged main file did not become the backup";
    EXPECT_EQ(intAt(DecodedSave("PlayerData.db"), 532), 6);
}

// An empty file found in the main file's place when saving is damaged like any
// other: set aside, never made the backup.
TEST_F(PlayerFixture, AnEmptyMainFileFoundWhenSavingIsSetAsideNotMadeTheBackup) {
    // Started from the backup, so this run has written nothing yet.
    const std::string backup = protect(recordWith({{PROP_CUR_LEVEL, 9}, {PROP_FIRST_LOGIN_DAY, kDay - 3}}));
    WriteSave("PlayerData.db.bak", backup);
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 9);
    WriteSave("PlayerData.db", "");
    ASSERT_EQ(player->Save(), 1);
    EXPECT_TRUE(SaveExists("PlayerData.db.damaged.1"));
    EXPECT_EQ(ReadSave("PlayerData.db.damaged.1"), "");
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), backup);
    EXPECT_EQ(intAt(DecodedSave("PlayerData.db"), 532), 9);
}

TEST_F(PlayerFixture, ContentLongerThanARecordLoadsItsFirst6534Bytes) {
    std::string record = recordWith({{PROP_CUR_LEVEL, 12}});
    record += std::string(300, '\x7f');
    WriteSave("PlayerData.db", protect(record));
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 12);
    EXPECT_FALSE(SaveExists("PlayerData.db.damaged.1"));
}

TEST_F(PlayerFixture, NegativeSavedPropertiesLoadAsZero) {
    WriteSave("PlayerData.db", protect(recordWith({{PROP_CUR_LEVEL, -3}, {1, -1}, {2, 8}})));
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 0);
    EXPECT_EQ(player->GetNumProp(1), 0);
    EXPECT_EQ(player->GetNumProp(2), 8);
}

TEST(PlayerRecordDecode, TellsWhyBytesAreNotAGoodRecord) {
    std::vector<char> record;
    const std::string good = protect(recordWith({}));
    EXPECT_EQ(CPlayerRecord::Decode(good.data(), good.size(), record), CPlayerRecord::RECORD_GOOD);
    EXPECT_EQ(record.size(), 6534u);
    const struct {
        std::string bytes;
        CPlayerRecord::eCheck expected;
    } cases[] = {
        {"", CPlayerRecord::RECORD_NO_MARKER},
        {"%$@3", CPlayerRecord::RECORD_NO_MARKER},
        {recordWith({}), CPlayerRecord::RECORD_NO_MARKER},
        {"%$@3^", CPlayerRecord::RECORD_UNDECODABLE},
        {protect(std::string(6533, '\0')), CPlayerRecord::RECORD_TRUNCATED},
        {protect(recordWith({}, 2)), CPlayerRecord::RECORD_BAD_VERSION},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPlayerRecord::Decode(c.bytes.data(), c.bytes.size(), record), c.expected) << c.bytes.size();
        EXPECT_TRUE(record.empty());
    }
    EXPECT_EQ(CPlayerRecord::ReadRecordFile("/nonexistent/PlayerData.db", record), CPlayerRecord::RECORD_MISSING);
    EXPECT_EQ(CPlayerRecord::ReadRecordFile("/", record), CPlayerRecord::RECORD_NOT_A_FILE);
    std::string huge = good + std::string(CFileSaveUtil::MAX_FILE_BYTES, '\0');
    EXPECT_EQ(CPlayerRecord::Decode(huge.data(), huge.size(), record), CPlayerRecord::RECORD_TOO_LARGE);
}

// Records written before the checksum existed are players' saves today: the
// same bytes with zero in its field. Such a record (every region in use) loads
// into exactly the player it held, so this build's first save writes back the
// very same record with only the checksum added, and the older file becomes
// the backup untouched.
TEST_F(PlayerFixture, ARecordWithoutAChecksumLoadsUnchanged) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    player->SetNumProp(0, 11, true);
    player->SetNumProp(3, 33, true);
    player->SetNumProp(PROP_CUR_LEVEL, 45, true);
    player->SetFirstLoginTime(1600000000, true);
    Coins(player)->AddGoods(GOODS_COIN, 1350);
    IContainer* bonus = static_cast<IPackPart*>(player->GetPart(PART_PACK))->GetContainer(CONTAINER_BONUS);
    for (int id : {1, 2, 3}) bonus->AddGoods(id, 5);
    for (int level = 1; level < 45; ++level) Levels(player)->setLevelState(level, LEVEL_STATE_PASSED);
    Levels(player)->setLevelState(45, LEVEL_STATE_OPEN);
    Levels(player)->setLevelFinsh(45, {0, 3});
    Levels(player)->addOtherToVec(44, 4);
    Achieve(player)->RecordAchieve(ACHIEVE_FIND_WORD, 2, 1, 1);
    Achieve(player)->setHuoyueState(1, HUOYUE_GOT);
    ASSERT_EQ(player->Save(), 1);
    std::string old = DecodedSave("PlayerData.db");
    ASSERT_EQ(old.size(), static_cast<size_t>(dbcontext::RECORD_SIZE));
    std::memset(&old[dbcontext::CHECKSUM_OFFSET], 0, dbcontext::CHECKSUM_SIZE);
    for (int offset : {dbcontext::GOODS_OFFSET, dbcontext::LEVEL_STATES_OFFSET, dbcontext::LEVELS_OFFSET,
                       dbcontext::ACHIEVES_OFFSET, dbcontext::BOXES_OFFSET, dbcontext::BONUS_WORDS_OFFSET})
        ASSERT_FALSE(allZero(old, offset, 16)) << "region at " << offset << " in use";
    Quit();
    playertest::fs::remove(SavePath("PlayerData.db.bak"));
    const std::string file = protect(old);
    WriteSave("PlayerData.db", file);

    player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Coins(player)->GetGoodsNum(GOODS_COIN), 1350);
    EXPECT_EQ(player->GetFirstLoginTime(), 1600000000);
    std::string exported(dbcontext::RECORD_SIZE, '\0');
    ASSERT_TRUE(player->ExportDBContext(&exported[0], dbcontext::RECORD_SIZE));
    dbcontext::writeInt32(&exported[0], dbcontext::VERSION_OFFSET, dbcontext::VERSION);
    EXPECT_TRUE(exported == old) << "the loaded player writes the same record";
    ASSERT_EQ(player->Save(), 1);
    std::string saved = DecodedSave("PlayerData.db");
    ASSERT_EQ(saved.size(), old.size());
    EXPECT_EQ(dbcontext::readUInt32(saved.data(), dbcontext::CHECKSUM_OFFSET), CPlayerRecord::Checksum(saved.data()));
    std::memset(&saved[dbcontext::CHECKSUM_OFFSET], 0, dbcontext::CHECKSUM_SIZE);
    EXPECT_TRUE(saved == old) << "only the checksum was added";
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), file) << "the older record is the backup, untouched";
}
