/*
 * Checks the level table against the rules that make a level playable and returns what breaks them
 * as a list of messages, each tied to a level id. checkLevels walks the levels in id order,
 * checking numbering and chapters first, then the words, the board layout and the ring layout of
 * each. The board check reads widget rectangles from a layout, measures the grid and lays the
 * words on it; the phases share one BoardReading, and the later ones rely on what the earlier ones
 * filled in. Problems are appended to the caller's list and do not stop the checks of other
 * levels. readBoardGrid runs the board check alone and also hands out the letters as rows of text.
 */
#include "game/data/LevelRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/res/FileUtils.h"
#include "engine/ui/LayoutReader.h"
#include "game/app/IClientGlobal.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/fight/LevelBoard.h"

namespace levelrules {

namespace {

constexpr int kMinRing = fight::kMinRingLetters;
constexpr int kMaxRing = fight::kMaxRingLetters;
constexpr int kMaxWords = fight::kMaxLevelWords;
// Layout positions are design units; anything closer than this is the same place.
constexpr double kTolerance = 0.5;

std::string q(const std::string& s) { return "'" + s + "'"; }

using fight::isLowerWord;

// ---- Layout files -----------------------------------------------------------

// A layout read through the engine's own layout reader, held while in use.
class LayoutFile {
public:
    // Asks whether the file exists before reading it, so that a missing file and an unreadable one
    // end in the same null root but can be told apart in problem().
    explicit LayoutFile(const std::string& file) : file_(file) {
        if (engine::FileUtils::getInstance().isFileExist(file)) root_ = engine::ui::LayoutReader::createFromFile(file);
        // Holds a reference for the life of this object, because Placed records keep bare pointers
        // into the node tree. The destructor gives back exactly this one reference.
        if (root_) root_->retain();
    }
    ~LayoutFile() {
        if (root_) root_->release();
    }
    // A copy would share the root without a retain of its own, and the two destructors would
    // release it twice.
    LayoutFile(const LayoutFile&) = delete;
    LayoutFile& operator=(const LayoutFile&) = delete;

    // Borrowed: the tree may go away once this LayoutFile is destroyed, so nodes found below the
    // root must not be kept longer.
    const engine::Node* root() const { return root_; }
    // Why root() is null.
    std::string problem() const {
        if (!engine::FileUtils::getInstance().isFileExist(file_)) return "layout " + q(file_) + " not found";
        return "layout " + q(file_) + " cannot be read by the layout reader";
    }

private:
    std::string file_;
    engine::ui::Widget* root_ = nullptr;
};

// A widget found by name with its rectangle in the layout root's space.
struct Placed {
    // Points into the layout's tree and is not owned; findBelow goes on searching from it.
    const engine::Node* node = nullptr;
    double x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// The rectangle of `node` inside a parent whose lower-left corner is at px, py.
Placed placeIn(const engine::Node& node, double px, double py) {
    // Turns the anchor-based position into a lower-left corner. With the parent at x 100, a node
    // at position 50, width 40 and anchor 0.5 starts at 100 + 50 - 20 = 130. Scale and rotation
    // are not read, so the rectangle is that of an unscaled, upright node.
    Placed out;
    out.node = &node;
    out.w = node.getContentSize().width;
    out.h = node.getContentSize().height;
    out.x = px + node.getPosition().x - node.getAnchorPoint().x * out.w;
    out.y = py + node.getPosition().y - node.getAnchorPoint().y * out.h;
    return out;
}

// Depth-first search below `parent` for the first widget called `name`, as the
// game's lookups by name do.
bool findBelow(const Placed& parent, const std::string& name, Placed& out) {
    // A child is tested before its own children, and its whole subtree before its next sibling.
    // When a name occurs twice, a match deep in the first child therefore wins over a direct
    // second child. On failure out stays as it was.
    for (const engine::Node* c : parent.node->getChildren()) {
        Placed p = placeIn(*c, parent.x, parent.y);
        if (c->getName() == name) {
            out = p;
            return true;
        }
        if (findBelow(p, name, out)) return true;
    }
    return false;
}

// ---- Boards -----------------------------------------------------------------

struct GridCell {
    // Zero means that no word has reached this square yet. The letter is written together with a
    // word index, so a non-zero letter implies that across or down is set.
    char letter = 0;
    int across = -1;  // index of the word reading left to right through it
    int down = -1;
};

using GridPos = std::pair<int, int>;  // (row, column), rows counted from the top

// Follows parent links until an entry points to itself, which marks the group's representative.
// Each entry must start out as its own parent, or the loop would have no place to end.
int findRoot(std::vector<int>& parent, int i) {
    while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
    return i;
}

// One board layout being read: what each phase found, for the next phase.
struct BoardReading {
    // Both references belong to the caller and must outlive the reading; problems pushed here land
    // directly in the caller's list.
    const sLevelData& level;
    std::vector<std::string>& problems;
    std::string where;                     // the prefix of every problem
    std::vector<std::vector<Placed>> cells;  // per board word, its cells in letter order
    // Stays 0 until measureBoard finds a word with two cells. layOnGrid divides by it, so
    // analyseBoard refuses a pitch below 1 before going on.
    double pitch = 0;                      // distance between neighbouring cells
    double minX = 0, maxY = 0;             // centre of the top-left grid square
    std::map<GridPos, GridCell> board;
    std::vector<GridPos> starts;           // per board word, its first cell

