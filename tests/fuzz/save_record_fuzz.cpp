// Feeds arbitrary bytes to the save as the player's main file, with a good
// backup beside it, and starts a player from them the way the game does. The
// file check must agree with the record's rules; a good file is the one played,
// and it re-saves and reloads to the very same record; a damaged one changes
// nothing: the backup is played and the file is set aside with its bytes. Any
// 6534 bytes also go straight into a player (past the file check, so every
// region sees fuzzed values): no crash, and what it exports reloads equal.
//
// One game registry, one save folder and one backup record serve every input;
// an input only rewrites the files a start reads.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "game/app/ClientGlobal.h"
#include "game/app/SearchPaths.h"
#include "game/entity/DBContext.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/Player.h"
#include "game/entity/PlayerRecord.h"
#include "game/script/FileSaveUtil.h"
#include "game/script/FileUtil.h"

namespace {

namespace fs = std::filesystem;

const char kAchieveTable[] =
    "Id,Name,Type,Desc,Level,Reward,TargetCount,Param1,Param2,ExFun,DropId\r\n"
    "task id,title,action,text,level,points,target,cond 1,cond 2,hook,drop\r\n"
    "int,text,int,text,int,int,int,int,int,text,int\r\n"
    "1,Word finder,2,Find 3 words,1,20,3,0,0,,0\r\n"
    "2,Level passer,3,Pass a level,1,20,1,0,0,OnBuyHouse+1+2,0\r\n"
    "7,Big spender,5,Buy twice,1,60,2,0,0,,0\r\n";

struct Fixture {
    std::string mainPath, backupPath, asidePath;
    std::vector<char> backupBytes;   // the backup file as the game wrote it
    std::vector<char> backupRecord;  // what a player started from it exports
};
Fixture g;

std::vector<char> readAll(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) std::abort();
    std::vector<char> bytes(static_cast<size_t>(st.st_size));
    if (::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0) std::abort();
    return bytes;
}

void writeAll(const std::string& path, const char* bytes, size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || (size > 0 && ::write(fd, bytes, size) != static_cast<ssize_t>(size)) || ::close(fd) != 0) std::abort();
}

std::vector<char> exported(CPlayer& player) {
    std::vector<char> record(dbcontext::RECORD_SIZE, 0);
    if (!player.ExportDBContext(record.data(), dbcontext::RECORD_SIZE)) std::abort();
    return record;
}

CPlayer* created() {
    auto* player = new CPlayer();
    if (!player->Create(nullptr, 0)) std::abort();
    return player;
}

CPlayer* playerFrom(const std::vector<char>& record) {
    CPlayer* player = created();
    if (!player->OnSetDBContext(record.data(), static_cast<int>(record.size()))) std::abort();
    return player;
}

// A player started from the save folder as the game starts one.
CPlayer* started() {
    CPlayer* player = created();
    if (!player->Load("PLAYERDB")) std::abort();
    return player;
}

