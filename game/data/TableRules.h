#pragma once
// The rules the tables of a data folder must keep for the game: a missing or
// empty table, a missing column, rows the loaders misread (an id twice, an id of
// 0, more cells than columns), a text a screen shows that the language table
// lacks, the shop rows the offers need, the coins goods, an activity table whose
// tasks cannot open all five reward boxes in a day, the keys of config.ini the
// game reads (a missing or unusable one falls back to a default that is wrong for
// a shipped game, such as free hints), and the level rules of LevelRules.h.
// Tables are read through the game's own loaders; files (the how-to-play layout,
// config.ini) are found through the engine's search paths and the client global.
// The checks own nothing past a call and call nothing back; the command line
// prints what they find.
#include <string>
#include <vector>

class IGameDataCenter;

namespace tablerules {

// The file name the level problems are reported under.
constexpr const char* kLevelTable = "LevelConf.csv";

struct TableProblem {
    std::string table;  // file name, e.g. "ShopConf.csv" or "config.ini"
    int id;             // the row's id; 0 for the whole table
    std::string message;
};

// The table and config.ini rules over a loaded data center, without the level rules.
std::vector<TableProblem> checkTables(IGameDataCenter& data);

// The line a start of the game logs for a problem:
// "game data: TABLE: MESSAGE", or "game data: TABLE, id N: MESSAGE" for a row.
std::string describe(const TableProblem& problem);

// checkTables, then the level rules over the data center's level table (when it
// has levels at all: an empty level table is reported once, by checkTables).
std::vector<TableProblem> checkDataFolder(IGameDataCenter& data);

}  // namespace tablerules
