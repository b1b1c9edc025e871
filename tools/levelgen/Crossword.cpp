/*
 * Lays words out as a crossword by trying several word orders and keeping the best board.
 * buildBoard runs placeInOrder once per order; that puts the first word at the centre of an
 * oversized scratch grid, asks bestPlacement for a crossing for the further words, and finally
 * shifts the coordinates so the board starts at 0, 0. Random draws settle ties between equal
 * placements and shuffle the later orders, so the state of the rng affects the result.
 */
#include "tools/levelgen/Crossword.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace levelgen {

namespace {

// A working grid large enough for any board of maxSide cells whose first word
// starts at its centre.
class Grid {
public:
    // The size leaves room on both sides of the centre: with maxSide 10 the grid is 48 by 48 and
    // the first word starts at 24, 24. cells_ is sized from side_, so side_ must stay declared
    // before it.
    explicit Grid(int maxSide) : side_(4 * maxSide + 8), origin_(2 * maxSide + 4), cells_(side_ * side_) {}

    struct Cell {
        char letter = 0;
        bool across = false;
        bool down = false;
    };

    int origin() const { return origin_; }
    bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < side_ && c < side_; }
    const Cell& at(int r, int c) const {
        static const Cell empty;
        return inside(r, c) ? cells_[r * side_ + c] : empty;
    }
    bool filled(int r, int c) const { return at(r, c).letter != 0; }

    // Writes without a bounds check: later words must have passed fit, and the first must be short
    // enough to run from the centre to the edge. A crossing cell gets the same letter again and
    // then carries both direction flags.
    void put(const PlacedWord& w) {
        for (std::size_t k = 0; k < w.text.size(); ++k) {
            int r = w.row + (w.down ? static_cast<int>(k) : 0);
            int c = w.col + (w.down ? 0 : static_cast<int>(k));
            Cell& cell = cells_[r * side_ + c];
            cell.letter = w.text[k];
            (w.down ? cell.down : cell.across) = true;
        }
        minRow_ = std::min(minRow_, w.row);
        minCol_ = std::min(minCol_, w.col);
        maxRow_ = std::max(maxRow_, w.row + (w.down ? static_cast<int>(w.text.size()) - 1 : 0));
        maxCol_ = std::max(maxCol_, w.col + (w.down ? 0 : static_cast<int>(w.text.size()) - 1));
    }

    // Crossings the word would make, or -1 when it may not go there.
    int fit(const PlacedWord& w) const {
        const int n = static_cast<int>(w.text.size());
        const int dr = w.down ? 1 : 0, dc = w.down ? 0 : 1;
        const int endR = w.row + dr * (n - 1), endC = w.col + dc * (n - 1);
        if (!inside(w.row - 1, w.col - 1) || !inside(endR + 1, endC + 1)) return -1;
        // The cells just before and just after the word must be empty, or it would run on into a
        // longer string, as when S follows CAT.
        if (filled(w.row - dr, w.col - dc) || filled(endR + dr, endC + dc)) return -1;
        int crossings = 0;
        for (int k = 0; k < n; ++k) {
            const int r = w.row + dr * k, c = w.col + dc * k;
            const Cell& cell = at(r, c);
            if (cell.letter) {
                // A shared cell must hold the same letter and have no word in this direction yet,
                // so one word cannot lie along another.
                if (cell.letter != w.text[k] || (w.down ? cell.down : cell.across)) return -1;
                ++crossings;
            } else if (filled(r + dc, c + dr) || filled(r - dc, c - dr)) {
                // A new letter needs empty cells on both sides of the word, left and right for a
                // down word, or it would form a stray word with them. A crossing cell skips this
                // test, since its neighbours there belong to the crossed word.
                return -1;
            }
        }
        return crossings;
    }

