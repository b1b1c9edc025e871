#pragma once
// Plans the whole level set: for every level its ring letters (the letters of one
// seed word, shuffled), its board words and their crossword, its bonus words, the
// coins a bonus word pays, the coin words and the prize-wheel range. The curve:
// chapters of equal size; the first levels have a 3-letter ring and two or three
// words, and rings and boards grow with the chapters; no chapter repeats a letter
// set. Board words come from the common list, bonus words from both lists; every
// word the ring spells that is not on the board is offered as a bonus word, up to
// the limit the save record can remember, common and shorter words first (the
// rest are counted in the summary, not hidden).
// planLevels owns nothing after it returns: the plans are plain values; it reads
// the word lists it is given and calls nothing back.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/fight/BoardGeometry.h"
#include "tools/levelgen/Crossword.h"
#include "tools/levelgen/WordList.h"

namespace levelgen {

// The limits the game's save record and word preview impose on a level, and the
// shortest word a level uses.
constexpr int kMaxBoardWords = fight::kMaxLevelWords, kMaxBonusWords = fight::kMaxLevelWords;
constexpr int kMinRing = fight::kMinRingLetters, kMaxRing = fight::kMaxRingLetters;
constexpr int kMinWordLength = 3;

struct PlanSettings {
    int levels = 600;
    int chapterSize = 20;
    std::uint32_t seed = 20261231;
    int orders = 12;   // crossword orders tried per seed word
    int maxSide = 10;  // largest board side, in cells
};

struct LevelPlan {
    int id = 0;
    int chapter = 0;
    std::string ring;                // ring letters in ring order
    std::vector<PlacedWord> board;   // in the level's answer order
    int rows = 0, cols = 0;          // board size in cells
    int crossings = 0;
    std::vector<std::string> bonus;  // sorted
    int bonusOverflow = 0;           // bonus words left out by the limit
    int bonusPoint = 1;
    std::map<int, int> winAnswer;    // board word index -> largest coin bonus
    std::vector<int> reward;         // empty, or {smallest, largest}
    std::string layout;              // board layout file name
};

// The shape of the curve at one level (exposed for tests).
int ringSizeFor(int level);
int targetWordsFor(int level, Rng& rng);

// Plans every level. False (with `error`) when the word lists cannot fill the set.
bool planLevels(const std::vector<Word>& common, const std::vector<Word>& all, const PlanSettings& settings,
                std::vector<LevelPlan>& out, std::string& error);

}  // namespace levelgen
