// The save under faults: read errors that are not damage, failures that are
// said, odd entries in the save's place, damaged backups, silent corruption,
// oversized files and first-login times past 2038. System calls fail through
// the file layer's seam (tests/support/FaultyFileSystem.h).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/EventDefine.h"
#include "game/entity/Player.h"
#include "game/entity/PlayerRecord.h"
#include "game/script/Crc32.h"
#include "game/script/FileSaveUtil.h"
#include "tests/support/EventSpy.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/PlayerFixture.h"

using playertest::intAt;
using playertest::kDay;
using playertest::PlayerFixture;
using playertest::protect;
using playertest::recordWith;
using testsupport::FaultyFileSystem;
namespace fs = std::filesystem;

namespace {

// A record as the game writes it: with its checksum.
std::string sealed(std::string record) {
    CPlayerRecord::Seal(&record[0]);
    return record;
}

// The lines that say a save failed.
int saveFailureLines(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& e : log.entries())
        n += e.level == engine::LogLevel::Error && e.message.find("progress cannot be saved") != std::string::npos;
    return n;
}

// The lines about the save's files.
int saveFileLines(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& e : log.entries()) n += e.message.find("PlayerData") != std::string::npos;
    return n;
}

struct SaveFaultTest : PlayerFixture {
    const std::string mainBytes = protect(recordWith({{PROP_CUR_LEVEL, 9}, {PROP_FIRST_LOGIN_DAY, kDay - 5}}));
    const std::string backupBytes = protect(recordWith({{PROP_CUR_LEVEL, 7}, {PROP_FIRST_LOGIN_DAY, kDay - 6}}));

    void WriteBoth() {
        WriteSave("PlayerData.db", mainBytes);
        WriteSave("PlayerData.db.bak", backupBytes);
    }
    // Names in the save folder other than the main file and its backup.
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(SavePath(""))) {
            const std::string n = e.path().filename().string();
            if (n != "PlayerData.db" && n != "PlayerData.db.bak") names.push_back(n);
        }
        return names;
    }
};

}  // namespace

// Only "no such file" means missing, and a file is damaged only when its bytes
// were read and found bad. A passing error is tried again and the main file
// loads; a lasting one leaves the file exactly as it is, the game plays from the
// backup, and no save replaces or rotates the unread file.
TEST_F(SaveFaultTest, AReadErrorIsRetriedAndALastingOneLeavesTheFileUntouched) {
    const struct {
        const char* what;
        FaultyFileSystem::Call call;
        int error;
        int times;
    } cases[] = {
        {"stat EIO once", FaultyFileSystem::STAT, EIO, 1},
        {"open EMFILE twice", FaultyFileSystem::OPEN, EMFILE, 2},
        {"read EIO once", FaultyFileSystem::READ, EIO, 1},
        {"stat EIO always", FaultyFileSystem::STAT, EIO, FaultyFileSystem::ALWAYS},
        {"open EMFILE always", FaultyFileSystem::OPEN, EMFILE, FaultyFileSystem::ALWAYS},
        {"open EACCES always", FaultyFileSystem::OPEN, EACCES, FaultyFileSystem::ALWAYS},
        {"read EIO always", FaultyFileSystem::READ, EIO, FaultyFileSystem::ALWAYS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Quit();
        fs::remove_all(SavePath(""));
        fs::create_directories(SavePath(""));
        WriteBoth();
        engine::LogCapture log;
        FaultyFileSystem faults;
        faults.fail(c.call, "/PlayerData.db", c.error, c.times);
        const bool lasting = c.times == FaultyFileSystem::ALWAYS;

        ISL_Player* player = Start();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(Others().empty()) << "nothing was set aside";
        if (!lasting) {
            EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 9) << "the main file, read on a later try";
            EXPECT_EQ(player->Save(), 1);
            EXPECT_EQ(ReadSave("PlayerData.db.bak"), mainBytes);
            EXPECT_EQ(saveFileLines(log), 0);
            continue;
        }
        EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 7) << "played from the backup";
        EXPECT_TRUE(log.contains("PlayerData.db cannot be read (" + std::string(std::strerror(c.error)) + ")"));
        EXPECT_TRUE(log.contains("progress cannot be saved"));
        player->SetNumProp(PROP_CUR_LEVEL, 8, true);
        EXPECT_EQ(player->Save(), 0);
        EXPECT_EQ(player->Save(), 0);
        EXPECT_EQ(saveFailureLines(log), 1) << "said once, at the start";
        EXPECT_EQ(ReadSave("PlayerData.db"), mainBytes) << "never replaced";
        EXPECT_EQ(ReadSave("PlayerData.db.bak"), backupBytes) << "never rotated";
        EXPECT_TRUE(Others().empty());

        // Once the disk answers again, the next start finds the newer record.
        Quit();
        faults.clear();
        player = Start();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 9);
    }
}

