#pragma once
// Crossword placement of a level's board words on a grid. The first word lies
// across; every later word crosses an already placed word on a shared letter,
// and no word touches another side by side or end to end except where they
// cross, so every run of letters on the board is exactly one placed word (the
// board never shows a word the level does not have). Several word orders are
// tried and the best board is kept: most words placed, then most crossings, then
// the most letters and the fullest bounding box together (long words on the
// board rather than left as bonus words, and a compact board rather than a
// sprawling one), then the smallest square that holds it (the board area is
// square), then the smallest area. Words that found no place are handed back, never dropped.
// Free functions over plain values: they own nothing beyond what they return
// and call nothing back.
#include <functional>
#include <string>
#include <vector>

#include "tools/levelgen/Rng.h"

namespace levelgen {

struct PlacedWord {
    std::string text;
    int row = 0;  // of the first letter; rows grow downwards
    int col = 0;
    bool down = false;  // false: reads left to right; true: top to bottom
};

struct Board {
    std::vector<PlacedWord> words;  // in placement order
    std::vector<std::string> unplaced;
    int crossings = 0;  // cells shared by two words
    int rows = 0;       // size of the bounding box; words are moved so it starts at 0, 0
    int cols = 0;
};

struct CrosswordSettings {
    int orders = 12;      // word orders tried
    int maxSide = 10;     // no board grows wider or taller than this many cells
    int targetWords = 0;  // stop placing once this many words are on the board (0: no limit)
    // With a target: give up after this many orders when none reached it (0: try all).
    int giveUpAfter = 0;
    // When set, a word goes on the board only if this says it may join the words
    // already there (words that may not share a board).
    std::function<bool(const std::vector<PlacedWord>& placed, const std::string& word)> mayJoin;
};

// True when `a` is the better board by the rule above.
bool betterBoard(const Board& a, const Board& b);

// Builds the best board found. `first` is placed first (across); `others` are the
// candidates for the rest, tried in several orders (the given order first).
Board buildBoard(const std::string& first, const std::vector<std::string>& others, const CrosswordSettings& settings,
                 Rng& rng);

// The share of the board's bounding box that its letters fill (0 to 1).
double boardFill(const Board& board);

// The board as text, one line per row, '.' for an empty cell (for looking at boards).
std::string boardText(const Board& board);

}  // namespace levelgen
