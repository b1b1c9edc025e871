#pragma once
// `wordlink save dump FILE [--data DIR]`: a player's save record as a restart of
// the game would restore it, as JSON: {"version", "props": [30 ints], "goods":
// [{"container", "id", "count"}], "levels": [{"level", "state", "found", "bonus"}],
// "achievements": [{"id", "count", "state"}], "boxes": [5 states], "bonusWords":
// [{"level", "index"}]}. The record is imported into a real player over the data
// folder DIR (the achievement table decides which task entries count), so the
// dump shows exactly what the game's own code reads, levels kept only in the
// packed level states included. FILE may be anywhere; it is never written.
// DIR defaults to the build's resource folder.
#include "cli/Commands.h"

namespace cli {
int runSaveCommand(const Args& args);
}
