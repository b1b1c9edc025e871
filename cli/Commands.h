#pragma once
// The subcommands of the `wordlink` executable. Each takes the arguments after
// its name and returns the process exit code: 0 on success, non-zero with a
// one-line message on stderr otherwise. Data tools print JSON on stdout.
#include <string>
#include <vector>

namespace cli {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;    // e.g. "file decode IN OUT"
    const char* summary;  // one line
    int (*run)(const Args& args);
    // More help after the usage line for `wordlink COMMAND --help`, or null.
    std::string (*details)() = nullptr;
};

// Every subcommand, in the order the help lists them.
const std::vector<Command>& commands();

// Prints the help to stdout.
void printHelp();

// Runs argv[1..] as a command line; the whole program. `COMMAND --help` (or -h)
// prints that command's usage on stdout and exits 0. Output that cannot be
// written (a full disk, a closed pipe) makes any command exit 1 with a message.
int dispatch(int argc, char** argv);

}  // namespace cli
