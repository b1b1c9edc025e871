#pragma once
// Finds and reads resource files, and writes into the writable folder.
//
// A file name is resolved by trying, in order, each search path joined with the
// name, then the resource root itself. Relative search paths are taken relative
// to the resource root (by default the working directory); absolute names and
// absolute search paths are used as they are. Reads and writes are whole-file.
// Process-wide instance; main thread only, except the static helpers, which
// touch no state (worker threads read files with readFile).
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Search paths. Adding a path twice keeps one entry; `front` moves it first.
    // A relative root is taken against the working directory at the call.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return root_; }
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of the first existing regular file for `filename`, or "" when
    // none exists.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Reads the whole file (resolved through the search paths) into `out`; false
    // when it does not exist or cannot be read (`out` is then empty).
    bool getContents(const std::string& filename, std::string& out) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Writes `data` to `fullPath` as a whole, creating missing parent folders.
    // The write goes to a temporary file that is flushed and renamed over the
    // target (the folder synced too), so a crash leaves either the old or the
    // new file, never a torn one. On failure lastWriteError() says which step
    // failed and why.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeBytesToFile(const char* data, size_t size, const std::string& fullPath) const;
    // Writes `data` over the regular file that already stands at `fullPath`, in
    // place from its first byte, cuts it to `size` and syncs it: no file is made
    // or freed, so a caller that keeps a spare file (one no reader looks at) can
    // refill it for less than a new file costs. False when nothing regular stands
    // there (a link is not followed), when the file has other names (hard links,
    // which would change too), or when a step fails; the file's content is then
    // undefined, and lastWriteError() says why.
    bool overwriteFile(const char* data, size_t size, const std::string& fullPath) const;
    // Why the calling thread's last failed write or rename failed ("cannot
    // create /x/PlayerData.db.tmp: No space left on device").
    static const std::string& lastWriteError();
    bool removeFile(const std::string& fullPath) const;
    // Renames a file and syncs the folder, so the new name survives a crash;
    // false (nothing changed) when the rename fails.
    static bool renameFile(const std::string& from, const std::string& to);

    // The folder the game may write to, with a trailing '/'. Created on demand.
    std::string getWritablePath() const;
    // The same folder, made only when `make` is set: for a caller whose writes
    // make it when they find it missing (writeBytesToFile does).
    std::string getWritablePath(bool make) const;
    void setWritablePath(const std::string& path);

    // Restores the defaults (no search paths, working directory as root); for tests.
    void reset();

    // --- Static helpers (no search paths, no state: safe on any thread) ------
    // The folder part of `path` with its trailing '/', or "" when it has none.
    static std::string folderOf(const std::string& path);
    // Reads the whole file at `fullPath` into `out`; false (and `out` empty)
    // when it cannot be opened or read.
    static bool readFile(const std::string& fullPath, std::string& out);

    // A read that tells its failures apart and never holds more than it may.
    enum class ReadStatus {
        Ok,
        Missing,   // no such file (ENOENT), and nothing else
        NotAFile,  // a folder, device or pipe in its place
        TooLarge,  // more than maxBytes
        Failed,    // any other error (error holds errno); the file may be fine
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Failed;
        int error = 0;  // errno of a Failed read
    };
    // Reads the regular file at `fullPath` into `out` when it holds at most
    // maxBytes; otherwise `out` is empty and the result says why.
    static ReadResult readFileAtMost(const std::string& fullPath, size_t maxBytes, std::string& out);

private:
    FileUtils();
    std::string resolve(const std::string& base, const std::string& name) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