// With the main file damaged and the backup unreadable the backup may be the
// only record: the game starts a new player in memory and saves nothing over it.
TEST_F(SaveFaultTest, AnUnreadableBackupWithoutAGoodMainFileBlocksEverySave) {
    WriteSave("PlayerData.db", "junk");
    WriteSave("PlayerData.db.bak", backupBytes);
    engine::LogCapture log;
    FaultyFileSystem faults;
    faults.fail(FaultyFileSystem::OPEN, "/PlayerData.db.bak", EIO);
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(ReadSave("PlayerData.db.damaged.1"), "junk");
    EXPECT_FALSE(SaveExists("PlayerData.db")) << "the new player is not written";
    EXPECT_EQ(player->Save(), 0);
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), backupBytes);
    faults.clear();
    Quit();
    player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 7);
}

// An unreadable backup beside a good main file is neither replaced nor in the
// way: saves go on, replacing only the main file, while the backup cannot be read.
TEST_F(SaveFaultTest, AnUnreadableBackupBesideAGoodMainFileIsNotReplaced) {
    WriteBoth();
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    FaultyFileSystem faults;
    faults.fail(FaultyFileSystem::READ, "/PlayerData.db.bak", EIO);
    player->SetNumProp(PROP_CUR_LEVEL, 10, true);
    EXPECT_EQ(player->Save(), 1);
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), backupBytes);
    EXPECT_EQ(intAt(DecodedSave("PlayerData.db"), dbcontext::PLAYER_PROPS_OFFSET + 4 * (PROP_CUR_LEVEL - 4)), 10);
}

// Every failure of a save is said once with its cause: an error line in the log
// and EVENT_SAVE_FAILED with the reason; the same failure again adds nothing; a
// success ends the run, so the next failure is said again.
TEST_F(SaveFaultTest, EveryFailedSaveIsSaidOnceWithItsCause) {
    const struct {
        const char* what;
        FaultyFileSystem::Call call;
        const char* suffix;
        int error;
    } cases[] = {
        {"full disk", FaultyFileSystem::WRITE, "/PlayerData.db.tmp", ENOSPC},
        {"read-only folder", FaultyFileSystem::OPEN, "/PlayerData.db.tmp", EROFS},
        {"sync fails", FaultyFileSystem::FSYNC, "/PlayerData.db.tmp", EIO},
        {"rename fails", FaultyFileSystem::RENAME, "/PlayerData.db.tmp", EIO},
    };
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        EventSpy spy(Events(), {{EVENT_SAVE_FAILED, SOURCE_TYPE_SYSTEM}});
        {
            FaultyFileSystem faults;
            faults.fail(c.call, c.suffix, c.error);
            EXPECT_EQ(player->Save(), 0);
            EXPECT_EQ(player->Save(), 0);
        }
        ASSERT_EQ(saveFailureLines(log), 1);
        EXPECT_TRUE(log.contains(std::strerror(c.error))) << log.entries().back().message;
        ASSERT_EQ(spy.events().size(), 1u);
        const std::string reason(spy.events()[0].payload.begin(), spy.events()[0].payload.end());
        EXPECT_NE(reason.find(std::strerror(c.error)), std::string::npos) << reason;
        EXPECT_FALSE(SaveExists("PlayerData.db.tmp"));
        // The old record became the backup before the write failed.
        const char* left = SaveExists("PlayerData.db") ? "PlayerData.db" : "PlayerData.db.bak";
        EXPECT_EQ(intAt(DecodedSave(left), 0), 1) << "a good record is still in place";

        EXPECT_EQ(player->Save(), 1);
        EXPECT_TRUE(static_cast<CPlayer*>(player)->GetLastSaveError().empty());
    }
}

