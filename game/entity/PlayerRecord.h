#pragma once
// CPlayerRecord: the player's save file on disk, "PlayerData.db" in the writable
// folder, in the protected form (CFileUtil) around one 6534-byte record
// (DBContext.h). It decides which file a start reads and keeps a save from ever
// costing the player their progress:
//
//  - Write: when the current "PlayerData.db" is a good record it is first renamed
//    to "PlayerData.db.bak" (replacing the older backup, unless that backup
//    cannot be read: then it stays and nothing is rotated); then the new record
//    is written to a temporary file in the same folder, flushed, synced and
//    renamed over "PlayerData.db" (FileUtils::writeBytesToFile); the folder is
//    synced after that rename, which makes the backup's rename before it lasting
//    too. At every instant one good record exists on disk.
//  - The steady save (a good main file and a good backup) does the same without
//    making or freeing a file: the older backup is renamed to the
//    temporary file, refilled in place with the new record and synced, then the
//    main file becomes the backup and the temporary file the main file. Until
//    the main file moves it is the good record; after that the backup is, until
//    the new one is in place. Should the power fail while the refill is still
//    unsynced, the refill may show under the backup's name: the main file is
//    still the good record then, and the next save sets that backup aside as
//    damaged. When a step of the refill fails, the temporary file is removed and
//    the save goes on the ordinary way.
//  - Read: "PlayerData.db" if it is good; else "PlayerData.db.bak" if that is good;
//    else no record (a new player).
//  - A file is damaged only when its bytes were read and found bad, or when
//    something other than a regular file (a folder, a pipe) or more than a record
//    can be (MAX_FILE_BYTES) stands in its place. Every damaged file met on the
//    way (the main file, the backup, a non-file where the temporary file goes) is
//    moved aside to "<name>.damaged.<n>" (the first free n from 1) and never
//    deleted, so the game never stays stuck on its own broken save.
//  - "No such file" is the only error that means missing. Any other error of a
//    read is tried again a few times at once (nothing sleeps); when it persists
//    the file is left exactly as it is: never set aside, never rotated into the
//    backup, never replaced, and the write that needed it fails and says so.
//
// A record is good when the file starts with the protection marker, decodes,
// holds at least 6534 bytes (only the first 6534 are used), its version field is
// 1 and its checksum (DBContext.h) is zero or right. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

class CPlayerRecord {
public:
    static const char FILE_NAME[];    // "PlayerData.db"
    static const char BACKUP_NAME[];  // "PlayerData.db.bak"
    static const char TEMP_NAME[];    // "PlayerData.db.tmp"
    static const char DAMAGED_TAG[];  // ".damaged."
    // Reads of a file that fail with an error other than "no such file".
    static constexpr int READ_TRIES = 3;

    enum eCheck {
        RECORD_GOOD = 0,
        RECORD_UNREADABLE,   // an error other than "no such file" (see Error)
        RECORD_NO_MARKER,    // not in the protected form
        RECORD_UNDECODABLE,  // the marker without content
        RECORD_TRUNCATED,    // decoded shorter than a record
        RECORD_BAD_VERSION,  // version field other than 1
        RECORD_MISSING,      // no such file
        RECORD_NOT_A_FILE,   // a folder or other non-file in its place
        RECORD_TOO_LARGE,    // more bytes than a record can be
        RECORD_BAD_CHECKSUM, // a checksum that does not match the content
    };
    enum eSource { FROM_NONE = 0, FROM_MAIN, FROM_BACKUP };

    // What a start found, to be told to the player and the log.
    struct sReadReport {
        eSource source = FROM_NONE;
        // Set when a file that may hold the player's progress could not be read:
        // nothing may be saved over it in this run; the reason says why.
        bool bSaveBlocked = false;
        std::string strBlockReason;
        std::vector<std::string> problems;  // one line each, for the log
    };

    // True for the checks that mean the bytes were seen and are bad.
    static bool IsDamaged(eCheck check);

    // Checks the raw bytes of a save file; when good, record holds its first
    // 6534 decoded bytes (otherwise it is left empty).
    static eCheck Decode(const char* data, int64_t len, std::vector<char>& record);
    // The same check for tools that show a file as it is: a truncated record
    // (its missing tail as zeros), one of another version or with a wrong
    // checksum is kept in record too; record is empty only when nothing could
    // be decoded.
    static eCheck Inspect(const char* data, int64_t len, std::vector<char>& record);
    // Decode of the file at fullPath (any folder), read at most MAX_FILE_BYTES and
    // tried READ_TRIES times on errors other than "no such file"; error, when
    // given, receives the errno of an unreadable file.
    static eCheck ReadRecordFile(const std::string& fullPath, std::vector<char>& record, int* error = nullptr);
    // The record a start begins from (see above); FROM_NONE leaves record empty.
    static eSource Read(std::vector<char>& record);
    static eSource Read(std::vector<char>& record, sReadReport& report);
    // Writes the RECORD_SIZE bytes of record (its checksum set first) as the new
    // save (see above); true when the new file is in place, else error says why.
    static bool Write(std::vector<char>& record, std::string& error);
    // Renames the file at fullPath to fullPath + ".damaged.<n>"; the new path, or
    // "" when it could not be moved.
    static std::string MoveAside(const std::string& fullPath);
    // One line for a person: why a file is not a good record.
    static const char* Describe(eCheck check);

    // The checksum a record carries once sealed; Seal stores it.
    static uint32_t Checksum(const char* record);
    static void Seal(char* record);
};
