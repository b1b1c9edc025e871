#include "engine/res/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

bool isRegularFile(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

bool makeDirs(const std::string& dir) {
    if (dir.empty()) return true;
    std::string partial;
    std::stringstream parts(dir);
    std::string piece;
    if (isAbsolute(dir)) partial = "/";
    while (std::getline(parts, piece, '/')) {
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
    root_ = withSlash(ec || root.empty() ? root : absolute.string());
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // A path already present is not added twice; asking for it in front moves it there.
    const std::string p = withSlash(path);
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
    for (const auto& p : paths) addSearchPath(p);
}

std::string FileUtils::resolve(const std::string& base, const std::string& name) const {
    if (isAbsolute(base)) return base + name;
    return root_ + base + name;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : "";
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
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FileUtils::readFile(const std::string& fullPath, std::string& out) {
    out.clear();
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

bool FileUtils::getContents(const std::string& filename, std::string& out) const {
    out.clear();
    const std::string path = fullPathForFilename(filename);
    return !path.empty() && readFile(path, out);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string s;
    getContents(filename, s);
    return s;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    if (fullPath.empty()) return false;
    const auto slash = fullPath.rfind('/');
    if (slash != std::string::npos && !makeDirs(fullPath.substr(0, slash))) return false;
    const std::string tmp = fullPath + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || !renameFile(tmp, fullPath)) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    // A rename is only safe once the folder's entry has reached the disk, which
    // syncing the file alone does not promise.
    std::string folder = folderOf(to);
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

bool FileUtils::removeFile(const std::string& fullPath) const { return std::remove(fullPath.c_str()) == 0; }

std::string FileUtils::getWritablePath() const {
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
    makeDirs(p);
    return p;
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withSlash(path); }

}  // namespace engine
