#include "game/entity/PlayerRecord.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/res/FileSystem.h"
#include "engine/res/FileUtils.h"
#include "game/entity/DBContext.h"
#include "game/script/Crc32.h"
#include "game/script/FileSaveUtil.h"

const char CPlayerRecord::FILE_NAME[] = "PlayerData.db";
const char CPlayerRecord::BACKUP_NAME[] = "PlayerData.db.bak";
const char CPlayerRecord::TEMP_NAME[] = "PlayerData.db.tmp";
const char CPlayerRecord::DAMAGED_TAG[] = ".damaged.";

namespace {

constexpr int kMaxDamagedCopies = 10000;

// Whether anything at all (a file, a folder, a dangling link) has that name.
bool taken(const std::string& fullPath) {
    struct ::stat st;
    return engine::FileSystem::current().lstat(fullPath, st) == 0 || errno != ENOENT;
}

std::string nameOf(const std::string& fullPath) {
    const size_t slash = fullPath.rfind('/');
    return slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
}

// "PlayerData.db cannot be read (Input/output error)".
std::string unreadable(const std::string& fullPath, int error) {
    return nameOf(fullPath) + " cannot be read (" + std::strerror(error) + ")";
}

// The bytes of the file at fullPath, read at most MAX_FILE_BYTES and tried
// READ_TRIES times on errors other than "no such file": RECORD_GOOD when they
// were read (nothing said of what they hold yet).
CPlayerRecord::eCheck readBytes(const std::string& fullPath, std::string& bytes, int* error) {
    using engine::FileUtils;
    if (error) *error = 0;
    bytes.clear();
    if (fullPath.empty()) return CPlayerRecord::RECORD_MISSING;
    FileUtils::ReadResult read;
    for (int attempt = 0; attempt < CPlayerRecord::READ_TRIES; ++attempt) {
        read = FileUtils::readFileAtMost(fullPath, CFileSaveUtil::MAX_FILE_BYTES, bytes);
        if (read.status != FileUtils::ReadStatus::Failed) break;
    }
    switch (read.status) {
        case FileUtils::ReadStatus::Ok: break;
        case FileUtils::ReadStatus::Missing: return CPlayerRecord::RECORD_MISSING;
        case FileUtils::ReadStatus::NotAFile: return CPlayerRecord::RECORD_NOT_A_FILE;
        case FileUtils::ReadStatus::TooLarge: return CPlayerRecord::RECORD_TOO_LARGE;
        case FileUtils::ReadStatus::Failed:
            if (error) *error = read.error;
            return CPlayerRecord::RECORD_UNREADABLE;
    }
    return CPlayerRecord::RECORD_GOOD;
}

// The file bytes of the last two good records this process wrote: the main file
// and, once the next save has rotated it, the backup. A file read back equal to
// one of them byte for byte is that good record, so a save checks the two files
// it finds without decoding them and summing them again; any other content is
// checked in full. Main thread only, like the rest of the save.
class CWrittenRecords {
public:
    // Never true for no bytes: an empty file is not a record, and a place not yet
    // filled holds none.
    bool Holds(const std::string& bytes) const {
        return !bytes.empty() && (bytes == m_Bytes[0] || bytes == m_Bytes[1]);
    }
    void Add(std::string bytes) {
        m_Bytes[m_nNext].swap(bytes);
        m_nNext = 1 - m_nNext;
    }

private:
    std::string m_Bytes[2];
    int m_nNext = 0;
};

CWrittenRecords& writtenRecords() {
    static CWrittenRecords records;
    return records;
}

// The steady save's steps (see PlayerRecord.h), given the new file's bytes:
// REFILL_DONE when the new record is in place, REFILL_NOT_USED when the main
// file has not moved, REFILL_MAIN_MOVED when it became the backup but the new
// record is not in place; the temporary file is gone in both.
enum eRefill { REFILL_DONE, REFILL_NOT_USED, REFILL_MAIN_MOVED };

eRefill refillBackup(const std::string& mainPath, const std::string& backupPath, const std::string& tempPath,
                     const std::string& file) {
    engine::FileSystem& fs = engine::FileSystem::current();
    // A rename does not follow a link or care what kind of entry it replaces,
    // and a folder in the way makes it fail: the ordinary write then sets it
    // aside.
    if (fs.rename(backupPath, tempPath) != 0) return REFILL_NOT_USED;
    if (!engine::FileUtils::getInstance().overwriteFile(file.data(), file.size(), tempPath) ||
        fs.rename(mainPath, backupPath) != 0) {
        fs.unlink(tempPath);
        return REFILL_NOT_USED;
    }
    if (!engine::FileUtils::renameFile(tempPath, mainPath)) {
        fs.unlink(tempPath);
        return REFILL_MAIN_MOVED;
    }
    return REFILL_DONE;
}

}  // namespace