// A step of the steady save that fails once (refilling the older backup as the
// temporary file) costs nothing: the save goes on the ordinary way with a new
// temporary file and succeeds, the record before it is the backup, and nothing
// is left behind.
TEST_F(SaveFaultTest, AFailedRefillFallsBackToANewFileAndTheSaveSucceeds) {
    const struct {
        const char* what;
        FaultyFileSystem::Call call;
        const char* suffix;
    } cases[] = {
        {"the backup cannot be renamed", FaultyFileSystem::RENAME, "/PlayerData.db.bak"},
        {"the refill cannot be opened", FaultyFileSystem::OPEN, "/PlayerData.db.tmp"},
        {"the refill cannot be written", FaultyFileSystem::WRITE, "/PlayerData.db.tmp"},
        {"the refill cannot be synced", FaultyFileSystem::FSYNC, "/PlayerData.db.tmp"},
        {"the main file cannot be renamed", FaultyFileSystem::RENAME, "/PlayerData.db"},
        {"the refill cannot be renamed in place", FaultyFileSystem::RENAME, "/PlayerData.db.tmp"},
    };
    WriteBoth();
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    int level = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const std::string before = ReadSave("PlayerData.db");
        player->SetNumProp(PROP_CUR_LEVEL, ++level, true);
        {
            FaultyFileSystem faults;
            faults.fail(c.call, c.suffix, EIO, 1);
            EXPECT_EQ(player->Save(), 1);
            EXPECT_EQ(faults.failures(c.call), 1) << "the step was tried";
        }
        EXPECT_EQ(saveFailureLines(log), 0);
        EXPECT_EQ(intAt(playertest::unprotect(ReadSave("PlayerData.db")),
                        dbcontext::PLAYER_PROPS_OFFSET + 4 * (PROP_CUR_LEVEL - 4)),
                  level);
        EXPECT_EQ(ReadSave("PlayerData.db.bak"), before);
        EXPECT_TRUE(Others().empty()) << Others().front();
    }
}

// The first record of a new player is written during the start; when that
// fails, the start says so too (and the player still starts).
TEST_F(SaveFaultTest, AFailedFirstWriteAtStartIsSaid) {
    engine::LogCapture log;
    FaultyFileSystem faults;
    faults.fail(FaultyFileSystem::OPEN, "/PlayerData.db.tmp", EROFS);
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 1);
    EXPECT_TRUE(log.contains("progress cannot be saved"));
    EXPECT_TRUE(log.contains(std::strerror(EROFS)));
}

// A folder (or another non-file) standing where the save or its temporary file
// goes is set aside like a damaged record instead of blocking every save.
TEST_F(SaveFaultTest, AFolderInTheSavesPlaceIsSetAside) {
    for (const char* name : {"PlayerData.db", "PlayerData.db.tmp"}) {
        SCOPED_TRACE(name);
        Quit();
        fs::remove_all(SavePath(""));
        fs::create_directories(SavePath(name) / "inside");
        WriteSave("PlayerData.db.bak", backupBytes);
        ISL_Player* player = Start();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 7);
        player->SetNumProp(PROP_CUR_LEVEL, 8, true);
        ASSERT_EQ(player->Save(), 1);
        EXPECT_TRUE(fs::is_directory(SavePath(std::string(name) + ".damaged.1") / "inside")) << "kept as it was";
        EXPECT_EQ(intAt(DecodedSave("PlayerData.db"), dbcontext::PLAYER_PROPS_OFFSET + 4 * (PROP_CUR_LEVEL - 4)), 8);
        EXPECT_EQ(ReadSave("PlayerData.db.bak"), backupBytes) << "the only good record stays the backup";
    }
}

