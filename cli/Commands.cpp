/*
 * Turns a command line into a call of one subcommand and its result into the process exit code. A
 * single table of names, help texts and function pointers drives both the general help and the
 * lookup in dispatch, so a new row is enough to make a command listed and runnable. A matched
 * command's exit code passes through finishOutput, which replaces it when stdout could not be
 * written.
 */
#include "cli/Commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/FileCommand.h"
#include "cli/JsonOutput.h"
#include "cli/IniCommand.h"
#include "cli/PlayCommand.h"
#include "cli/RunCommand.h"
#include "cli/LevelsCommand.h"
#include "cli/ScriptVerbs.h"
#include "cli/SaveCommand.h"
#include "cli/TableCommand.h"
#include "cli/TablesCommand.h"

namespace cli {

namespace {

// Flushes what the command printed; a command whose output could not be written
// fails, whatever it returned, so a full disk never passes for a result.
int finishOutput(const char* tool, int code) {
    // Goes first because std::cout, synchronized with stdio by default, may hand its bytes to
    // stdout's buffer, which fflush then empties.
    std::cout.flush();
    // Cleared so that a stale errno from the command is not reported as the cause. If only an
    // earlier write failed, err stays 0 and the message gives no reason.
    errno = 0;
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout;
    if (!failed) return code;
    const int err = errno;
    return fail(tool, std::string("cannot write the output") + (err ? std::string(": ") + std::strerror(err) : ""), 1);
}

}  // namespace

const std::vector<Command>& commands() {
    // Built on the first call and kept until exit, so the returned reference stays valid. Rows
    // that end at the run function leave details null, which dispatch tests before calling it.
    static const std::vector<Command> list = {
        {"play", "play [--data DIR] [--save-dir DIR] [--size WxH] [--demo FILE]", "play the game in a window (mouse: finger, Esc: back)", runPlayCommand, playHelp},
        {"run", "run SCRIPT [--data DIR] [--save-dir DIR] [--seed N] [--now S]", "play a script headless in virtual time, logging host calls and sounds (JSON lines)", runRunCommand, scriptHelp},
        {"file", "file decode|encode IN OUT", "undo or apply the protected form of a game file", runFileCommand},
        {"table", "table dump FILE", "print a CSV table as the game parses it (JSON)", runTableCommand},
        {"ini", "ini dump FILE", "print an INI file as the game reads it (JSON)", runIniCommand},
        {"save", "save dump FILE [--data DIR]", "print a player's save record as the game restores it (JSON)",
         runSaveCommand},
        {"tables", "tables check DIR", "check a data folder's tables as the game loads them (JSON)", runTablesCommand},
        {"levels", "levels dump FILE|check DIR|stats DIR [--plot F.svg]|meaning WORD", "the level set as the game reads it, checked or summed up, a word's meaning (JSON)",
         runLevelsCommand},
    };
    return list;
}

void printHelp() {
    std::printf("wordlink — the word-link puzzle game and its tools\n\n");
    std::printf("usage: wordlink COMMAND [ARGS...]\n\n");
    std::printf("commands:\n");
    for (const auto& c : commands()) std::printf("  %-28s %s\n", c.usage, c.summary);
    std::printf("  %-28s %s\n", "--help", "show this help");
}

int dispatch(int argc, char** argv) {
    if (argc < 2) {
        printHelp();
        return 0;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp();
        return 0;
    }
    for (const auto& c : commands()) {
        if (name != c.name) continue;
        // For `wordlink file decode a b` this holds decode, a, b; with no arguments the range is
        // empty.
        const Args args(argv + 2, argv + argc);
        // A help flag in any position wins, so `file decode --help` prints the usage and runs
        // nothing.
        for (const std::string& a : args) {
            if (a == "--help" || a == "-h") {
                std::printf("usage: wordlink %s\n%s\n", c.usage, c.summary);
                if (c.details) std::printf("\n%s", c.details().c_str());
                return finishOutput(c.name, 0);
            }
        }
        return finishOutput(c.name, c.run(args));
    }
    std::fprintf(stderr, "wordlink: unknown command '%s' (try --help)\n", name.c_str());
    return 2;
}

}  // namespace cli
