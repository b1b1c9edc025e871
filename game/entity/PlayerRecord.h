#pragma once
// CPlayerRecord: the player's save file on disk, "PlayerData.db" in the writable
// folder, in the protected form (CFileUtil) around one 6534-byte record
// (DBContext.h). It decides which file a start reads and keeps a save from ever
// costing the player their progress:
//
//  - Write: when the current "PlayerData.db" is a good record it is first renamed
//    to "PlayerData.db.bak" (replacing the older backup); then the new record is
//    written to a temporary file in the same folder, flushed, synced and renamed
//    over "PlayerData.db" (CFileUtil::WriteFile); the folder is synced after each
//    rename. At every instant one good record exists on disk.
//  - Read: "PlayerData.db" if it is good; else "PlayerData.db.bak" if that is good;
//    else no record (a new player). Every file found bad on the way is moved
//    aside to "<name>.damaged.<n>" (the first free n from 1) and never deleted, so
//    the game never stays stuck on its own broken save.
//
// A record is good when the file starts with the protection marker, decodes,
// holds at least 6534 bytes (only the first 6534 are used) and its version field
// is 1. Stateless; main thread only.
#include <cstdint>
#include <string>
#include <vector>

class CPlayerRecord {
public:
    static const char FILE_NAME[];    // "PlayerData.db"
    static const char BACKUP_NAME[];  // "PlayerData.db.bak"
    static const char DAMAGED_TAG[];  // ".damaged."

    enum eCheck {
        RECORD_GOOD = 0,
        RECORD_UNREADABLE,   // missing or cannot be read
        RECORD_NO_MARKER,    // not in the protected form
        RECORD_UNDECODABLE,  // the marker without content
        RECORD_TRUNCATED,    // decoded shorter than a record
        RECORD_BAD_VERSION,  // version field other than 1
    };
    enum eSource { FROM_NONE = 0, FROM_MAIN, FROM_BACKUP };

    // Checks the raw bytes of a save file; when good, record holds its first
    // 6534 decoded bytes (otherwise it is left empty).
    static eCheck Decode(const char* data, int64_t len, std::vector<char>& record);
    // The same check for tools that show a file as it is: a truncated record
    // (its missing tail as zeros) or one of another version is kept in record
    // too; record is empty only when nothing could be decoded.
    static eCheck Inspect(const char* data, int64_t len, std::vector<char>& record);
    // Decode of the file at fullPath (any folder).
    static eCheck ReadRecordFile(const std::string& fullPath, std::vector<char>& record);
    // The record a start begins from (see above); FROM_NONE leaves record empty.
    static eSource Read(std::vector<char>& record);
    // Writes len bytes as the new save (see above); true when the new file is in
    // place.
    static bool Write(const char* record, int len);
    // Renames the file at fullPath to fullPath + ".damaged.<n>"; the new path, or
    // "" when it could not be moved.
    static std::string MoveAside(const std::string& fullPath);
    // One line for a person: why a file is not a good record.
    static const char* Describe(eCheck check);
};
