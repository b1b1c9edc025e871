#include "game/entity/PlayerRecord.h"

#include <cstring>

#include "engine/res/FileUtils.h"
#include "game/entity/DBContext.h"
#include "game/script/FileSaveUtil.h"

const char CPlayerRecord::FILE_NAME[] = "PlayerData.db";
const char CPlayerRecord::BACKUP_NAME[] = "PlayerData.db.bak";
const char CPlayerRecord::DAMAGED_TAG[] = ".damaged.";

namespace {

constexpr int kMaxDamagedCopies = 10000;

bool exists(const std::string& fullPath) { return engine::FileUtils::getInstance().isFileExist(fullPath); }

}  // namespace

CPlayerRecord::eCheck CPlayerRecord::Inspect(const char* data, int64_t len, std::vector<char>& record) {
    record.clear();
    if (!data || len < CFileUtil::MARKER_LEN || std::memcmp(data, CFileUtil::MARKER, CFileUtil::MARKER_LEN) != 0)
        return RECORD_NO_MARKER;
    CFileUtil file;
    if (!file.ReadBuffer(data, len)) return RECORD_UNDECODABLE;
    const int decoded = file.GetBufferLength();
    const char* content = file.GetData();
    record.assign(dbcontext::RECORD_SIZE, 0);
    const int kept = decoded < dbcontext::RECORD_SIZE ? decoded : dbcontext::RECORD_SIZE;
    if (kept > 0) std::memcpy(record.data(), content, static_cast<size_t>(kept));
    if (decoded < dbcontext::RECORD_SIZE) return RECORD_TRUNCATED;
    if (dbcontext::readInt32(record.data(), dbcontext::VERSION_OFFSET) != dbcontext::VERSION)
        return RECORD_BAD_VERSION;
    return RECORD_GOOD;
}

CPlayerRecord::eCheck CPlayerRecord::Decode(const char* data, int64_t len, std::vector<char>& record) {
    const eCheck check = Inspect(data, len, record);
    if (check != RECORD_GOOD) record.clear();
    return check;
}

CPlayerRecord::eCheck CPlayerRecord::ReadRecordFile(const std::string& fullPath, std::vector<char>& record) {
    record.clear();
    std::string bytes;
    if (fullPath.empty() || !engine::FileUtils::readFile(fullPath, bytes)) return RECORD_UNREADABLE;
    return Decode(bytes.data(), static_cast<int64_t>(bytes.size()), record);
}

CPlayerRecord::eSource CPlayerRecord::Read(std::vector<char>& record) {
    record.clear();
    const std::string mainPath = CFileSaveUtil::GetSavePath(FILE_NAME);
    const std::string backupPath = CFileSaveUtil::GetSavePath(BACKUP_NAME);
    if (exists(mainPath)) {
        if (ReadRecordFile(mainPath, record) == RECORD_GOOD) return FROM_MAIN;
        MoveAside(mainPath);
    }
    if (exists(backupPath)) {
        if (ReadRecordFile(backupPath, record) == RECORD_GOOD) return FROM_BACKUP;
        MoveAside(backupPath);
    }
    record.clear();
    return FROM_NONE;
}

bool CPlayerRecord::Write(const char* record, int len) {
    if (!record || len <= 0) return false;
    const std::string mainPath = CFileSaveUtil::GetSavePath(FILE_NAME);
    const std::string backupPath = CFileSaveUtil::GetSavePath(BACKUP_NAME);
    if (mainPath.empty()) return false;
    if (exists(mainPath)) {
        // Only a good record becomes the backup: a damaged file must never replace
        // the good backup, and is kept aside instead of being overwritten.
        std::vector<char> current;
        if (ReadRecordFile(mainPath, current) == RECORD_GOOD) {
            engine::FileUtils::renameFile(mainPath, backupPath);
        } else {
            MoveAside(mainPath);
        }
    }
    CFileSaveUtil file;
    file.SetBuffer(record, len);
    return file.WriteFile(FILE_NAME, true);
}

std::string CPlayerRecord::MoveAside(const std::string& fullPath) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string target = fullPath + DAMAGED_TAG + std::to_string(n);
        if (exists(target)) continue;
        return engine::FileUtils::renameFile(fullPath, target) ? target : "";
    }
    return "";
}

const char* CPlayerRecord::Describe(eCheck check) {
    switch (check) {
        case RECORD_GOOD: return "a good save record";
        case RECORD_UNREADABLE: return "cannot be read";
        case RECORD_NO_MARKER: return "not a protected save record (no marker)";
        case RECORD_UNDECODABLE: return "cannot be decoded (marker without content)";
        case RECORD_TRUNCATED: return "truncated (shorter than a save record)";
        case RECORD_BAD_VERSION: return "unknown save record version";
    }
    return "unknown problem";
}