// The rotation of a save does not delete a damaged backup: it is set aside first.
TEST_F(SaveFaultTest, ADamagedBackupIsSetAsideNotDeletedByTheNextSave) {
    WriteSave("PlayerData.db", mainBytes);
    const std::string truncated = backupBytes.substr(0, 100);
    WriteSave("PlayerData.db.bak", truncated);
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Save(), 1);
    EXPECT_EQ(ReadSave("PlayerData.db.bak.damaged.1"), truncated);
    EXPECT_EQ(ReadSave("PlayerData.db.bak"), mainBytes);
}

// One flipped bit in a record that carries a checksum makes it damaged, so the
// backup is used; records without one (zero there) load as before.
TEST_F(SaveFaultTest, AFlippedBitIsCaughtByTheChecksum) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    Coins(player)->AddGoods(GOODS_COIN, 1350);
    ASSERT_EQ(player->Save(), 1);
    Coins(player)->AddGoods(GOODS_COIN, 50);
    ASSERT_EQ(player->Save(), 1);
    const std::string record = DecodedSave("PlayerData.db");
    ASSERT_EQ(intAt(record, dbcontext::GOODS_OFFSET + 5), 1400);
    EXPECT_EQ(dbcontext::readUInt32(record.data(), dbcontext::CHECKSUM_OFFSET), CPlayerRecord::Checksum(record.data()));
    EXPECT_NE(CPlayerRecord::Checksum(record.data()), 0u);

    std::string flipped = record;
    flipped[dbcontext::GOODS_OFFSET + 6] ^= 0x10;  // 1400 -> 5496 coins
    Quit();
    WriteSave("PlayerData.db", protect(flipped));
    player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Coins(player)->GetGoodsNum(GOODS_COIN), 1350) << "the backup";
    EXPECT_EQ(ReadSave("PlayerData.db.damaged.1"), protect(flipped));

    std::vector<char> out;
    const std::string unsealed = protect(recordWith({{PROP_CUR_LEVEL, 3}}));
    EXPECT_EQ(CPlayerRecord::Decode(unsealed.data(), unsealed.size(), out), CPlayerRecord::RECORD_GOOD);
    const std::string good = protect(sealed(recordWith({{PROP_CUR_LEVEL, 3}})));
    EXPECT_EQ(CPlayerRecord::Decode(good.data(), good.size(), out), CPlayerRecord::RECORD_GOOD);
    // The checksum covers every byte of the record, its own field taken as zero.
    for (int offset : {0, 4, 524, dbcontext::CHECKSUM_OFFSET + 3, dbcontext::RECORD_SIZE - 1}) {
        std::string bad = sealed(recordWith({{PROP_CUR_LEVEL, 3}}));
        bad[offset] ^= 1;
        const std::string file = protect(bad);
        const CPlayerRecord::eCheck check = CPlayerRecord::Decode(file.data(), file.size(), out);
        EXPECT_TRUE(check == CPlayerRecord::RECORD_BAD_CHECKSUM || check == CPlayerRecord::RECORD_BAD_VERSION)
            << offset;
    }
}

TEST(Crc32, MatchesTheCommonCheckValue) {
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32("", 0), 0u);
    EXPECT_EQ(Crc32("6789", 4, Crc32("12345", 5)), 0xCBF43926u) << "continued";
}

