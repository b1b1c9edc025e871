#pragma once
// The headless runner behind `wordlink run SCRIPT`: plays a script against the
// whole game in virtual time (frames of 1/60 s, a virtual wall clock, no
// display), with the desktop host standing in for the phone's host application.
//
// The verbs it plays are the table of cli/ScriptVerbs.cpp.
//
// Output, one JSON object a line on `out`, in the order things happen: every
// host call ({"type": "host", ...}), every sound call ({"type": "sound", ...}),
// every `dump` ({"type": "dump", "time": ...}, time being the seconds the
// script's waits have run, in the foreground or the background; `advance` moves
// only the wall clock and does not count). A failed expectation prints
// {"type": "fail", "line": n, "expected": ..., "found": ...} and ends the run
// with exit code 1; a script that cannot run (a bad line, a missing widget to
// tap) ends it with exit code 2 and a one-line message on `err`.
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/RunScript.h"

namespace cli {

struct RunOptions {
    std::string dataDir;          // resource root of the game's data
    std::string saveDir;          // writable folder (the player's save)
    long long seed = 1;           // seed of the game's random numbers
    long long nowSeconds = 0;     // wall clock at start, Unix seconds
    std::string scriptName;       // the script's file, named in error messages
};

int runScript(const RunOptions& options, const std::vector<ScriptCommand>& script, std::ostream& out,
              std::ostream& err);

}  // namespace cli
