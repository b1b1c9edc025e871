#pragma once
// Fault injection under the file layer (engine/res/FileSystem.h): installed while
// alive, it fails chosen system calls on paths ending in a chosen name with a
// chosen errno, a given number of times or always, and passes everything else to
// the real calls. Calls on descriptors (read, write, fsync) are matched by the
// path their descriptor was opened with.
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "engine/res/FileSystem.h"

namespace testsupport {

class FaultyFileSystem : public engine::FileSystem {
public:
    enum Call { STAT, LSTAT, OPEN, READ, WRITE, FSYNC, RENAME };
    static constexpr int ALWAYS = -1;

    FaultyFileSystem() : previous_(engine::FileSystem::install(this)) {}
    ~FaultyFileSystem() override { engine::FileSystem::install(previous_); }
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    // Fails `call` on paths ending in `suffix` with `error`, `times` times.
    void fail(Call call, const std::string& suffix, int error, int times = ALWAYS) {
        rules_.push_back({call, suffix, error, times});
    }
    void clear() { rules_.clear(); }
    // How many calls a rule failed, over all rules of that call.
    int failures(Call call) const {
        auto it = failed_.find(call);
        return it == failed_.end() ? 0 : it->second;
    }

    int stat(const std::string& path, struct ::stat& st) override {
        return inject(STAT, path) ? -1 : engine::FileSystem::stat(path, st);
    }
    int lstat(const std::string& path, struct ::stat& st) override {
        return inject(LSTAT, path) ? -1 : engine::FileSystem::lstat(path, st);
    }
    int open(const std::string& path, int flags, mode_t mode) override {
        if (inject(OPEN, path)) return -1;
        const int fd = engine::FileSystem::open(path, flags, mode);
        if (fd >= 0) paths_[fd] = path;
        return fd;
    }
    ssize_t read(int fd, void* buffer, size_t size) override {
        return inject(READ, paths_[fd]) ? -1 : engine::FileSystem::read(fd, buffer, size);
    }
    ssize_t write(int fd, const void* buffer, size_t size) override {
        return inject(WRITE, paths_[fd]) ? -1 : engine::FileSystem::write(fd, buffer, size);
    }
    int fsync(int fd) override { return inject(FSYNC, paths_[fd]) ? -1 : engine::FileSystem::fsync(fd); }
    int close(int fd) override {
        paths_.erase(fd);
        return engine::FileSystem::close(fd);
    }
    int rename(const std::string& from, const std::string& to) override {
        return inject(RENAME, from) ? -1 : engine::FileSystem::rename(from, to);
    }

private:
    struct Rule {
        Call call;
        std::string suffix;
        int error;
        int times;
    };

    bool inject(Call call, const std::string& path) {
        for (Rule& r : rules_) {
            if (r.call != call || r.times == 0) continue;
            if (path.size() < r.suffix.size() || path.compare(path.size() - r.suffix.size(), r.suffix.size(), r.suffix) != 0)
                continue;
            if (r.times > 0) --r.times;
            ++failed_[call];
            errno = r.error;
            return true;
        }
        return false;
    }

    engine::FileSystem* previous_;
    std::vector<Rule> rules_;
    std::map<int, std::string> paths_;
    std::map<int, int> failed_;
};

}  // namespace testsupport