bool CPlayerRecord::IsDamaged(eCheck check) {
    switch (check) {
        case RECORD_GOOD:
        case RECORD_UNREADABLE:
        case RECORD_MISSING: return false;
        default: return true;
    }
}

uint32_t CPlayerRecord::Checksum(const char* record) {
    static const char zeros[dbcontext::CHECKSUM_SIZE] = {};
    uint32_t crc = Crc32(record, dbcontext::CHECKSUM_OFFSET);
    crc = Crc32(zeros, sizeof zeros, crc);
    const int after = dbcontext::CHECKSUM_OFFSET + dbcontext::CHECKSUM_SIZE;
    return Crc32(record + after, static_cast<size_t>(dbcontext::RECORD_SIZE - after), crc);
}

void CPlayerRecord::Seal(char* record) {
    dbcontext::writeUInt32(record, dbcontext::CHECKSUM_OFFSET, Checksum(record));
}

CPlayerRecord::eCheck CPlayerRecord::Inspect(const char* data, int64_t len, std::vector<char>& record) {
    record.clear();
    if (!data || len < CFileUtil::MARKER_LEN || std::memcmp(data, CFileUtil::MARKER, CFileUtil::MARKER_LEN) != 0)
        return RECORD_NO_MARKER;
    if (len > static_cast<int64_t>(CFileSaveUtil::MAX_FILE_BYTES)) return RECORD_TOO_LARGE;
    if (len < CFileUtil::MARKER_LEN + 1) return RECORD_UNDECODABLE;
    // Only the record's own bytes are decoded, straight into it: the content
    // after them is never used, and the key walks from the content's first byte
    // either way.
    const int64_t decoded = len - CFileUtil::MARKER_LEN;
    const int kept = decoded < dbcontext::RECORD_SIZE ? static_cast<int>(decoded) : dbcontext::RECORD_SIZE;
    record.assign(dbcontext::RECORD_SIZE, 0);
    CFileUtil codec;
    int outLen = kept;
    if (!codec.Decode(data, CFileUtil::MARKER_LEN + kept, record.data(), outLen)) {
        record.clear();
        return RECORD_UNDECODABLE;
    }
    if (decoded < dbcontext::RECORD_SIZE) return RECORD_TRUNCATED;
    if (dbcontext::readInt32(record.data(), dbcontext::VERSION_OFFSET) != dbcontext::VERSION)
        return RECORD_BAD_VERSION;
    const uint32_t stored = dbcontext::readUInt32(record.data(), dbcontext::CHECKSUM_OFFSET);
    if (stored != 0 && stored != Checksum(record.data())) return RECORD_BAD_CHECKSUM;
    return RECORD_GOOD;
}

CPlayerRecord::eCheck CPlayerRecord::Decode(const char* data, int64_t len, std::vector<char>& record) {
    const eCheck check = Inspect(data, len, record);
    if (check != RECORD_GOOD) record.clear();
    return check;
}

CPlayerRecord::eCheck CPlayerRecord::ReadRecordFile(const std::string& fullPath, std::vector<char>& record,
                                                    int* error) {
    record.clear();
    std::string bytes;
    const eCheck read = readBytes(fullPath, bytes, error);
    if (read != RECORD_GOOD) return read;
    return Decode(bytes.data(), static_cast<int64_t>(bytes.size()), record);
}

CPlayerRecord::eSource CPlayerRecord::Read(std::vector<char>& record) {
    sReadReport report;
    return Read(record, report);
}

CPlayerRecord::eSource CPlayerRecord::Read(std::vector<char>& record, sReadReport& report) {
    report = sReadReport();
    record.clear();
    const std::string paths[2] = {CFileSaveUtil::GetSavePath(FILE_NAME), CFileSaveUtil::GetSavePath(BACKUP_NAME)};
    bool unreadableFile[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        int error = 0;
        const eCheck check = ReadRecordFile(paths[i], record, &error);
        if (check == RECORD_GOOD) {
            report.source = i == 0 ? FROM_MAIN : FROM_BACKUP;
            break;
        }
        if (check == RECORD_UNREADABLE) {
            unreadableFile[i] = true;
            report.problems.push_back(unreadable(paths[i], error) + " after " + std::to_string(READ_TRIES) +
                                      " tries; it is left as it is");
        } else if (IsDamaged(check)) {
            const std::string aside = MoveAside(paths[i]);
            report.problems.push_back(nameOf(paths[i]) + " is " + Describe(check) + "; " +
                                      (aside.empty() ? "it could not be set aside" : "set aside as " + nameOf(aside)));
        }
    }
    // Nothing is saved over a file that may hold newer progress than what is
    // played: the main file, or (when no record was found) the backup.
    if (unreadableFile[0] || (unreadableFile[1] && report.source == FROM_NONE)) {
        report.bSaveBlocked = true;
        report.strBlockReason = nameOf(paths[unreadableFile[0] ? 0 : 1]) +
                                " could not be read at start and is kept as it is, so this run saves nothing";
    }
    if (report.source == FROM_NONE) record.clear();
    return report.source;
}