    // Bounding box side lengths if the word were added.
    void boxWith(const PlacedWord& w, int& rows, int& cols) const {
        const int n = static_cast<int>(w.text.size());
        int r0 = std::min(minRow_, w.row), c0 = std::min(minCol_, w.col);
        int r1 = std::max(maxRow_, w.row + (w.down ? n - 1 : 0));
        int c1 = std::max(maxCol_, w.col + (w.down ? 0 : n - 1));
        rows = r1 - r0 + 1;
        cols = c1 - c0 + 1;
    }

    int minRow() const { return minRow_; }
    int minCol() const { return minCol_; }
    int rows() const { return maxRow_ - minRow_ + 1; }
    int cols() const { return maxCol_ - minCol_ + 1; }

private:
    int side_;
    int origin_;
    std::vector<Cell> cells_;
    int minRow_ = INT_MAX, minCol_ = INT_MAX, maxRow_ = INT_MIN, maxCol_ = INT_MIN;
};

struct Candidate {
    PlacedWord word;
    int crossings = 0;
    int side = 0;
    int area = 0;
};

bool betterCandidate(const Candidate& a, const Candidate& b) {
    if (a.crossings != b.crossings) return a.crossings > b.crossings;
    if (a.side != b.side) return a.side < b.side;
    return a.area < b.area;
}

// Every position where `text` crosses a placed word, the best ones first; among
// equally good ones the rng picks.
bool bestPlacement(const Grid& grid, const std::vector<PlacedWord>& placed, const std::string& text, int maxSide,
                   Rng& rng, PlacedWord& out) {
    std::vector<Candidate> best;
    for (const PlacedWord& p : placed) {
        for (std::size_t i = 0; i < p.text.size(); ++i) {
            for (std::size_t j = 0; j < text.size(); ++j) {
                if (p.text[i] != text[j]) continue;
                Candidate c;
                c.word.text = text;
                c.word.down = !p.down;
                // Both words meet at this cell, and the new word's start is counted back from it:
                // with CAT across at 24, 24 and TEA on its A, the cell is 24, 25 and TEA starts at
                // row 22.
                const int crossR = p.row + (p.down ? static_cast<int>(i) : 0);
                const int crossC = p.col + (p.down ? 0 : static_cast<int>(i));
                c.word.row = crossR - (c.word.down ? static_cast<int>(j) : 0);
                c.word.col = crossC - (c.word.down ? 0 : static_cast<int>(j));
                c.crossings = grid.fit(c.word);
                if (c.crossings < 1) continue;
                int rows, cols;
                grid.boxWith(c.word, rows, cols);
                if (rows > maxSide || cols > maxSide) continue;
                c.side = std::max(rows, cols);
                c.area = rows * cols;
                if (best.empty() || betterCandidate(c, best.front())) {
                    best.assign(1, c);
                } else if (!betterCandidate(best.front(), c)) {
                    // A placement that crosses two words is found from both, so it stands in the
                    // list twice and has two chances in the draw.
                    best.push_back(c);
                }
            }
        }
    }
    if (best.empty()) return false;
    out = best[rng.below(static_cast<std::uint32_t>(best.size()))].word;
    return true;
}

Board placeInOrder(const std::string& first, const std::vector<std::string>& order, const CrosswordSettings& settings,
                   Rng& rng) {
    Grid grid(settings.maxSide);
    Board board;
    // The first word goes down without a call to mayJoin or a look at maxSide, so the caller must
    // have settled both.
    PlacedWord head{first, grid.origin(), grid.origin(), false};
    grid.put(head);
    board.words.push_back(head);
    const std::size_t target = settings.targetWords > 0 ? static_cast<std::size_t>(settings.targetWords) : SIZE_MAX;
    // A word that has nothing to cross yet may fit once others are down, so the
    // words left over get a second pass.
    std::vector<std::string> pending = order;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> left;
        for (const std::string& text : pending) {
            PlacedWord w;
            const bool may = !settings.mayJoin || settings.mayJoin(board.words, text);
            if (board.words.size() < target && may && bestPlacement(grid, board.words, text, settings.maxSide, rng, w)) {
                // fit has to run before put: afterwards it would find the word's own letters,
                // marked with its direction, and return -1.
                board.crossings += grid.fit(w);
                grid.put(w);
                board.words.push_back(w);
            } else {
                left.push_back(text);
            }
        }
        pending.swap(left);
    }
    board.unplaced = pending;
    // Later words may start above or left of the first one, so the shift has to wait until the
    // last word is down.
    for (PlacedWord& w : board.words) {
        w.row -= grid.minRow();
        w.col -= grid.minCol();
    }
    board.rows = grid.rows();
    board.cols = grid.cols();
    return board;
}

}  // namespace