// The save folder in memory when the machine has one (each save syncs its
// files), the registry of the tools, and a backup with some progress.
bool setUp() {
    engine::setLogLevel(engine::LogLevel::Error);  // a damaged file is a warning per input
    const fs::path base = fs::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                          : fs::temp_directory_path();
    const fs::path root = base / ("wordlink-save-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(root / "save");
    std::ofstream(root / "AchieveConfig.csv", std::ios::binary) << kAchieveTable;
    UseGameResources(root.string());
    engine::FileUtils::getInstance().setWritablePath((root / "save").string() + "/");
    if (!CreateClientGlobalForTools()) return false;
    g.mainPath = (root / "save" / CPlayerRecord::FILE_NAME).string();
    g.backupPath = (root / "save" / CPlayerRecord::BACKUP_NAME).string();
    g.asidePath = g.mainPath + CPlayerRecord::DAMAGED_TAG + "1";

    CPlayer* player = started();  // a new player, saved at once
    auto* levels = dynamic_cast<ILevelPart*>(player->GetPart(PART_LEVEL));
    if (!levels) return false;
    levels->setLevelState(1, LEVEL_STATE_PASSED);
    levels->setLevelState(2, LEVEL_STATE_OPEN);
    levels->setLevelFinsh(2, {0, 3});
    levels->addOtherToVec(1, 4);
    player->SetNumProp(PROP_CUR_LEVEL, 2, false);
    player->SetNumProp(PROP_GUIDE_STEP, 3, false);
    if (!player->Save()) return false;
    player->Release();
    fs::rename(g.mainPath, g.backupPath);
    g.backupBytes = readAll(g.backupPath);
    CPlayer* fromBackup = started();
    g.backupRecord = exported(*fromBackup);
    fromBackup->Release();
    return true;
}

// Good exactly when marked, decoded long enough, version 1 and its checksum
// absent (zero) or right. `file` keeps the decoded bytes.
void checkFileCheck(const char* bytes, size_t size, CPlayerRecord::eCheck check, const std::vector<char>& record,
                    CFileUtil& file, bool& decodes) {
    const bool marked = size >= 5 && std::memcmp(bytes, CFileUtil::MARKER, 5) == 0;
    decodes = marked && file.ReadBuffer(bytes, static_cast<int64_t>(size));
    const bool sized = decodes && file.GetBufferLength() >= dbcontext::RECORD_SIZE;
    const uint32_t stored = sized ? dbcontext::readUInt32(file.GetData(), dbcontext::CHECKSUM_OFFSET) : 0;
    const bool good = sized && dbcontext::readInt32(file.GetData(), 0) == dbcontext::VERSION &&
                      (stored == 0 || stored == CPlayerRecord::Checksum(file.GetData()));
    if ((check == CPlayerRecord::RECORD_GOOD) != good) std::abort();
    if (good != (record.size() == static_cast<size_t>(dbcontext::RECORD_SIZE))) std::abort();
    if (good && std::memcmp(record.data(), file.GetData(), dbcontext::RECORD_SIZE) != 0) std::abort();
    if (!good && !CPlayerRecord::IsDamaged(check)) std::abort();  // bytes alone are good or damaged
}

// The input as the main file of a start.
void checkStart(const char* bytes, size_t size, bool good) {
    writeAll(g.mainPath, bytes, size);
    CPlayer* player = started();
    const std::vector<char> played = exported(*player);
    if (!good) {
        // Nothing of the damaged file is played, and nothing of it is lost.
        player->Release();
        if (played != g.backupRecord) std::abort();
        struct stat st {};
        if (::stat(g.mainPath.c_str(), &st) == 0) std::abort();
        if (readAll(g.asidePath) != std::vector<char>(bytes, bytes + size)) std::abort();
        ::unlink(g.asidePath.c_str());
        return;
    }
    // The record played re-saves (the file read becoming the backup) and a
    // restart plays the very same record.
    if (!player->Save()) std::abort();
    player->Release();
    if (readAll(g.backupPath) != std::vector<char>(bytes, bytes + size)) std::abort();
    CPlayer* restarted = started();
    const std::vector<char> again = exported(*restarted);
    restarted->Release();
    if (again != played) std::abort();
    writeAll(g.backupPath, g.backupBytes.data(), g.backupBytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    if (!ready) std::abort();
    if (size > CFileSaveUtil::MAX_FILE_BYTES) return 0;
    const char* bytes = reinterpret_cast<const char*>(data);

    std::vector<char> record;
    const CPlayerRecord::eCheck check = CPlayerRecord::Decode(bytes, static_cast<int64_t>(size), record);
    CFileUtil file;
    bool decodes = false;
    checkFileCheck(bytes, size, check, record, file, decodes);
    checkStart(bytes, size, check == CPlayerRecord::RECORD_GOOD);
    if (check == CPlayerRecord::RECORD_GOOD) return 0;  // its content was played above

    // Past the file check: the decoded content when there is one, else the raw
    // input, cut or padded to 6534 bytes.
    std::vector<char> content(dbcontext::RECORD_SIZE, 0);
    const char* from = decodes ? file.GetData() : bytes;
    const size_t length = decodes ? static_cast<size_t>(file.GetBufferLength()) : size;
    if (length > 0) std::memcpy(content.data(), from, length < content.size() ? length : content.size());
    CPlayer* first = playerFrom(content);
    const std::vector<char> once = exported(*first);
    first->Release();
    CPlayer* second = playerFrom(once);
    const std::vector<char> twice = exported(*second);
    second->Release();
    if (once != twice) std::abort();
    return 0;
}
