#pragma once
// Turns planned levels into the game's files: the level table "LevelConf.csv"
// (the game's table syntax: column-name line, two description rows, one row per
// level, a final line break; CR LF line ends, since the table reader ends lines
// only at CR), one board layout per level and the ring layouts for 3 to 7 letters
// (our JSON layout format). Text is built in memory so the output is the same
// bytes for the same plan.
// Free functions: they own no state, and only writeLevelFiles touches the disk;
// nothing calls back.
#include <string>
#include <vector>

#include "tools/levelgen/LevelPlanner.h"

namespace levelgen {

// The whole level table.
std::string levelTableText(const std::vector<LevelPlan>& levels);

// The board layout of one level, sized to the play screen's board area, with the
// widget names of game/fight/LevelBoard.h: a panel per board word around its
// cells, each cell holding the background, which holds the letter. Cells are
// square and as large as the board area allows; the board is centred in it.
std::string boardLayoutText(const LevelPlan& level);

// The ring layout of `letters` ring letters: the first button at the top, the others
// clockwise on a circle centred in the ring area.
std::string ringLayoutText(int letters);

// Writes the table, the board layouts (in <dir>/Levelmap) and the ring layouts (in
// <dir>/UI) under dir; board layouts of levels beyond the set that an earlier run
// left are removed. False (with `error`) when a file cannot be written.
bool writeLevelFiles(const std::string& dir, const std::vector<LevelPlan>& levels, std::string& error);

}  // namespace levelgen
