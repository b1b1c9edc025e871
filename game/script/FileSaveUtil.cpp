/*
 * Turns each path into one inside the writable folder through GetSavePath, then leaves decoding
 * and encoding to CFileUtil.
 */
#include "game/script/FileSaveUtil.h"

#include "engine/res/FileUtils.h"

std::string CFileSaveUtil::GetSavePath(const basic_path<char>& path) {
    const std::string name = path.getFileName();
    // "../x/save.dat" has already shrunk to "save.dat" here; only names that stand for a folder or
    // nothing remain to be refused.
    if (name.empty() || name == "." || name == "..") return "";
    // Joined without a separator, so the writable path must end in one.
    return engine::FileUtils::getInstance().getWritablePath() + name;
}

int CFileSaveUtil::ReadFile(basic_path<char> path) {
    const std::string full = GetSavePath(path);
    if (full.empty()) return false;
    std::string data;
    const auto read = engine::FileUtils::readFileAtMost(full, MAX_FILE_BYTES, data);
    if (read.status == engine::FileUtils::ReadStatus::Missing) return false;  // buffer untouched
    // Unlike a missing file, a failed read drops the old buffer, so stale content is not taken for
    // this file's.
    if (read.status != engine::FileUtils::ReadStatus::Ok) {
        Clear();
        return false;
    }
    return ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
}

int CFileSaveUtil::WriteFile(basic_path<char> path, bool encrypt) {
    const std::string full = GetSavePath(path);
    if (full.empty()) return false;
    return CFileUtil::WriteFile(full, encrypt);
}

int CFileSaveUtil::IsExsit(basic_path<char> path) {
    const std::string full = GetSavePath(path);
    return !full.empty() && engine::FileUtils::getInstance().isFileExist(full);
}
