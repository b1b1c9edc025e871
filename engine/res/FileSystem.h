#pragma once
// The system calls under the file layer's whole-file reads, writes and renames,
// gathered in one replaceable object so that tests can make any of them fail as
// a disk or a kernel does (EIO from stat, EMFILE from open, ENOSPC from write,
// EROFS from a read-only folder) and see what the caller makes of it.
//
// Each call behaves like the system call of its name: -1 with errno set on
// failure. The installed object is used by every thread; install one only while
// no other thread touches files (tests do it around a case).
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace engine {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int stat(const std::string& path, struct ::stat& st);
    virtual int lstat(const std::string& path, struct ::stat& st);
    virtual int open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, size_t size);
    virtual ssize_t write(int fd, const void* buffer, size_t size);
    virtual int fstat(int fd, struct ::stat& st);
    virtual int ftruncate(int fd, off_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);

    // The object in use: the system's own unless another was installed.
    static FileSystem& current();
    // Installs fs (null: the system's own again); returns the previous one.
    static FileSystem* install(FileSystem* fs);
};

}  // namespace engine
