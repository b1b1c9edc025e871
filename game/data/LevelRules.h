#pragma once
// The rules a level set must keep for the game to read, play and save it, checked
// on the levels the game's own loader read:
//   - ids run 1..N without gaps; chapters start at 1 and follow each other, each
//     chapter's levels in one run (the chapter list walks them in id order);
//   - a ring of 3 to 7 single lower-case letters (the word preview has panels for
//     1 to 7 letters); words are lower-case a-z, since words are matched byte for
//     byte against the ring letters;
//   - at most 2,784 levels (the save record packs every level's state in two bits);
//   - 1 to 30 board words (the save record keeps 30 per level, one byte an index)
//     and at most 255 bonus words (a found one is saved as its index in one
//     byte); no word twice in a list; no word both a
//     board word and a bonus word (it would be judged a bonus word and the level
//     could never be completed); every word spelled from the ring; one board word
//     uses every ring letter; no word of the folder's deny list ("deny_words.txt"
//     at the folder's root, when there is one);
//   - coin words name board words and pay something; a prize range is empty or
//     two numbers, smallest first; a bonus word pays at least one coin;
//   - the board layout is a plain file name (found by the search paths), exists
//     and holds a panel "PanelItem<k>" per board word with a cell "imgItem<j>"
//     per letter, each with "Img_bg" holding "imgLetter", and
//     nothing for words the level does not have; the cells lie in the board area
//     on one grid, square cells of at most 80 units with 6 between neighbours,
//     the grid centred in the area and clear of its bottom 50 units (the word
//     preview shows there), each word's cells in a row left to right or in a column top to
//     bottom; crossing cells agree on their letter; no two words touch except
//     where they cross, and all words are connected;
//   - the ring layout "panelOperate<n>.json" exists with "ImgOperate1..n".
// Files are found through the engine's search paths of the open data folder and
// layouts are read with the engine's layout reader, as the play screen reads
// them; cell rectangles come from positions, sizes and anchors (design units,
// each in its parent's space; scale and rotation are not applied).
// The widget names and letter tests are game/fight/LevelBoard.h's. The checks own
// nothing past a call: each layout is read, held while it is looked at and
// released; they read the client global's data center and the engine's file
// utilities and call nothing back. The command line prints what they find.
#include <string>
#include <vector>

struct sLevelData;
class ILevelConfigLoader;

namespace levelrules {

struct LevelProblem {
    int level;  // the level's id; 0 for a problem of the whole set
    std::string message;
};

// Checks the levels of the open data folder (the level table of the client
// global's data center). No client global or no level table
// is itself a problem.
std::vector<LevelProblem> checkOpenLevels();

// The same rules over any loaded level table; files through the engine's search paths.
std::vector<LevelProblem> checkLevels(ILevelConfigLoader& levels);

// A board as its layout file draws it: one string per row, top row first, '.' for
// an empty square. False, with the reasons in `problems`, when the layout cannot be
// read as a board of this level's words.
bool readBoardGrid(const sLevelData& level, std::vector<std::string>& grid, std::vector<std::string>& problems);

}  // namespace levelrules
