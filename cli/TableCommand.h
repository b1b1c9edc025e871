#pragma once
// `wordlink table dump FILE`: a table as the game's script loader parses it (with
// the "cse" twin tried when FILE cannot be read), as
// {"file", "header": [..], "rows": [[cell, ...], ...]}: every row the parser keeps,
// including the empty one the final line break produces; cells as strings.
#include "cli/Commands.h"

namespace cli {
int runTableCommand(const Args& args);
}
