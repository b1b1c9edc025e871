#include "cli/RunCommand.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "cli/HeadlessRunner.h"
#include "cli/JsonOutput.h"
#include "cli/RunScript.h"

namespace cli {
namespace {

const char* const kUsage =
    "run SCRIPT|--autoplay N|all [--data DIR] [--save-dir DIR] [--seed N] [--now UNIX_SECONDS]";

// Removes the temporary save folder the run made, whatever way the run ends.
struct TempFolder {
    std::string path;
    ~TempFolder() {
        if (path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

int runRunCommand(const Args& args) {
    std::string scriptPath;
    std::string autoplay;  // the levels of --autoplay
    RunOptions options;
    options.dataDir = WORDLINK_BUILD_RES;
    options.nowSeconds = static_cast<long long>(std::time(nullptr));
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        long long number = 0;
        if (a == "--data") {
            if (!value(options.dataDir)) return usageError("run", kUsage);
        } else if (a == "--save-dir") {
            if (!value(options.saveDir)) return usageError("run", kUsage);
        } else if (a == "--autoplay") {
            if (!value(autoplay)) return usageError("run", kUsage);
        } else if (a == "--seed") {
            if (!value(text) || !parseInteger(text, number)) return fail("run", "--seed takes an integer", 2);
            options.seed = number;
        } else if (a == "--now") {
            if (!value(text) || !parseInteger(text, number) || number < 0)
                return fail("run", "--now takes Unix seconds (0 or more)", 2);
            options.nowSeconds = number;
        } else if (!a.empty() && a[0] == '-') {
            return usageError("run", kUsage);
        } else if (scriptPath.empty()) {
            scriptPath = a;
        } else {
            return usageError("run", kUsage);
        }
    }
    // A script, or --autoplay alone: the one-line script that plays the levels.
    if (scriptPath.empty() == autoplay.empty()) return usageError("run", kUsage);
    std::string text;
    if (!autoplay.empty()) {
        text = "autoplay " + autoplay + "\n";
        scriptPath = "--autoplay";
    } else {
        std::ifstream in(scriptPath, std::ios::binary);
        if (!in) return fail("run", "cannot read script '" + scriptPath + "'", 2);
        text.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::vector<ScriptCommand> script;
    std::string error;
    if (!parseScript(text, script, error)) return fail("run", scriptPath + ": " + error, 2);

    std::error_code ec;
    if (!std::filesystem::is_directory(options.dataDir, ec))
        return fail("run", "data folder '" + options.dataDir + "' is not a folder", 2);
    TempFolder temp;
    if (options.saveDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "wordlink_run_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return fail("run", "cannot make a temporary save folder", 2);
        temp.path = options.saveDir = pattern;
    } else if (!std::filesystem::is_directory(options.saveDir, ec)) {
        return fail("run", "save folder '" + options.saveDir + "' is not a folder", 2);
    }
    if (options.dataDir.back() != '/') options.dataDir += '/';
    if (options.saveDir.back() != '/') options.saveDir += '/';
    return runScript(options, script, std::cout, std::cerr);
}

}  // namespace cli
