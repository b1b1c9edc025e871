#pragma once
// CFileSaveUtil: a CFileUtil bound to the application's writable folder (the save).
//
// Every path it is given is reduced to its file name and placed in the engine's
// writable folder, so a caller can never read or write elsewhere: directory parts
// are dropped, and the names "", "." and ".." are refused. Otherwise it behaves
// exactly like CFileUtil (protected form, key, buffer ownership).
#include <string>

#include "game/script/FileUtil.h"

class CFileSaveUtil : public CFileUtil {
public:
    explicit CFileSaveUtil(const char* key = nullptr) : CFileUtil(key) {}

    int ReadFile(basic_path<char> path) override;
    int WriteFile(basic_path<char> path, bool encrypt) override;
    virtual int IsExsit(basic_path<char> path);

    // The writable folder followed by the file name of path; "" when the name is
    // refused.
    static std::string GetSavePath(const basic_path<char>& path);
};
