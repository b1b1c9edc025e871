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

// Board cells are squares of at most kMaxCellSize with kCellGap between
// neighbours (a small board does not grow giant tiles). The grid is centred in
// the board area and keeps kPreviewStrip clear at its bottom (the spelled-word
// preview shows there), so it also keeps as much clear at its top.
constexpr int kMaxCellSize = 80;
constexpr int kCellGap = 6;
constexpr int kPreviewStrip = 50;

// The save record keeps up to 30 found board words of a level, one byte an
// index, so a level has at most 30 board words. Found bonus words are saved by
// their index in one byte as well (index + 1), so a level lists at most 255
// bonus words (indices 0 to 254).
constexpr int kMaxLevelWords = 30;
constexpr int kMaxBonusWords = 255;

// The save record packs the state of every level in two bits of 696 bytes, so a
// level set holds at most 2,784 levels.
constexpr int kMaxLevels = 2784;

}  // namespace fight
