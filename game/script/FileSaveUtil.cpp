#include "game/script/FileSaveUtil.h"

#include "engine/res/FileUtils.h"

std::string CFileSaveUtil::GetSavePath(const basic_path<char>& path) {
    const std::string name = path.getFileName();
    if (name.empty() || name == "." || name == "..") return "";
    return engine::FileUtils::getInstance().getWritablePath() + name;
}

int CFileSaveUtil::ReadFile(basic_path<char> path) {
    const std::string full = GetSavePath(path);
    if (full.empty()) return false;
    return CFileUtil::ReadFile(full);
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
