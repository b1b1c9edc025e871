#pragma once
// `wordlink levels ...`: the level set as the game reads it.
//   levels dump FILE        the level table as CLevelConfigLoader loads it: a JSON
//                           array in ascending id of {"id", "chapter", "topic",
//                           "answer", "bonusAnswer", "bonusPoint", "layout",
//                           "winAnswer": {"k": v}, "reward"}
//   levels check DIR        every level rule (game/data/LevelRules.h) over a data folder:
//                           {"ok", "levels", "problems": [{"level", "message"}]};
//                           exit 0 clean, 1 with problems, 2 for a folder that
//                           cannot be opened
//   levels stats DIR [--boards]
//                           a summary of the set (levels, chapters, ring sizes,
//                           board and bonus words per level, share of levels with
//                           coin words and with prize ranges); --boards adds every
//                           board as text rows read from its layout
// Each run opens the data folder, prints its answer and closes the folder again;
// it owns nothing between runs and nothing calls back into it.
#include "cli/Commands.h"

namespace cli {
int runLevelsCommand(const Args& args);
}
