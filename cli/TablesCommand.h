#pragma once
// `wordlink tables check DIR`: opens a data folder through the game's own loaders
// and prints what game/data/TableRules.h finds (the table, config.ini and level
// rules) as {"ok": bool, "problems": [{"table", "id" (null for the whole table),
// "message"}]}; exit 0 when clean, 1 with problems, 2 (one line on stderr) when
// DIR is not a readable folder.
#include "cli/Commands.h"

namespace cli {

int runTablesCommand(const Args& args);

}  // namespace cli