    const std::string& word(std::size_t k) const { return level.answer[k]; }
    const std::string& word(int k) const { return level.answer[static_cast<std::size_t>(k)]; }
};

// Phase 1: every board word has its panel, every letter its cell holding the
// background and the letter, and nothing is there for words or letters the
// level does not have.
void findBoardCells(const Placed& root, BoardReading& r) {
    const std::size_t words = r.level.answer.size();
    // Gives each board word a list even when its panel is missing, so an index into cells is also
    // an index into the level's answer list.
    r.cells.assign(words, {});
    for (std::size_t k = 0; k < words; ++k) {
        const std::string& word = r.word(k);
        const std::string panelName = fight::boardPanelName(k);
        Placed panel;
        if (!findBelow(root, panelName, panel)) {
            r.problems.push_back(r.where + "no panel " + panelName + " for board word " + q(word));
            continue;
        }
        for (std::size_t j = 0; j < word.size(); ++j) {
            const std::string cellName = fight::boardCellName(j);
            Placed cell, bg, letter;
            if (!findBelow(panel, cellName, cell)) {
                r.problems.push_back(r.where + panelName + " has no cell " + cellName + " for letter " +
                                     std::to_string(j + 1) + " of " + q(word));
                // Skipping a cell shifts the later ones down, so cells[k][j] would no longer be
                // letter j. That does no harm because the problem just pushed keeps the following
                // phases from running.
                continue;
            }
            if (!findBelow(cell, fight::kCellBackground, bg) || !findBelow(bg, fight::kCellLetter, letter)) {
                r.problems.push_back(r.where + panelName + " cell " + cellName + " lacks " + fight::kCellBackground +
                                     " holding " + fight::kCellLetter);
            }
            // The cell is kept even when its background or letter widget is missing: its rectangle
            // is known, and the problem is already on the list.
            r.cells[k].push_back(cell);
        }
        Placed extra;
        // Cell names are made from an index starting at 0, so the name for word.size() is the one
        // just past the last letter: for a five-letter word, index 5. Finding it means the panel
        // was drawn for a longer word.
        if (findBelow(panel, fight::boardCellName(word.size()), extra)) {
            r.problems.push_back(r.where + panelName + " has more cells than " + q(word) + " has letters");
        }
    }
    Placed extraPanel;
    // The same probe for panels: with words numbered from 0, the index equal to the word count
    // names the first panel without a word.
    const std::string extraName = fight::boardPanelName(words);
    if (findBelow(root, extraName, extraPanel)) {
        r.problems.push_back(r.where + "panel " + extraName + " has no board word (the level has " +
                             std::to_string(words) + ")");
    }
}

// Phase 2: every cell lies in the board area; finds the grid's pitch (from the
// first word of two or more letters) and its top-left square.
void measureBoard(BoardReading& r) {
    const double areaW = fight::kBoardAreaWidth, areaH = fight::kBoardAreaHeight;
    for (std::size_t k = 0; k < r.cells.size() && r.pitch == 0; ++k) {
        const std::vector<Placed>& c = r.cells[k];
        // The straight-line distance between the first two cell centres serves rows and columns
        // alike: centres 60 apart give 60 in either direction. The loop ends at the first word
        // that yields a pitch, and all other words are measured against it.
        if (c.size() >= 2) r.pitch = std::hypot(c[1].cx() - c[0].cx(), c[1].cy() - c[0].cy());
    }
    // Start values far outside the board area, so that the first cell replaces both. The top-left
    // square takes the smallest x but the largest y, because layout y grows upwards.
    r.minX = 1e9;
    r.maxY = -1e9;
    for (std::size_t k = 0; k < r.cells.size(); ++k) {
        for (std::size_t j = 0; j < r.cells[k].size(); ++j) {
            const Placed& c = r.cells[k][j];
            // The half-unit tolerance applies on all four sides, so a cell at x = -0.4 passes and
            // one at x = -0.6 is reported.
            if (c.x < -kTolerance || c.y < -kTolerance || c.x + c.w > areaW + kTolerance ||
                c.y + c.h > areaH + kTolerance) {
                std::ostringstream s;
                s << r.where << "cell " << fight::boardCellName(j) << " of " << q(r.word(k)) << " lies outside the "
                  << areaW << " x " << areaH << " board area";
                r.problems.push_back(s.str());
            }
            r.minX = std::min(r.minX, c.cx());
            r.maxY = std::max(r.maxY, c.cy());
        }
    }
}

// Phase 3: each word's cells run evenly in a row left to right or a column top
// to bottom, on the grid; lays their letters on the board, where crossing words
// must agree on the letter and two words of one direction never share a cell.
void layOnGrid(BoardReading& r) {
    const double pitch = r.pitch;
    const std::size_t words = r.cells.size();
    // A word whose cells are refused keeps the start (0, 0). That value is never compared, since
    // the refusal also stops the run before checkRuns.
    r.starts.assign(words, {0, 0});
    for (std::size_t k = 0; k < words; ++k) {
        const std::string& word = r.word(k);
        const std::vector<Placed>& cells = r.cells[k];
        bool down = false, straight = true;
        // The first two cells decide the direction: nearly equal x means a column. A single-cell
        // word has nothing to compare and counts as across.
        if (cells.size() >= 2) down = std::fabs(cells[1].cx() - cells[0].cx()) < kTolerance;
        for (std::size_t j = 1; j < cells.size(); ++j) {
            // Each step must be one pitch to the right, or one pitch down. Down means a falling y:
            // with pitch 60, centres at 300 and 240 give dy = -60, and dy + pitch is 0. A word
            // drawn right to left or bottom to top fails here.
            const double dx = cells[j].cx() - cells[j - 1].cx(), dy = cells[j].cy() - cells[j - 1].cy();
            const bool ok = down ? std::fabs(dx) < kTolerance && std::fabs(dy + pitch) < kTolerance
                                 : std::fabs(dy) < kTolerance && std::fabs(dx - pitch) < kTolerance;
            straight = straight && ok;
        }
        if (!straight) {
            r.problems.push_back(r.where + "the cells of " + q(word) +
                                 " are not evenly spaced in a row left to right or a column top to bottom");
            continue;
        }
        for (std::size_t j = 0; j < cells.size(); ++j) {
            // Converts a centre to grid units from the top-left square. With minX 40 and pitch 60,
            // a centre at 160.3 gives about 2.005 and column 2. Rows subtract from maxY so that
            // row 0 is the top one. Neither index can be negative, as minX and maxY are the
            // extremes of all cells.
            const double gx = (cells[j].cx() - r.minX) / pitch, gy = (r.maxY - cells[j].cy()) / pitch;
            const int col = static_cast<int>(std::lround(gx)), row = static_cast<int>(std::lround(gy));
            // Multiplying by the pitch turns the rounding error back into design units, so the
            // tolerance means the same on every board. In the example above, 160.3 is 0.3 off and
            // passes, while 160.7 is 0.7 off and is reported.
            if (std::fabs(gx - col) * pitch > kTolerance || std::fabs(gy - row) * pitch > kTolerance) {
                r.problems.push_back(r.where + "cell " + fight::boardCellName(j) + " of " + q(word) +
                                     " is off the board's grid");
                continue;
            }
            // checkRuns compares this square with the beginning of a run to tell whether the run
            // is exactly this word.
            if (j == 0) r.starts[k] = {row, col};
            // Creates the square on its first use. A later word that reaches the same position
            // gets the existing entry, and that is how crossings are found.
            GridCell& g = r.board[{row, col}];
            const int other = g.across >= 0 ? g.across : g.down;
            // A crossing is sound when both words bring the same letter from different directions.
            // Different letters are reported first; otherwise a word already lying in this
            // direction means two words overlap along one line.
            if (g.letter && g.letter != word[j]) {
                r.problems.push_back(r.where + q(r.word(other)) + " and " + q(word) + " cross on different letters (" +
                                     std::string(1, g.letter) + " and " + std::string(1, word[j]) + ")");
            } else if ((down ? g.down : g.across) >= 0) {
                r.problems.push_back(r.where + q(r.word(other)) + " and " + q(word) + " lie on top of each other");
            }
            g.letter = word[j];
            (down ? g.down : g.across) = static_cast<int>(k);
        }
    }
}

// Phase 4: every run of two or more letters along a row (or a column) is
// exactly one word of that direction; anything longer means words touch.
void checkRuns(BoardReading& r, bool vertical) {
    auto at = [vertical](int line, int along) { return vertical ? GridPos{along, line} : GridPos{line, along}; };
    std::map<int, std::vector<int>> lines;  // line -> positions along it
    for (const auto& entry : r.board) {
        const GridPos& rc = entry.first;
        if (vertical) lines[rc.second].push_back(rc.first);
        else lines[rc.first].push_back(rc.second);
    }
    for (auto& [line, along] : lines) {
        // The run search below compares neighbours, so the positions must be in ascending order.
        std::sort(along.begin(), along.end());
        std::size_t i = 0;
        while (i < along.size()) {
            // Extends e while the next position follows directly. Positions 1, 2, 3, 6 give the
            // run 1 to 3 and then the single 6.
            std::size_t e = i;
            while (e + 1 < along.size() && along[e + 1] == along[e] + 1) ++e;
            const int length = static_cast<int>(e - i + 1);
            // A lone square is normal: it is a letter of a word that runs the other way, with
            // nothing beside it on this line.
            if (length >= 2) {
                std::string letters;
                // These positions came from the board itself, so the lookups find existing squares
                // and add none.
                for (std::size_t p = i; p <= e; ++p) letters += r.board[at(line, along[p])].letter;
                const GridCell& first = r.board[at(line, along[i])];
                const int w = vertical ? first.down : first.across;
                // The run must have the length of the word at its first square and begin where
                // that word begins. If "cat" lies directly before a letter of another word, the
                // run has four letters against the word's three and is reported. A run made only
                // of side-by-side letters of words in the other direction has w = -1 and fails
                // too.
                const bool exact = w >= 0 && static_cast<int>(r.word(w).size()) == length &&
                                   r.starts[static_cast<std::size_t>(w)] == at(line, along[i]);
                if (!exact) {
                    r.problems.push_back(r.where + "words touch: the letters " + q(letters) + " run together in " +
                                         (vertical ? "column " : "row ") + std::to_string(line + 1));
                }
            }
            i = e + 1;
        }
    }
}

// Phase 5: crossings join every board word to every other.
void checkConnected(BoardReading& r) {
    const std::size_t words = r.cells.size();
    std::vector<int> parent(words);
    // Each word starts as a group of its own; the loop below merges the groups of two words that
    // share a square.
    for (std::size_t k = 0; k < words; ++k) parent[k] = static_cast<int>(k);
    for (const auto& entry : r.board) {
        const GridCell& g = entry.second;
        // Links the two representatives rather than the words themselves, so that whole groups
        // merge. If word 0 crosses word 1 and word 1 crosses word 2, all three end under one
        // representative although 0 and 2 never meet.
        if (g.across >= 0 && g.down >= 0) parent[static_cast<std::size_t>(findRoot(parent, g.across))] = findRoot(parent, g.down);
    }
    std::set<int> groups;
    // The set keeps one entry per representative, so its size is the number of separate word
    // groups. A level with no words gives 0 and raises nothing.
    for (std::size_t k = 0; k < words; ++k) groups.insert(findRoot(parent, static_cast<int>(k)));
    if (groups.size() > 1) r.problems.push_back(r.where + "the board words are not all connected by crossings");
}

// Phase 6: the board's look. Cells are squares of at most kMaxCellSize with
// kCellGap between neighbours (a small board keeps its tiles, it does not blow
// them up); the grid is centred in the board area (to a unit, as whole-unit
// positions allow) and keeps the preview strip at the bottom clear.
void checkBounds(BoardReading& r) {
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9, side = 0;
    std::optional<double> oddGap;  // the first gap that is not kCellGap
    bool square = true;
    for (const std::vector<Placed>& cells : r.cells) {
        for (const Placed& c : cells) {
            left = std::min(left, c.x);
            right = std::max(right, c.x + c.w);
            bottom = std::min(bottom, c.y);
            top = std::max(top, c.y + c.h);
            // Takes the larger of width and height, so an oblong cell is measured against the size
            // limit by its longer side.
            side = std::max({side, c.w, c.h});
            square = square && std::fabs(c.w - c.h) < kTolerance;
            // The gap is what the pitch leaves after the cell's width. Only the first odd one is
            // kept, so a board drawn at the wrong spacing gives one message instead of one per
            // cell.
            if (!oddGap && std::fabs(r.pitch - c.w - fight::kCellGap) > kTolerance) oddGap = r.pitch - c.w;
        }
    }
    // With no cells at all the start values are still crossed over, and there is nothing to
    // measure.
    if (left > right) return;
    const double areaW = fight::kBoardAreaWidth, areaH = fight::kBoardAreaHeight;
    std::ostringstream s;
    if (!square) r.problems.push_back(r.where + "the cells are not square");
    // Oversized cells take the place of the gap message, so at most one of the two is reported and
    // the stream s is written once.
    if (side > fight::kMaxCellSize + kTolerance) {
        s << r.where << "cells of " << side << " units are larger than " << fight::kMaxCellSize;
        r.problems.push_back(s.str());
    } else if (oddGap) {
        s << r.where << "the gap between cells is " << *oddGap << " units, not " << fight::kCellGap;
        r.problems.push_back(s.str());
    }
    // Compares opposite margins, which may differ by one unit plus the tolerance. Margins of 20
    // and 21 pass, as an odd remainder cannot be split evenly in whole units; 20 and 22 are
    // reported.
    if (std::fabs(left - (areaW - right)) > 1 + kTolerance || std::fabs(bottom - (areaH - top)) > 1 + kTolerance) {
        std::ostringstream c;
        c << r.where << "the grid (" << left << " to " << right << " across, " << bottom << " to " << top
          << " up) is not centred in the " << areaW << " x " << areaH << " board area";
        r.problems.push_back(c.str());
    }
    if (bottom < fight::kPreviewStrip - kTolerance) {
        std::ostringstream c;
        c << r.where << "the grid reaches " << bottom << " units from the bottom, into the " << fight::kPreviewStrip
          << "-unit preview strip";
        r.problems.push_back(c.str());
    }
}

// The board as rows of letters, '.' for an empty square.
std::vector<std::string> gridRows(const std::map<GridPos, GridCell>& board) {
    // The size is the highest index plus one: squares (0, 2) and (3, 0) give 4 rows of 3 columns.
    // An empty board gives an empty list.
    int rows = 0, cols = 0;
    for (const auto& entry : board) {
        rows = std::max(rows, entry.first.first + 1);
        cols = std::max(cols, entry.first.second + 1);
    }
    std::vector<std::string> grid(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
    for (const auto& [rc, g] : board) grid[static_cast<std::size_t>(rc.first)][static_cast<std::size_t>(rc.second)] = g.letter;
    return grid;
}

// Reads the cells of every board word from the layout and lays them on a grid,
// phase by phase; a phase runs only when the ones before it found nothing wrong.
bool analyseBoard(const sLevelData& level, std::vector<std::string>& grid, std::vector<std::string>& problems) {
    // The list may already hold problems from other checks, so success is judged by whether it
    // grew, not by whether it is empty.
    const std::size_t before = problems.size();
    auto clean = [&] { return problems.size() == before; };
    if (level.layout.find_first_of("/\\") != std::string::npos) {
        problems.push_back("board layout " + q(level.layout) +
                           " is not a plain file name (layouts are found by the search paths)");
        return false;
    }
    // Must stay alive until the phases are done, because the cells in the reading point into its
    // node tree.
    LayoutFile file(level.layout);
    if (!file.root()) {
        problems.push_back("board " + file.problem());
        return false;
    }
    BoardReading r{level, problems, "board layout " + q(level.layout) + ": ", {}, 0, 0, 0, {}, {}};
    // The root is placed with 0, 0 as its parent corner, and all later rectangles build on the
    // result.
    findBoardCells(placeIn(*file.root(), 0, 0), r);
    if (!clean()) return false;
    measureBoard(r);
    if (!clean()) return false;
    // Catches both coinciding cells and a pitch that was never set, before layOnGrid divides by
    // it.
    if (r.pitch < 1) {
        problems.push_back(r.where + "the cells of a word sit on top of each other");
        return false;
    }
    layOnGrid(r);
    if (!clean()) return false;
    // From here on the board is complete and these checks do not use each other's findings. They
    // all run, so one pass can report touching words, a split board and bad margins together.
    checkRuns(r, false);
    checkRuns(r, true);
    checkConnected(r);
    checkBounds(r);
    // Filled even if the last checks found problems, so a caller can show the board next to them.
    // After an earlier return the caller's grid is left untouched.
    grid = gridRows(r.board);
    return clean();
}

// Looks for one button per ring position, counted from 0. Missing buttons are each reported by
// name; surplus ones are not looked for.
void checkRingLayout(int letters, std::vector<std::string>& problems) {
    const std::string file = fight::ringLayoutName(letters);
    LayoutFile layout(file);
    if (!layout.root()) {
        problems.push_back("ring " + layout.problem());
        return;
    }
    const Placed root = placeIn(*layout.root(), 0, 0);
    for (int p = 0; p < letters; ++p) {
        Placed button;
        const std::string name = fight::ringButtonName(static_cast<std::size_t>(p));
        if (!findBelow(root, name, button)) problems.push_back("ring layout " + q(file) + " has no " + name);
    }
}

std::set<std::string> denyList() {
    std::set<std::string> deny;
    std::string text;
    // Without the file the set is empty and no word counts as denied; the missing file itself is
    // not reported.
    if (!engine::FileUtils::getInstance().getContents("deny_words.txt", text)) return deny;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // Trailing blanks and carriage returns are already gone, and starting at b drops the
        // leading ones: "  word \r" becomes "word". A '#' marks a comment only as the first
        // visible character. Case is kept, so an entry matches only words written the same way.
        std::size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] == '#') continue;
        deny.insert(line.substr(b));
    }
    return deny;
}

void checkWords(const sLevelData& l, const std::set<std::string>& deny, std::vector<std::string>& out) {
    const int ring = static_cast<int>(l.topic.size());
    if (ring < kMinRing || ring > kMaxRing)
        out.push_back("the ring has " + std::to_string(ring) + " letters (3 to 7 allowed)");
    // Joins the ring entries into one text whose letter counts the words are compared with. A
    // faulty entry is reported but still added, so the word checks go on.
    std::string ringText;
    for (const std::string& t : l.topic) {
        if (t.size() != 1 || !isLowerWord(t)) out.push_back("ring letter " + q(t) + " is not one letter a-z");
        ringText += t;
    }
    const fight::LetterCounts ringCounts = fight::countLetters(ringText);

    const int boardCount = static_cast<int>(l.answer.size()), bonusCount = static_cast<int>(l.bonusAnswer.size());
    if (boardCount == 0) out.push_back("the level has no board words");
    if (boardCount > kMaxWords)
        out.push_back(std::to_string(boardCount) + " board words (the save record keeps at most 30)");
    if (bonusCount > fight::kMaxBonusWords)
        out.push_back(std::to_string(bonusCount) + " bonus words (the save record stores word indices 0 to " +
                      std::to_string(fight::kMaxBonusWords - 1) + ")");

    std::set<std::string> board;
    bool usesAll = false;
    for (const std::string& w : l.answer) {
        if (!isLowerWord(w)) out.push_back("board word " + q(w) + " is not lower-case letters a-z");
        else if (!fight::spellable(fight::countLetters(w), ringCounts)) out.push_back("board word " + q(w) + " cannot be spelled from the ring");
        // insert reports false in second when the word was there already. The filled set is used
        // again below to find bonus words that are also board words.
        if (!board.insert(w).second)
            out.push_back("board word " + q(w) + " is listed twice (the second could never be found)");
        if (deny.count(w)) out.push_back("board word " + q(w) + " is on the deny list");
        // Same length and same letter counts mean the word is a rearrangement of the whole ring:
        // for the ring t, a, c the word "cat" qualifies and "at" does not.
        if (w.size() == ringText.size() && fight::countLetters(w) == ringCounts) usesAll = true;
    }
    // Skipped when there are no board words or no ring, since each of those has its own message
    // above.
    if (boardCount > 0 && !usesAll && ring > 0) out.push_back("no board word uses every ring letter");
    std::set<std::string> bonus;
    for (const std::string& w : l.bonusAnswer) {
        if (!isLowerWord(w)) out.push_back("bonus word " + q(w) + " is not lower-case letters a-z");
        else if (!fight::spellable(fight::countLetters(w), ringCounts)) out.push_back("bonus word " + q(w) + " cannot be spelled from the ring");
        if (!bonus.insert(w).second) out.push_back("bonus word " + q(w) + " is listed twice");
        if (board.count(w))
            out.push_back(q(w) + " is both a board word and a bonus word (it would count as a bonus word and the "
                                      "level could never be completed)");
        if (deny.count(w)) out.push_back("bonus word " + q(w) + " is on the deny list");
    }

    for (const auto& [k, v] : l.winAnswer) {
        // Keys are positions in the answer list counted from 0, so with five board words 0 to 4
        // are valid and 5 is reported.
        if (k < 0 || k >= boardCount)
            out.push_back("coin word index " + std::to_string(k) + " is not a board word (the level has " +
                          std::to_string(boardCount) + ")");
        if (v < 1) out.push_back("coin word " + std::to_string(k) + " pays " + std::to_string(v) + " coins");
    }
    // An empty range means no prize and is allowed. The size is tested before the elements are
    // read, so a single number is reported without touching reward[1]. 100 and 300 pass; 300 and
    // 100 do not.
    if (!l.reward.empty() && (l.reward.size() != 2 || l.reward[0] < 0 || l.reward[0] > l.reward[1]))
        out.push_back("the prize range is not two numbers, smallest first");
    if (l.bonusPoint < 1) out.push_back("a bonus word pays " + std::to_string(l.bonusPoint) + " coins (at least 1)");
    if (l.layout.empty()) out.push_back("the level names no board layout");

}

}  // namespace