bool CPlayerRecord::Write(std::vector<char>& record, std::string& error) {
    error.clear();
    if (record.size() < static_cast<size_t>(dbcontext::RECORD_SIZE)) {
        error = "the record is incomplete";
        return false;
    }
    // The folder is looked up once for the three names; the write below makes it
    // when it is missing.
    const std::string folder = engine::FileUtils::getInstance().getWritablePath(false);
    if (folder.empty()) {
        error = "there is no save folder";
        return false;
    }
    const std::string mainPath = folder + FILE_NAME;
    const std::string backupPath = folder + BACKUP_NAME;
    const std::string tempPath = folder + TEMP_NAME;
    Seal(record.data());
    // Protected straight from the record into the bytes written: no copy of the
    // record in between.
    std::string file(static_cast<size_t>(CFileUtil::MARKER_LEN + dbcontext::RECORD_SIZE), '\0');
    {
        CFileUtil codec;
        int outLen = static_cast<int>(file.size());
        if (!codec.Encrypt(record.data(), dbcontext::RECORD_SIZE, &file[0], outLen)) {
            error = "the save file cannot be written";
            return false;
        }
        file.resize(static_cast<size_t>(outLen));
    }
    // Sealed just now, so good when its version is.
    const bool goodRecord = dbcontext::readInt32(record.data(), dbcontext::VERSION_OFFSET) == dbcontext::VERSION;
    auto written = [&] {
        if (goodRecord) writtenRecords().Add(std::move(file));
        return true;
    };
    // What the main file and the backup hold; a file equal to a record this
    // process wrote is known good without decoding it.
    std::string bytes;
    std::vector<char> scratch;
    auto check = [&](const std::string& path, int* error) {
        const eCheck read = readBytes(path, bytes, error);
        if (read != RECORD_GOOD || writtenRecords().Holds(bytes)) return read;
        return Decode(bytes.data(), static_cast<int64_t>(bytes.size()), scratch);
    };
    int readError = 0;
    const eCheck mainCheck = check(mainPath, &readError);
    if (mainCheck == RECORD_UNREADABLE) {
        error = unreadable(mainPath, readError) + ", so it is not replaced";
        return false;
    }
    if (mainCheck == RECORD_GOOD) {
        // Only a good record becomes the backup, and it replaces only a backup
        // that was read: a damaged one is set aside first, an unreadable one
        // stays (the old main file is then simply replaced below).
        const eCheck backupCheck = check(backupPath, nullptr);
        if (IsDamaged(backupCheck) && MoveAside(backupPath).empty()) {
            error = nameOf(backupPath) + " is " + Describe(backupCheck) + " and cannot be set aside";
            return false;
        }
        bool mainMoved = false;
        if (backupCheck == RECORD_GOOD) {
            switch (refillBackup(mainPath, backupPath, tempPath, file)) {
                case REFILL_DONE: return written();
                case REFILL_MAIN_MOVED: mainMoved = true; break;
                case REFILL_NOT_USED: break;
            }
        }
        // The folder is not synced after this rename: the one after the new
        // record's rename below makes both lasting (same folder), and until then a
        // crash leaves the old record as the main file or as the backup, or the
        // new one (synced before its rename) in place.
        if (!mainMoved && backupCheck != RECORD_UNREADABLE)
            engine::FileSystem::current().rename(mainPath, backupPath);
    } else if (IsDamaged(mainCheck) && MoveAside(mainPath).empty()) {
        // A damaged file is kept aside instead of being overwritten.
        error = nameOf(mainPath) + " is " + Describe(mainCheck) + " and cannot be set aside";
        return false;
    }
    // Something other than a file where the temporary file goes would block
    // every save; it is set aside like a damaged record.
    struct ::stat st;
    if (engine::FileSystem::current().lstat(tempPath, st) == 0 && !S_ISREG(st.st_mode) && MoveAside(tempPath).empty()) {
        error = nameOf(tempPath) + " is not a file and cannot be set aside";
        return false;
    }
    if (!engine::FileUtils::getInstance().writeBytesToFile(file.data(), file.size(), mainPath)) {
        error = engine::FileUtils::lastWriteError();
        if (error.empty()) error = "the save file cannot be written";
        return false;
    }
    return written();
}

std::string CPlayerRecord::MoveAside(const std::string& fullPath) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string target = fullPath + DAMAGED_TAG + std::to_string(n);
        if (taken(target)) continue;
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
        case RECORD_MISSING: return "missing";
        case RECORD_NOT_A_FILE: return "not a file (a folder or another kind of entry)";
        case RECORD_TOO_LARGE: return "larger than a save record can be";
        case RECORD_BAD_CHECKSUM: return "damaged (its checksum does not match)";
    }
    return "unknown problem";
}
