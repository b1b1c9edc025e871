#pragma once
// The difficulty curve of a level set as the stats tool shows it: per level its
// ring size, board words, bonus words and how common its board words are (the
// mean scowl tier, read from the installed tiered word lists: 10 is the most
// common tier), summed up per chapter and drawn as an SVG picture. Plain values
// and functions; nothing is kept between calls.
#include <map>
#include <string>
#include <vector>

struct sLevelData;

namespace cli {

// Each word of the tiered lists in `dir` ("english-words.N", "american-words.N")
// with the smallest N it appears in. Empty when the folder holds no such list.
std::map<std::string, int> readWordTiers(const std::string& dir);

struct LevelPoint {
    int id = 0, chapter = 0, ring = 0, boardWords = 0, bonusWords = 0;
    double meanTier = 0;    // of the board words with a known tier (0: none known)
    int untiered = 0;       // board words in no list
};

LevelPoint levelPoint(const sLevelData& level, const std::map<std::string, int>& tiers);

// The curve as an SVG document: ring size, words per level and mean tier of the
// board words over the level number, one panel each, chapters marked below.
std::string curveSvg(const std::vector<LevelPoint>& points);

}  // namespace cli
