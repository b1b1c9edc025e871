#pragma once
// `wordlink run SCRIPT [--data DIR] [--save-dir DIR] [--seed N] [--now UNIX_SECONDS]`:
// plays a script against the whole game, headless and in virtual time (see
// HeadlessRunner.h for the log it prints and RunScript.h for the language).
//   --data      resource folder (default: the build's resource folder)
//   --save-dir  the writable folder holding the save (default: a fresh temporary
//               folder, removed afterwards); given, it is kept, so a second run
//               continues the same player
//   --seed      seed of the game's random draws (default 1)
//   --now       wall clock at start (default: the real clock)
// Exit 0 when every expectation held, 1 when one failed, 2 when the script
// could not run (bad usage, unreadable or invalid script, missing widget).
#include "cli/Commands.h"

namespace cli {
int runRunCommand(const Args& args);
}
