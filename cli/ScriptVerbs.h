#pragma once
// The verbs of the script language, in one table (cli/ScriptVerbs.cpp): each
// entry names its verb, shows its arguments, checks them when the script is
// parsed and acts when it runs. The parser, the runner and `wordlink run --help`
// all read this table, so a verb exists once.
//
// Adding a verb is one entry in the table of scriptVerbs():
//   {"name", "ARGS", "what it does", checkFunction, actionFunction},
// - check: gets the command with its words (cmd.args); returns "" when they are
//   good or a message saying what is wrong ("name takes ..."); it may fill the
//   command's typed fields (frames, seconds, number) so the action does not
//   parse again. Reuse the small checks there (noArgs, oneName, ...) when one fits.
// - action: runs the command against the game through ScriptRunner
//   (cli/ScriptRunner.h) and cli/GameProbe.h; throws ScriptError when it cannot
//   run (exit 2) and ExpectFailed when an expectation does not hold (exit 1).
// A verb with kinds (`expect text`, `host payCallback`) has one entry per kind,
// named "verb kind"; its first argument is the kind. A new family of kinds also
// gets a line in verbFamilies() for its messages.
#include <string>
#include <vector>

namespace cli {

struct ScriptCommand;
class ScriptRunner;

struct ScriptVerb {
    const char* name;     // "wait", or "expect text" for a kind of a verb
    const char* args;     // its arguments as the help shows them: "2.5s|30f"
    const char* summary;  // one line for the help
    // "" when cmd's arguments are good, else what is wrong; fills typed fields.
    std::string (*check)(ScriptCommand& cmd);
    void (*run)(ScriptRunner& runner, const ScriptCommand& cmd);
};

// Every verb, in the order the help lists them.
const std::vector<ScriptVerb>& scriptVerbs();

// The entry of a command's words (verb, then its arguments); null with error
// saying why when there is none.
const ScriptVerb* findScriptVerb(const std::string& verb, const std::vector<std::string>& args, std::string& error);

// The script language's help: one line a verb.
std::string scriptHelp();

}  // namespace cli
