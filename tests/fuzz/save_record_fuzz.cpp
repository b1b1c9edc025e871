// Feeds arbitrary bytes to the save-record reader and to a whole player: the
// check of a file must agree with the record's rules, importing any 6534 bytes
// into a player must not crash or read out of bounds, and what a player exports
// must import back into the very same record (the save is stable over restarts).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/res/FileUtils.h"
#include "game/app/ClientGlobal.h"
#include "game/app/SearchPaths.h"
#include "game/entity/DBContext.h"
#include "game/entity/Player.h"
#include "game/entity/PlayerRecord.h"
#include "game/script/FileUtil.h"

namespace {

const char kAchieveTable[] =
    "Id,Name,Type,Desc,Level,Reward,TargetCount,Param1,Param2,ExFun,DropId\r\n"
    "task id,title,action,text,level,points,target,cond 1,cond 2,hook,drop\r\n"
    "int,text,int,text,int,int,int,int,int,text,int\r\n"
    "1,Word finder,2,Find 3 words,1,20,3,0,0,,0\r\n"
    "2,Level passer,3,Pass a level,1,20,1,0,0,OnBuyHouse+1+2,0\r\n"
    "7,Big spender,5,Buy twice,1,60,2,0,0,,0\r\n";

// One game folder (the achievement table only) and one registry for the run.
bool setUp() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("wordlink-save-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(root / "save");
    std::ofstream(root / "AchieveConfig.csv", std::ios::binary) << kAchieveTable;
    UseGameResources(root.string());
    engine::FileUtils::getInstance().setWritablePath((root / "save").string() + "/");
    return CreateClientGlobalForTools() != nullptr;
}

std::vector<char> exported(CPlayer& player) {
    std::vector<char> record(dbcontext::RECORD_SIZE, 0);
    if (!player.ExportDBContext(record.data(), dbcontext::RECORD_SIZE)) std::abort();
    return record;
}

CPlayer* playerFrom(const std::vector<char>& record) {
    auto* player = new CPlayer();
    if (!player->Create(nullptr, 0)) std::abort();
    if (!player->OnSetDBContext(record.data(), static_cast<int>(record.size()))) std::abort();
    return player;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    if (!ready) std::abort();
    const char* bytes = reinterpret_cast<const char*>(data);

    // The file check: good exactly when marked, decoded long enough, version 1
    // and its checksum absent (zero) or right.
    std::vector<char> record;
    const CPlayerRecord::eCheck check = CPlayerRecord::Decode(bytes, static_cast<int64_t>(size), record);
    const bool marked = size >= 5 && std::memcmp(bytes, CFileUtil::MARKER, 5) == 0;
    CFileUtil file;
    const bool decodes = marked && file.ReadBuffer(bytes, static_cast<int64_t>(size));
    const bool sized = decodes && file.GetBufferLength() >= dbcontext::RECORD_SIZE;
    const uint32_t stored = sized ? dbcontext::readUInt32(file.GetData(), dbcontext::CHECKSUM_OFFSET) : 0;
    const bool good = sized && dbcontext::readInt32(file.GetData(), 0) == dbcontext::VERSION &&
                      (stored == 0 || stored == CPlayerRecord::Checksum(file.GetData()));
    if ((check == CPlayerRecord::RECORD_GOOD) != good) std::abort();
    if (good != (record.size() == static_cast<size_t>(dbcontext::RECORD_SIZE))) std::abort();
    if (good && std::memcmp(record.data(), file.GetData(), dbcontext::RECORD_SIZE) != 0) std::abort();

    // Whatever the check said, import a record: the decoded content when there
    // is one (cut or padded to 6534 bytes), else the raw input cut or padded, so
    // every region sees fuzzed bytes.
    std::vector<char> content;
    CPlayerRecord::Inspect(bytes, static_cast<int64_t>(size), content);
    if (content.empty()) {
        content.assign(dbcontext::RECORD_SIZE, 0);
        std::memcpy(content.data(), bytes, size < content.size() ? size : content.size());
    }
    CPlayer* first = playerFrom(content);
    const std::vector<char> once = exported(*first);
    first->Release();
    CPlayer* second = playerFrom(once);
    const std::vector<char> twice = exported(*second);
    second->Release();
    if (once != twice) std::abort();
    return 0;
}
