#include "cli/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/res/FileUtils.h"
#include "game/app/ClientGlobal.h"
#include "game/app/SearchPaths.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

// The temporary writable folder of the open data folder ("" when none was made).
std::string g_tempWritable;
bool g_open = false;

// A fresh, private folder under the system's temporary folder.
std::string makeTempFolder(std::string& error) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return "";
    }
    std::string pattern = (base / "wordlink-data-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        error = "cannot make a temporary folder in " + base.string();
        return "";
    }
    return std::string(buffer.data());
}

void removeTempFolder() {
    if (g_tempWritable.empty()) return;
    std::error_code ec;
    fs::remove_all(g_tempWritable, ec);
    g_tempWritable.clear();
}

// Empty when dir can be listed; otherwise why not.
std::string folderProblem(const std::string& dir) {
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (ec || !fs::exists(status)) return "data folder " + dir + " does not exist";
    if (!fs::is_directory(status)) return dir + " is not a folder";
    fs::directory_iterator it(dir, ec);
    if (ec) return "cannot read data folder " + dir + ": " + ec.message();
    return "";
}

}  // namespace

bool openDataFolder(const std::string& dir, std::string& error, const std::string& writableDir) {
    closeDataFolder();
    // The registry is one per process; one made by someone else would keep its own tables.
    if (GetClientGlobal()) {
        error = "the game is already running in this process";
        return false;
    }
    error = folderProblem(dir);
    if (!error.empty()) return false;

    std::string writable = writableDir;
    if (writable.empty()) {
        writable = makeTempFolder(error);
        if (writable.empty()) return false;
        g_tempWritable = writable;
    }
    std::error_code ec;
    const fs::path root = fs::absolute(dir, ec);
    UseGameResources(ec ? dir : root.string());
    engine::FileUtils::getInstance().setWritablePath(writable);
    if (!CreateClientGlobalForTools()) {
        error = "the game cannot start over " + dir;
        removeTempFolder();
        return false;
    }
    g_open = true;
    return true;
}

void closeDataFolder() {
    if (g_open) DestroyClientGlobal();
    g_open = false;
    removeTempFolder();
}

// The build's resource folder, which the build names.
std::string defaultDataFolder() {
#ifdef WORDLINK_BUILD_RES
    return WORDLINK_BUILD_RES;
#else
    return "res";
#endif
}

}  // namespace cli