namespace {

std::size_t lettersOf(const Board& board) {
    std::size_t n = 0;
    for (const PlacedWord& w : board.words) n += w.text.size();
    return n;
}

}  // namespace

double boardFill(const Board& board) {
    const int box = board.rows * board.cols;
    if (box <= 0) return 0;
    // A crossing is one cell counted in two words, so it is taken off once: CAT and TEA crossing
    // on the A give 6 - 1 = 5 cells in a 3 by 3 box, 5 / 9 = 0.56.
    return static_cast<double>(static_cast<int>(lettersOf(board)) - board.crossings) / box;
}

namespace {

// Letters and compactness weighed together: a board that fills a tenth more of
// its box is worth two more letters. Whole units, so equal boards compare equal.
long long shapeScore(const Board& b) { return 10 * static_cast<long long>(lettersOf(b)) + std::lround(200 * boardFill(b)); }

}  // namespace

bool betterBoard(const Board& a, const Board& b) {
    if (a.words.size() != b.words.size()) return a.words.size() > b.words.size();
    if (a.crossings != b.crossings) return a.crossings > b.crossings;
    // Longer words and a fuller box before a smaller square: the words a player
    // spells first are the long ones, and a board of short words leaves them as
    // mere bonus words; a sprawling board shrinks every cell.
    if (shapeScore(a) != shapeScore(b)) return shapeScore(a) > shapeScore(b);
    const int sideA = std::max(a.rows, a.cols), sideB = std::max(b.rows, b.cols);
    if (sideA != sideB) return sideA < sideB;
    return a.rows * a.cols < b.rows * b.cols;
}

Board buildBoard(const std::string& first, const std::vector<std::string>& others, const CrosswordSettings& settings,
                 Rng& rng) {
    Board best;
    bool have = false;
    std::vector<std::string> order = others;
    for (int attempt = 0; attempt < std::max(1, settings.orders); ++attempt) {
        if (attempt > 0) rng.shuffle(order);
        Board board = placeInOrder(first, order, settings, rng);
        if (!have || betterBoard(board, best)) {
            best = std::move(board);
            have = true;
        }
        // With giveUpAfter 3, a target still unmet after the third order ends the search. Once a
        // board has reached the target the remaining orders run too, since betterBoard puts word
        // count first and the best board cannot lose words.
        if (settings.targetWords > 0 && settings.giveUpAfter > 0 && attempt + 1 >= settings.giveUpAfter &&
            static_cast<int>(best.words.size()) < settings.targetWords)
            break;
    }
    return best;
}

std::string boardText(const Board& board) {
    // Needs positions that start at 0, 0, as placeInOrder leaves them, since they index the lines
    // directly.
    std::vector<std::string> lines(static_cast<std::size_t>(board.rows), std::string(board.cols, '.'));
    for (const PlacedWord& w : board.words) {
        for (std::size_t k = 0; k < w.text.size(); ++k) {
            int r = w.row + (w.down ? static_cast<int>(k) : 0);
            int c = w.col + (w.down ? 0 : static_cast<int>(k));
            lines[r][c] = w.text[k];
        }
    }
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace levelgen
