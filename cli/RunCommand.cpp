/*
 * Turns the arguments of the run command into RunOptions and a parsed script, then hands both to
 * runScript, whose result is the exit code. The work goes from cheap checks to side effects:
 * arguments, script text, parsing and the data folder are all settled before a temporary save
 * folder is made. A run from --autoplay takes the same path as a script file, through a one-line
 * script text.
 */
#include "cli/RunCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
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
    // An empty path means no folder was made, so there is nothing to delete. The error_code
    // overload reports a failed removal without throwing, which a destructor must not do.
    ~TempFolder() {
        if (path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Reads a whole script file; false with why (a folder, an unreadable file).
bool readScript(const std::string& path, std::string& text, std::string& error) {
    // Opening a folder for reading can succeed on Linux and fail only at the first read, so it is
    // ruled out beforehand with a plain message.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a folder";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    // errno is copied before fclose, which may overwrite it.
    const int err = errno;
    std::fclose(file);
    if (failed) error = std::strerror(err);
    return !failed;
}

}  // namespace

int runRunCommand(const Args& args) {
    std::string scriptPath;
    std::string autoplay;  // the levels of --autoplay
    RunOptions options;
    options.dataDir = WORDLINK_BUILD_RES;
    options.nowSeconds = static_cast<long long>(std::time(nullptr));
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // see it again. The value may begin with a dash, which lets "--seed -5" work; it returns
        // false when the option is the last argument.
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
            if (!value(text) || !parseInteger(text, number) || number < 0 || number > kMaxClockSeconds)
                return fail("run", "--now takes Unix seconds from 0 to " + std::to_string(kMaxClockSeconds) +
                                       " (9999-12-31 23:59:59 UTC)", 2);
            options.nowSeconds = number;
        } else if (a.size() > 1 && a[0] == '-') {
            // The length test lets a lone "-" through as a script path instead of an option.
            return unknownOption("run", a, kUsage);
        } else if (scriptPath.empty()) {
            // Only the first bare word is the script; a second one is a usage error. After the
            // loop exactly one of script and autoplay must be set, so giving both or neither is
            // refused too.
            scriptPath = a;
        } else {
            return usageError("run", kUsage);
        }
    }
    // A script, or --autoplay alone: the one-line script that plays the levels.
    if (scriptPath.empty() == autoplay.empty()) return usageError("run", kUsage);
    std::string text;
    std::string error;
    if (!autoplay.empty()) {
        // The value is not checked here: "--autoplay 5" becomes the line "autoplay 5", and
        // parseScript judges it like any script line.
        text = "autoplay " + autoplay + "\n";
        scriptPath = "--autoplay";
    } else if (!readScript(scriptPath, text, error)) {
        return fail("run", "cannot read script '" + scriptPath + "': " + error, 2);
    }
    std::vector<ScriptCommand> script;
    if (!parseScript(text, script, error)) return fail("run", scriptPath + ": " + error, 2);
    options.scriptName = scriptPath;

    std::error_code ec;
    if (!std::filesystem::is_directory(options.dataDir, ec))
        return fail("run", "data folder '" + options.dataDir + "' is not a folder", 2);
    // Declared before runScript is called, so its destructor runs after the run has returned and
    // on each early return below.
    TempFolder temp;
    if (options.saveDir.empty()) {
        const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        if (ec) return fail("run", "no folder for a temporary save (TMPDIR): " + ec.message(), 2);
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string; afterwards it holds the real folder name.
        std::string pattern = (tmp / "wordlink_run_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return fail("run", "cannot make a temporary save folder in " + tmp.string() + ": " + std::strerror(errno), 2);
        // temp.path is set only in this branch. A folder given with --save-dir leaves it empty and
        // is therefore kept.
        temp.path = options.saveDir = pattern;
    } else if (!std::filesystem::is_directory(options.saveDir, ec)) {
        return fail("run", "save folder '" + options.saveDir + "' is not a folder", 2);
    }
    // Both strings are non-empty here, as back() requires: an empty path fails the folder check,
    // and an empty saveDir was replaced above. With the slash, a file name can be appended
    // directly.
    if (options.dataDir.back() != '/') options.dataDir += '/';
    if (options.saveDir.back() != '/') options.saveDir += '/';
    return runScript(options, script, std::cout, std::cerr);
}

}  // namespace cli
