#pragma once
// The sizes, in design units, of the two areas of the play screen that take a
// level's own layout files: the board area ("panelTopic"), which receives the
// board layout named by the level's "layout" column, and the letter ring area
// ("panelOperate"), which receives "panelOperate%d.json". The level generator
// sizes every generated layout to fit these areas exactly and the level checker
// verifies it, so the play screen's layout must give the two panels these sizes.
// Both layouts are placed with their lower-left corner at the panel's origin.
// It also holds the limits of what one level may have, which the generator keeps
// and the checker enforces. Constants only: nothing is owned, nothing re-enters.

namespace fight {

// The board area: every cell of a board layout lies inside this square.
constexpr int kBoardAreaWidth = 600;
constexpr int kBoardAreaHeight = 600;

// The letter ring area: the ring buttons sit on a circle centred in it.
constexpr int kRingAreaWidth = 400;
constexpr int kRingAreaHeight = 400;

// A ring has 3 to 7 letters: the word preview has panels for 1 to 7 letters and
// there is a ring layout "panelOperate%d.json" for each of 3 to 7.
constexpr int kMinRingLetters = 3;
constexpr int kMaxRingLetters = 7;

// The save record keeps up to 30 found words of each list of a level, one byte an
// index, so a level has at most 30 board words and 30 bonus words.
constexpr int kMaxLevelWords = 30;

}  // namespace fight
