/*
 * Forwards each file operation to the system call behind it and keeps the one process-wide object
 * that current() hands out. A replacement overrides the calls it wants to change and inherits the
 * plain forwards for the rest.
 */
#include "engine/res/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
FileSystem& systemCalls() {
    static FileSystem calls;
    return calls;
}
// Null stands for the system's own object. The pointer is not owned: an installed object must live
// until it is replaced.
std::atomic<FileSystem*> g_installed{nullptr};
}  // namespace

int FileSystem::stat(const std::string& path, struct ::stat& st) { return ::stat(path.c_str(), &st); }
int FileSystem::lstat(const std::string& path, struct ::stat& st) { return ::lstat(path.c_str(), &st); }
int FileSystem::open(const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }
ssize_t FileSystem::read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t FileSystem::write(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }
int FileSystem::fstat(int fd, struct ::stat& st) { return ::fstat(fd, &st); }
int FileSystem::ftruncate(int fd, off_t size) { return ::ftruncate(fd, size); }
int FileSystem::fsync(int fd) { return ::fsync(fd); }
int FileSystem::close(int fd) { return ::close(fd); }
int FileSystem::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str());
}
int FileSystem::unlink(const std::string& path) { return ::unlink(path.c_str()); }

FileSystem& FileSystem::current() {
    // Pairs with the release in install(), so a thread that sees the pointer also sees the
    // finished object.
    FileSystem* installed = g_installed.load(std::memory_order_acquire);
    return installed ? *installed : systemCalls();
}

FileSystem* FileSystem::install(FileSystem* fs) { return g_installed.exchange(fs, std::memory_order_acq_rel); }

}  // namespace engine
