#pragma once
// The meanings file the game ships beside its level set: for every word a level
// uses (board and bonus words of the level table), its short WordNet meaning,
// one line "word<TAB>meaning", sorted by word. Words WordNet does not define are
// left out (the game then says it has no meaning). Plain values and functions;
// nothing is kept between calls.
#include <set>
#include <string>

#include "tools/levelgen/WordNet.h"

namespace levelgen {

// The board and bonus words of a level table (LevelConf.csv as the generator
// writes it: three header rows, then one row per level with '+'-joined lists in
// its "answer" and "bonusAnswer" columns). False (with `error`) when the file
// cannot be read or has no such columns.
bool readLevelWords(const std::string& tablePath, std::set<std::string>& words, std::string& error);

// The meanings file's text for `words`; `defined` (when given) receives how many
// words have a line.
std::string meaningsText(const std::set<std::string>& words, const WordNet& wordnet, int* defined = nullptr);

}  // namespace levelgen
