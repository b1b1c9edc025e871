#pragma once
// CFileSaveUtil: a CFileUtil bound to the application's writable folder (the save).
//
// Every path it is given is reduced to its file name and placed in the engine's
// writable folder, so a caller can never read or write elsewhere: directory parts
// are dropped, and the names "", "." and ".." are refused. Reads are bounded:
// a file larger than MAX_FILE_BYTES, or anything but a regular file, is refused
// without being read. Otherwise it behaves exactly like CFileUtil (protected
// form, key, buffer ownership).
#include <cstddef>
#include <string>

#include "game/script/FileUtil.h"

class CFileSaveUtil : public CFileUtil {
public:
    // The most any file of the writable folder may hold: the save record
    // (6534 bytes and the 5-byte marker) with a wide margin.
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;

    explicit CFileSaveUtil(const char* key = nullptr) : CFileUtil(key) {}

    int ReadFile(basic_path<char> path) override;
    int WriteFile(basic_path<char> path, bool encrypt) override;
    virtual int IsExsit(basic_path<char> path);

    // The writable folder followed by the file name of path; "" when the name is
    // refused.
    static std::string GetSavePath(const basic_path<char>& path);
};