bool readBoardGrid(const sLevelData& level, std::vector<std::string>& grid, std::vector<std::string>& problems) {
    // Cleared first because analyseBoard leaves the grid alone when it gives up early; an empty
    // grid then tells the caller that no board could be laid out.
    grid.clear();
    return analyseBoard(level, grid, problems);
}

std::vector<LevelProblem> checkLevels(ILevelConfigLoader& levels) {
    std::vector<LevelProblem> out;
    std::vector<int> ids;
    levels.GetAllLevelInfo(ids);
    if (ids.empty()) {
        // Id 0 stands for the table as a whole, since level numbers start at 1.
        out.push_back({0, "the level table has no levels"});
        return out;
    }
    if (static_cast<int>(ids.size()) > fight::kMaxLevels) {
        out.push_back({0, std::to_string(ids.size()) + " levels (the save record keeps the state of at most " +
                              std::to_string(fight::kMaxLevels) + ")"});
    }
    // Read once here and passed to the word check of each level, which saves reading the file
    // again per level.
    const std::set<std::string> deny = denyList();
    std::set<int> ringsChecked;
    int previousChapter = 0;
    bool gapReported = false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        const int expected = static_cast<int>(i) + 1;
        // One gap shifts every later level, so only the first is reported. With ids 1, 2, 4, 5 the
        // message names level 4 where 3 was due, and 5 is passed over.
        if (id != expected && !gapReported) {
            out.push_back({id, "level ids do not run 1..N without gaps: level " + std::to_string(id) + " where " +
                                   std::to_string(expected) + " was due"});
            gapReported = true;
        }
        const sLevelData* l = levels.GetLevelConfig(id);
        if (!l) continue;
        const int chapter = l->chapterId;
        if (i == 0 && chapter != 1) {
            out.push_back({id, "the first level is in chapter " + std::to_string(chapter) + " (chapters start at 1)"});
        } else if (i > 0 && chapter != previousChapter && chapter != previousChapter + 1) {
            out.push_back({id, "chapter " + std::to_string(chapter) + " follows chapter " +
                                   std::to_string(previousChapter) + " (chapters must follow each other in level order)"});
        }
        // Updated even after a bad step, so the next level is compared with the chapter actually
        // read: chapters 1, 3, 3 give one message, not two.
        previousChapter = chapter;

        std::vector<std::string> problems;
        checkWords(*l, deny, problems);
        // An empty layout name has already been reported by checkWords, and there is no file to
        // open.
        if (!l->layout.empty()) {
            std::vector<std::string> grid;
            analyseBoard(*l, grid, problems);
        }
        const int ring = static_cast<int>(l->topic.size());
        // The ring layout depends only on the number of letters, so each size is checked once. Its
        // problems are listed under the first level that uses that size.
        if (ring >= kMinRing && ring <= kMaxRing && ringsChecked.insert(ring).second) checkRingLayout(ring, problems);
        for (std::string& p : problems) out.push_back({id, std::move(p)});
    }
    return out;
}

std::vector<LevelProblem> checkOpenLevels() {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    ILevelConfigLoader* levels = data ? data->GetLevelConf() : nullptr;
    // Returns an entry instead of an empty list, because an empty list means the levels were
    // checked and nothing was found.
    if (!levels) return {{0, "no data folder with a level table is open"}};
    return checkLevels(*levels);
}

}  // namespace levelrules
