#pragma once
// `wordlink tables check DIR`: loads every table of a data folder through the
// game's own loaders and reports what would go wrong in the game: a missing or
// empty table, a missing column, rows the loaders misread (an id twice, an id of
// 0, more cells than columns), a text a screen shows that the language table lacks, the shop rows
// the offers need, the coins goods, an activity table whose tasks cannot open all
// five reward boxes in a day, the keys of config.ini the game reads (a missing or
// unusable one falls back to a default that is wrong for a shipped game, such as
// free hints), and the level rules of cli/LevelCheck.h.
// Prints {"ok": bool, "problems": [{"table", "id" (null for the whole table),
// "message"}]}; exit 0 when clean, 1 with problems, 2 (one line on stderr) when
// DIR is not a readable folder.
#include <string>
#include <vector>

#include "cli/Commands.h"

class IGameDataCenter;

namespace cli {

struct TableProblem {
    std::string table;  // file name, e.g. "ShopConf.csv" or "config.ini"
    int id;             // the row's id; 0 for the whole table
    std::string message;
};

// The table and config.ini rules over a loaded data center (the level rules are
// cli/LevelCheck.h's); files (the how-to-play layout, config.ini) are found through
// the engine's search paths and the client global.
std::vector<TableProblem> checkTables(IGameDataCenter& data);

int runTablesCommand(const Args& args);

}  // namespace cli
