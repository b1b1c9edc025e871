#include <cstdlib>
#include <exception>
#include <string>

#include "cli/Commands.h"
#include "cli/JsonOutput.h"
#include "engine/res/FileUtils.h"

namespace {

// The player's save and other written files live in the user's data folder,
// $XDG_DATA_HOME/wordlink/ (by default ~/.local/share/wordlink/).
std::string userDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::string(data) + "/wordlink/";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/wordlink/";
    return "./wordlink-data/";
}

}  // namespace

int main(int argc, char** argv) {
    // A fault no command expected still ends with one line and exit 2, never an
    // abort.
    try {
        engine::FileUtils::getInstance().setWritablePath(userDataFolder());
        return cli::dispatch(argc, argv);
    } catch (const std::exception& e) {
        return cli::fail(argc > 1 ? argv[1] : "", std::string("unexpected failure: ") + e.what(), 2);
    }
}
