/*
 * Finds resource files by name and reads, writes and replaces whole files. Lookups go through
 * fullPathForFilename(), which tries the search paths in order and then the root; the static
 * readers and the write functions take a path as it is. The writes, renames and bounded reads go
 * through FileSystem::current(), so they can be made to fail in tests, while lookups and
 * readFile() use the system directly. A failed write leaves its reason in a per-thread string and
 * in errno, which is why errno is saved and restored around the clean-up.
 */
#include "engine/res/FileUtils.h"

#include "engine/res/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

// stat follows links, so a link to a regular file counts; a folder does not.
bool isRegularFile(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty path stays empty; a slash added to it would turn it into the root of the file system.
std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

bool makeDirs(const std::string& dir) {
    if (dir.empty()) return true;
    // Almost always the whole folder is there already: one look instead of one for
    // each of its parents.
    struct stat whole;
    if (::stat(dir.c_str(), &whole) == 0 && S_ISDIR(whole.st_mode)) return true;
    std::string partial;
    std::stringstream parts(dir);
    std::string piece;
    if (isAbsolute(dir)) partial = "/";
    while (std::getline(parts, piece, '/')) {
        // Empty pieces come from a leading or doubled slash: "/a//b" looks at "/a/" and then
        // "/a/b/".
        if (piece.empty()) continue;
        partial += piece + "/";
        struct stat st;
        if (::stat(partial.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
            continue;
        }
        if (::mkdir(partial.c_str(), 0755) != 0) return false;
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
    root_.clear();
    searchPaths_.clear();
    writablePath_.clear();
}

void FileUtils::setResourceRoot(const std::string& root) {
    // A relative root is fixed against the working directory now: full paths
    // handed out must read back as they are, not be joined to the root again.
    std::error_code ec;
    const std::filesystem::path absolute = root.empty() ? std::filesystem::path() : std::filesystem::absolute(root, ec);
    // When the path cannot be made absolute, the root is kept as given. An empty root stays empty,
    // so names are then looked up from the working directory.
    root_ = withSlash(ec || root.empty() ? root : absolute.string());
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // A path already present is not added twice; asking for it in front moves it there.
    const std::string p = withSlash(path);
    // Compared with the slash already added, so "img" and "img/" are the same path.
    auto it = std::find(searchPaths_.begin(), searchPaths_.end(), p);
    if (it != searchPaths_.end()) {
        if (!front) return;
        searchPaths_.erase(it);
    }
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), p);
    } else {
        searchPaths_.push_back(p);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    // Going through addSearchPath() adds the slashes and drops repeats, keeping the first place of
    // each.
    for (const auto& p : paths) addSearchPath(p);
}

// Joins by plain appending, so base must be empty or end in '/': root "/app/", base "hd/" and name
// "a.png" give "/app/hd/a.png".
std::string FileUtils::resolve(const std::string& base, const std::string& name) const {
    if (isAbsolute(base)) return base + name;
    return root_ + base + name;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : "";
    // The first match wins, so the order of the search paths decides which of several files with
    // one name is used.
    for (const auto& dir : searchPaths_) {
        std::string candidate = resolve(dir, filename);
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = root_ + filename;
    return isRegularFile(candidate) ? candidate : "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::string FileUtils::folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The slash is kept, so a file name can be appended directly: "a/b.png" gives "a/", and
    // "b.png" gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FileUtils::readFile(const std::string& fullPath, std::string& out) {
    out.clear();
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Copying an empty file sets the fail bit of `buffer`, not of `in`. Testing only `in` lets an
    // empty file read as a success.
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

bool FileUtils::getContents(const std::string& filename, std::string& out) const {
    out.clear();
    const std::string path = fullPathForFilename(filename);
    return !path.empty() && readFile(path, out);
}

// A missing file and an empty one both give ""; getContents() tells them apart.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string s;
    getContents(filename, s);
    return s;
}

namespace {

// One per thread, so writes on different threads do not mix their messages. Success does not clear
// it: it has meaning only right after a write returned false.
thread_local std::string t_lastWriteError;

// Records why a step failed (from errno) and hands back false.
bool failed(const char* step, const std::string& path) {
    // Taken first, because building the message may change errno; it is put back for callers that
    // test it.
    const int error = errno;
    t_lastWriteError = std::string(step) + " " + path + ": " + std::strerror(error);
    errno = error;
    return false;
}

// Writes all of data at fd's offset, again after an interrupted call.
bool writeAll(FileSystem& fs, int fd, const char* data, size_t size, const std::string& path) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = fs.write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so one is supplied for the message. Trying again could
            // loop forever.
            if (n == 0) errno = EIO;
            return failed("cannot write", path);
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

const std::string& FileUtils::lastWriteError() { return t_lastWriteError; }

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeBytesToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeBytesToFile(const char* data, size_t size, const std::string& fullPath) const {
    if (fullPath.empty()) {
        t_lastWriteError = "no file name to write to";
        return false;
    }
    FileSystem& fs = FileSystem::current();
    // The temporary file lies beside the target, so the rename stays within one folder and swaps
    // the contents in one step; until then the old file is untouched.
    const std::string tmp = fullPath + ".tmp";
    constexpr int kCreate = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    int fd = fs.open(tmp, kCreate, 0644);
    // The folders are made only when they are missing, not checked on every write.
    const auto slash = fullPath.rfind('/');
    if (fd < 0 && errno == ENOENT && slash != std::string::npos) {
        if (!makeDirs(fullPath.substr(0, slash))) return failed("cannot make the folder", fullPath.substr(0, slash));
        fd = fs.open(tmp, kCreate, 0644);
    }
    if (fd < 0) return failed("cannot create", tmp);
    bool ok = writeAll(fs, fd, data, size, tmp);
    // Synced before the rename, or after a crash the final name could stand for data that never
    // reached the disk.
    if (ok && fs.fsync(fd) != 0) ok = failed("cannot sync", tmp);
    // Closed even after a failure, but a failed close is reported only when nothing failed
    // earlier, so the first reason is the one kept.
    if (fs.close(fd) != 0 && ok) ok = failed("cannot close", tmp);
    if (ok && !renameFile(tmp, fullPath)) ok = false;
    if (!ok) {
        // unlink may change errno, and the caller should see the reason the write failed.
        const int error = errno;
        fs.unlink(tmp);
        errno = error;
    }
    return ok;
}

// Writes into the existing file without creating or emptying it on open, so a missing file is a
// failure and nothing is changed before the checks below have passed. Unlike writeBytesToFile(), a
// failure midway can leave old and new bytes mixed.
bool FileUtils::overwriteFile(const char* data, size_t size, const std::string& fullPath) const {
    FileSystem& fs = FileSystem::current();
    // Not following a link and not waiting on a pipe: only a regular file is
    // written.
    const int fd = fs.open(fullPath, O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
    if (fd < 0) return failed("cannot open", fullPath);
    struct ::stat st;
    bool ok = true;
    if (fs.fstat(fd, st) != 0) {
        ok = failed("cannot look at", fullPath);
    } else if (!S_ISREG(st.st_mode)) {
        t_lastWriteError = fullPath + " is not a regular file";
        // fstat succeeded and left no errno, so a fitting one is set by hand.
        errno = EINVAL;
        ok = false;
    } else if (st.st_nlink > 1) {
        // Written in place, it would change under its other names too.
        t_lastWriteError = fullPath + " has other names";
        errno = EMLINK;
        ok = false;
    }
    ok = ok && writeAll(fs, fd, data, size, fullPath);
    // Without the cut, 60 bytes written over a 100-byte file would leave the last 40 old ones in
    // place.
    if (ok && static_cast<uint64_t>(st.st_size) != size && fs.ftruncate(fd, static_cast<off_t>(size)) != 0)
        ok = failed("cannot cut", fullPath);
    if (ok && fs.fsync(fd) != 0) ok = failed("cannot sync", fullPath);
    if (fs.close(fd) != 0 && ok) ok = failed("cannot close", fullPath);
    return ok;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    FileSystem& fs = FileSystem::current();
    if (fs.rename(from, to) != 0) return failed(("cannot rename " + from + " to").c_str(), to);
    // A rename is only safe once the folder's entry has reached the disk, which
    // syncing the file alone does not promise.
    std::string folder = folderOf(to);
    // A plain name has no folder part; its entry is in the working directory.
    if (folder.empty()) folder = ".";
    const int fd = fs.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    // The rename has already happened, so a folder that cannot be opened or synced does not turn
    // the result into a failure.
    if (fd >= 0) {
        fs.fsync(fd);
        fs.close(fd);
    }
    return true;
}

FileUtils::ReadResult FileUtils::readFileAtMost(const std::string& fullPath, size_t maxBytes, std::string& out) {
    out.clear();
    ReadResult result;
    FileSystem& fs = FileSystem::current();
    struct ::stat st;
    if (fs.stat(fullPath, st) != 0) {
        result.error = errno;
        result.status = result.error == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = ReadStatus::NotAFile;
        return result;
    }
    // Refuses by the reported size before anything is opened or allocated.
    if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    const int fd = fs.open(fullPath, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        result.error = errno;
        result.status = result.error == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        return result;
    }
    // The size may change under us: read until the end, one byte past the bound
    // at most, so a file that grew is still refused.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    // The spare byte in the buffer lets a file of unchanged size reach its end, a read of 0,
    // without growing the buffer.
    size_t done = 0;
    result.status = ReadStatus::Ok;
    for (;;) {
        // For a bound of 100 and a reported size of 10 the buffer grows 11, 23, 47, 95, 101. Once
        // all 101 bytes are filled, the file is over the bound.
        if (done == out.size()) {
            if (out.size() > maxBytes) {
                result.status = ReadStatus::TooLarge;
                break;
            }
            out.resize(std::min(maxBytes + 1, out.size() * 2 + 1));
        }
        const ssize_t n = fs.read(fd, &out[done], out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = errno;
            result.status = ReadStatus::Failed;
            break;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    fs.close(fd);
    if (result.status == ReadStatus::Ok && done > maxBytes) result.status = ReadStatus::TooLarge;
    // On failure the caller gets an empty string, not the part read so far.
    if (result.status != ReadStatus::Ok) {
        out.clear();
        return result;
    }
    out.resize(done);
    return result;
}

bool FileUtils::removeFile(const std::string& fullPath) const { return std::remove(fullPath.c_str()) == 0; }

std::string FileUtils::getWritablePath() const { return getWritablePath(true); }

// The path that was set comes first, then XDG_DATA_HOME, then HOME, then the working directory; a
// variable set to nothing counts as unset.
std::string FileUtils::getWritablePath(bool make) const {
    std::string p = writablePath_;
    if (p.empty()) {
        const char* home = std::getenv("HOME");
        const char* data = std::getenv("XDG_DATA_HOME");
        if (data && *data) {
            p = withSlash(data) + "engine-app/";
        } else if (home && *home) {
            p = withSlash(home) + ".local/share/engine-app/";
        } else {
            p = "./";
        }
    }
    // The result is not checked: the path is returned even when its folders could not be made.
    if (make) makeDirs(p);
    return p;
}

// An empty path stays empty, which brings back the choice from the environment.
void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withSlash(path); }

}  // namespace engine
