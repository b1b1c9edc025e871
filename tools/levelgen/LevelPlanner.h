#pragma once
// Plans the whole level set: for every level its ring letters (the letters of one
// seed word, shuffled), its board words and their crossword, its bonus words, the
// coins a bonus word pays, the coin words and the prize-wheel range.
//
// The curve, by design: chapters of equal size; rings of 3 letters for the first
// levels, 4 from level 5, 5 from 15, 6 from 60 and 7 from 200; words per level
// from 2 up to 7 by level 100, 10 by level 600 and 12 at the end. One level in
// ten from level 37 on is a breather: fewer words (and, on the long rings, one letter less), on
// purpose. A level's board reaches its planned number of words or another seed
// word is tried: a small board is never the builder's failure. No chapter
// repeats a letter set, and a set comes back in another chapter only when fresh
// ones run out.
//
// Words (WordRules.h): board words from the two most common tiers, and from
// lateTierLevel on at most one word of the third tier on a board; every other
// word of the accepted tiers that the ring spells is a bonus word, most common
// first, up to the save record's index limit (the rest are counted, not hidden).
// planLevels owns nothing after it returns: the plans are plain values; it reads
// the vocabulary it is given and calls nothing back.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/fight/BoardGeometry.h"
#include "tools/levelgen/Crossword.h"
#include "tools/levelgen/WordList.h"
#include "tools/levelgen/WordRules.h"

namespace levelgen {

// The limits the game's save record and word preview impose on a level, and the
// shortest word a level uses.
constexpr int kMaxBoardWords = fight::kMaxLevelWords, kMaxBonusWords = fight::kMaxBonusWords;
constexpr int kMinRing = fight::kMinRingLetters, kMaxRing = fight::kMaxRingLetters;
constexpr int kMinWordLength = 3;

struct PlanSettings {
    int levels = 2000;
    int chapterSize = 20;
    std::uint32_t seed = 20261231;
    int orders = 12;            // crossword orders tried per seed word
    int maxSide = 10;           // largest board side, in cells
    int lateTierLevel = 301;    // first level that may carry a third-tier word
};

// Every word a level may use (board or bonus) with its traits, and WordNet for
// the spelling pairs (null: no pair is refused).
struct Vocabulary {
    std::vector<Word> words;  // sorted by text
    std::map<std::string, WordTraits> traits;
    const WordNet* wordnet = nullptr;
};

struct LevelPlan {
    int id = 0;
    int chapter = 0;
    bool breather = false;
    std::string ring;                // ring letters in ring order
    std::vector<PlacedWord> board;   // in the level's answer order
    int rows = 0, cols = 0;          // board size in cells
    int crossings = 0;
    std::vector<std::string> bonus;  // most common first
    int bonusOverflow = 0;           // bonus words left out by the limit
    int bonusPoint = 1;
    std::map<int, int> winAnswer;    // board word index -> largest coin bonus
    std::vector<int> reward;         // empty, or {smallest, largest}
    std::string layout;              // board layout file name
};

// The shape of the curve at one level (exposed for tests).
bool isBreather(int level);
int ringSizeFor(int level);
int targetWordsFor(int level);

// Plans every level. False (with `error`) when the vocabulary cannot fill the set.
bool planLevels(const Vocabulary& vocabulary, const PlanSettings& settings, std::vector<LevelPlan>& out,
                std::string& error);

}  // namespace levelgen