// Eight bytes at a time give the bit-by-bit result at every length and start
// (whole blocks, a tail, unaligned starts) and when continued mid-block.
TEST(Crc32, EightBytesAtATimeMatchBitByBit) {
    auto bitByBit = [](const unsigned char* p, size_t n) {
        uint32_t crc = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i) {
            crc ^= p[i];
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    std::vector<unsigned char> bytes(300);
    uint32_t x = 12345;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 16);
    for (size_t start : {0u, 1u, 3u, 7u})
        for (size_t n : {0u, 1u, 7u, 8u, 9u, 16u, 63u, 64u, 65u, 255u}) {
            SCOPED_TRACE(testing::Message() << "start " << start << ", " << n << " bytes");
            const unsigned char* p = bytes.data() + start;
            EXPECT_EQ(Crc32(p, n), bitByBit(p, n));
            EXPECT_EQ(Crc32(p + n / 3, n - n / 3, Crc32(p, n / 3)), bitByBit(p, n)) << "continued";
        }
}

// A file larger than a record can be is damaged and is never read whole: a good
// record followed by a gigabyte (a sparse file) is set aside and the backup used.
TEST_F(SaveFaultTest, AFileLargerThanARecordCanBeIsDamagedAndNotReadWhole) {
    WriteSave("PlayerData.db", mainBytes);
    fs::resize_file(SavePath("PlayerData.db"), 1ull << 30);
    WriteSave("PlayerData.db.bak", backupBytes);
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 7);
    EXPECT_EQ(fs::file_size(SavePath("PlayerData.db.damaged.1")), 1ull << 30);

    // A tail within the bound still loads its first record (older builds wrote none).
    Quit();
    std::string withTail = recordWith({{PROP_CUR_LEVEL, 12}}) + std::string(40000, 'x');
    WriteSave("PlayerData.db", protect(withTail));
    player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_CUR_LEVEL), 12);

    // The same bound for any file the game reads from its writable folder.
    WriteSave("other.dat", std::string(CFileSaveUtil::MAX_FILE_BYTES + 1, 'y'));
    CFileSaveUtil file;
    EXPECT_FALSE(file.ReadFile("other.dat"));
    EXPECT_EQ(file.GetBufferLength(), 0);
    WriteSave("other.dat", std::string(CFileSaveUtil::MAX_FILE_BYTES, 'y'));
    EXPECT_TRUE(file.ReadFile("other.dat"));
    EXPECT_EQ(file.GetBufferLength(), static_cast<int>(CFileSaveUtil::MAX_FILE_BYTES));
}

// The first-login time is kept as unsigned 32-bit seconds: whole past 2038,
// clamped past 2106, through a save and a restart; older records read the same.
TEST_F(SaveFaultTest, TheFirstLoginTimeLastsTo2106) {
    const struct {
        int64_t now;
        uint32_t stored;
    } cases[] = {
        {1700000000, 1700000000u},
        {2147483647, 2147483647u},
        {2147483648LL, 2147483648u},
        {4294967295LL, 4294967295u},
        {4294967296LL, 4294967295u},
        {9000000000LL, 4294967295u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        Quit();
        fs::remove_all(SavePath(""));
        fs::create_directories(SavePath(""));
        clock.set(c.now * 1000000LL);
        ISL_Player* player = Start();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetFirstLoginTime(), static_cast<int64_t>(c.stored));
        EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_TIME),
                  c.stored > 2147483647u ? 2147483647 : static_cast<int>(c.stored))
            << "the 32-bit property view saturates";
        EXPECT_EQ(dbcontext::readUInt32(DecodedSave("PlayerData.db").data(), dbcontext::FIRST_LOGIN_TIME_OFFSET),
                  c.stored);
        Quit();
        player = Start();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetFirstLoginTime(), static_cast<int64_t>(c.stored)) << "after a restart";
    }
    Quit();
    fs::remove_all(SavePath(""));
    fs::create_directories(SavePath(""));
    WriteSave("PlayerData.db", protect(recordWith({{PROP_FIRST_LOGIN_TIME, 1600000000}})));
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetFirstLoginTime(), 1600000000);
    player->SetFirstLoginTime(-5, false);
    EXPECT_EQ(player->GetFirstLoginTime(), 0);
}
