/*
 * Checks the level table for mistakes that would spoil a level: words against the ring's letters,
 * coin and prize values, and the board layout, whose letter grid is rebuilt from widget positions.
 * checkOpenLevels() finds the loader and hands it to checkLevels(), which walks the ids in order
 * and runs the word, board and ring checks on each level. Problems are collected as text instead
 * of thrown, so one run can report many. analyseBoard() works in stages and returns early when a
 * stage found problems, because the next one relies on its results.
 */
#include "cli/LevelCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "engine/res/FileUtils.h"
#include "engine/ui/LayoutReader.h"
#include "game/app/ClientGlobal.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/fight/BoardGeometry.h"

namespace cli {

namespace {

constexpr int kMinRing = fight::kMinRingLetters;
constexpr int kMaxRing = fight::kMaxRingLetters;
constexpr int kMaxWords = fight::kMaxLevelWords;
// Layout positions are design units; anything closer than this is the same place.
constexpr double kTolerance = 0.5;

using Counts = std::array<int, 26>;

std::string q(const std::string& s) { return "'" + s + "'"; }

bool isLowerWord(const std::string& w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Characters outside a-z are skipped, so equal counts alone do not prove that two texts have the
// same characters.
Counts countsOf(const std::string& w) {
    Counts c{};
    for (char ch : w) {
        if (ch >= 'a' && ch <= 'z') ++c[static_cast<std::size_t>(ch - 'a')];
    }
    return c;
}

// Each ring letter may be used as often as the ring holds it: the ring "ste" cannot spell "tees",
// which needs two e's. An empty word is not spellable, since isLowerWord() refuses it.
bool spellable(const std::string& w, const Counts& ring) {
    Counts c = countsOf(w);
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i] > ring[i]) return false;
    }
    return isLowerWord(w);
}

// ---- Layout files -----------------------------------------------------------

// A layout read through the engine's own layout reader, held while in use.
class LayoutFile {
public:
    explicit LayoutFile(const std::string& file) : file_(file) {
        if (engine::FileUtils::getInstance().isFileExist(file)) root_ = engine::ui::LayoutReader::createFromFile(file);
        // The reference keeps the widget tree alive as long as this object; the node pointers
        // inside Placed values are valid only for that time.
        if (root_) root_->retain();
    }
    ~LayoutFile() {
        if (root_) root_->release();
    }
    // A copy would release the same root a second time.
    LayoutFile(const LayoutFile&) = delete;
    LayoutFile& operator=(const LayoutFile&) = delete;

    const engine::Node* root() const { return root_; }
    // Why root() is null.
    std::string problem() const {
        // The file is looked up again to tell a missing layout from one the reader could not load.
        if (!engine::FileUtils::getInstance().isFileExist(file_)) return "layout " + q(file_) + " not found";
        return "layout " + q(file_) + " cannot be read by the layout reader";
    }

private:
    std::string file_;
    engine::ui::Widget* root_ = nullptr;
};

// A widget found by name with its rectangle in the layout root's space.
struct Placed {
    const engine::Node* node = nullptr;
    double x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// The rectangle of `node` inside a parent whose lower-left corner is at px, py.
Placed placeIn(const engine::Node& node, double px, double py) {
    Placed out;
    out.node = &node;
    out.w = node.getContentSize().width;
    out.h = node.getContentSize().height;
    // A node's position is that of its anchor point, so the anchor's share of the size is taken
    // off: position 100, width 40 and anchor 0.5 give a left edge at px + 80.
    out.x = px + node.getPosition().x - node.getAnchorPoint().x * out.w;
    out.y = py + node.getPosition().y - node.getAnchorPoint().y * out.h;
    return out;
}

// Depth-first search below `parent` for the first widget called `name`, as the
// game's lookups by name do.
bool findBelow(const Placed& parent, const std::string& name, Placed& out) {
    // The parent itself is not tested, and each child's whole subtree is searched before the next
    // sibling. `out` is written only on a match.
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
    // 0 until a word has put its letter here. A cell with both across and down set is a crossing.
    char letter = 0;
    int across = -1;  // index of the word reading left to right through it
    int down = -1;
};

// Follows parent links up to the entry that is its own parent, which stands for the whole group of
// connected words.
int findRoot(std::vector<int>& parent, int i) {
    while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
    return i;
}

// Reads the cells of every board word from the layout and lays them on a grid.
bool analyseBoard(const sLevelData& level, std::vector<std::string>& grid, std::vector<std::string>& problems) {
    // `problems` may already hold entries from other checks, so each stage compares against this
    // count and not against zero.
    const std::size_t before = problems.size();
    if (level.layout.find_first_of("/\\") != std::string::npos) {
        problems.push_back("board layout " + q(level.layout) +
                           " is not a plain file name (layouts are found by the search paths)");
        return false;
    }
    LayoutFile file(level.layout);
    if (!file.root()) {
        problems.push_back("board " + file.problem());
        return false;
    }
    const Placed root = placeIn(*file.root(), 0, 0);
    const std::string where = "board layout " + q(level.layout) + ": ";
    const std::size_t words = level.answer.size();
    std::vector<std::vector<Placed>> cells(words);
    for (std::size_t k = 0; k < words; ++k) {
        const std::string& word = level.answer[k];
        // Names count from 1 while the words count from 0: the third letter of word 0 is imgItem3
        // inside PanelItem1.
        const std::string panelName = "PanelItem" + std::to_string(k + 1);
        Placed panel;
        if (!findBelow(root, panelName, panel)) {
            problems.push_back(where + "no panel " + panelName + " for board word " + q(word));
            continue;
        }
        for (std::size_t j = 1; j <= word.size(); ++j) {
            const std::string cellName = "imgItem" + std::to_string(j);
            Placed cell, bg, letter;
            if (!findBelow(panel, cellName, cell)) {
                problems.push_back(where + panelName + " has no cell " + cellName + " for letter " + std::to_string(j) +
                                   " of " + q(word));
                continue;
            }
            if (!findBelow(cell, "Img_bg", bg) || !findBelow(bg, "imgLetter", letter)) {
                problems.push_back(where + panelName + " cell " + cellName + " lacks Img_bg holding imgLetter");
            }
            cells[k].push_back(cell);
        }
        Placed extra;
        // Looks just past the last letter: a four-letter word must have no imgItem5 in its panel.
        if (findBelow(panel, "imgItem" + std::to_string(word.size() + 1), extra)) {
            problems.push_back(where + panelName + " has more cells than " + q(word) + " has letters");
        }
    }
    Placed extraPanel;
    if (findBelow(root, "PanelItem" + std::to_string(words + 1), extraPanel)) {
        problems.push_back(where + "panel PanelItem" + std::to_string(words + 1) + " has no board word (the level has " +
                           std::to_string(words) + ")");
    }
    // Past this point every word has one cell for each letter, in order, so cells[k][j] belongs to
    // level.answer[k][j].
    if (problems.size() != before) return false;

    // The cells must lie in the board area, on one square grid.
    const double areaW = fight::kBoardAreaWidth, areaH = fight::kBoardAreaHeight;
    // The distance between neighbouring cell centres, taken from the first word with at least two
    // cells. Every other word must match it. It stays 0 when there is no such word.
    double pitch = 0;
    for (std::size_t k = 0; k < words && pitch == 0; ++k) {
        if (cells[k].size() >= 2)
            pitch = std::hypot(cells[k][1].cx() - cells[k][0].cx(), cells[k][1].cy() - cells[k][0].cy());
    }
    // The centres of the leftmost column and the top row, which become column 0 and row 0. y grows
    // upwards, so the top row has the largest y.
    double minX = 1e9, maxY = -1e9;
    for (std::size_t k = 0; k < words; ++k) {
        for (std::size_t j = 0; j < cells[k].size(); ++j) {
            const Placed& c = cells[k][j];
            if (c.x < -kTolerance || c.y < -kTolerance || c.x + c.w > areaW + kTolerance || c.y + c.h > areaH + kTolerance) {
                std::ostringstream s;
                s << where << "cell imgItem" << j + 1 << " of " << q(level.answer[k]) << " lies outside the "
                  << areaW << " x " << areaH << " board area";
                problems.push_back(s.str());
            }
            minX = std::min(minX, c.cx());
            maxY = std::max(maxY, c.cy());
        }
    }
    if (problems.size() != before) return false;
    // pitch is the divisor for all grid positions below, so a value near zero has to stop here.
    if (pitch < 1) {
        problems.push_back(where + "the cells of a word sit on top of each other");
        return false;
    }
    std::map<std::pair<int, int>, GridCell> board;  // (row, column) -> cell
    std::vector<bool> down(words, false);
    std::vector<std::pair<int, int>> starts(words);
    for (std::size_t k = 0; k < words; ++k) {
        const std::string& word = level.answer[k];
        bool straight = true;
        // The first two cells decide the direction: the same centre x means the word reads down. A
        // one-letter word counts as across.
        if (cells[k].size() >= 2) down[k] = std::fabs(cells[k][1].cx() - cells[k][0].cx()) < kTolerance;
        for (std::size_t j = 1; j < cells[k].size(); ++j) {
            const double dx = cells[k][j].cx() - cells[k][j - 1].cx(), dy = cells[k][j].cy() - cells[k][j - 1].cy();
            // Reading down lowers y, so each step must be -pitch there and +pitch in x for an
            // across word. A word laid out right to left or bottom to top fails.
            const bool ok = down[k] ? std::fabs(dx) < kTolerance && std::fabs(dy + pitch) < kTolerance
                                    : std::fabs(dy) < kTolerance && std::fabs(dx - pitch) < kTolerance;
            straight = straight && ok;
        }
        if (!straight) {
            problems.push_back(where + "the cells of " + q(word) +
                               " are not evenly spaced in a row left to right or a column top to bottom");
            continue;
        }
        for (std::size_t j = 0; j < cells[k].size(); ++j) {
            // With minX 100, maxY 500 and pitch 50, a centre at (200, 400) gives column 2 and row
            // 2.
            const double gx = (cells[k][j].cx() - minX) / pitch, gy = (maxY - cells[k][j].cy()) / pitch;
            const int col = static_cast<int>(std::lround(gx)), row = static_cast<int>(std::lround(gy));
            // The rounding error is multiplied by pitch to get back to design units, the unit of
            // kTolerance.
            if (std::fabs(gx - col) * pitch > kTolerance || std::fabs(gy - row) * pitch > kTolerance) {
                problems.push_back(where + "cell imgItem" + std::to_string(j + 1) + " of " + q(word) +
                                   " is off the board's grid");
                continue;
            }
            if (j == 0) starts[k] = {row, col};
            // The first use of a position creates an empty cell.
            GridCell& g = board[{row, col}];
            // The word that was here first, named in the messages below. It is -1 for a fresh
            // cell, but both messages need a cell that some word has already filled.
            const int other = g.across >= 0 ? g.across : g.down;
            // Two words may share a cell only with the same letter and in different directions. A
            // second across word on an across cell lies on top of the first even when the letters
            // agree.
            if (g.letter && g.letter != word[j]) {
                problems.push_back(where + q(level.answer[static_cast<std::size_t>(other)]) + " and " + q(word) +
                                   " cross on different letters (" + std::string(1, g.letter) + " and " +
                                   std::string(1, word[j]) + ")");
            } else if ((down[k] ? g.down : g.across) >= 0) {
                problems.push_back(where + q(level.answer[static_cast<std::size_t>(other)]) + " and " + q(word) +
                                   " lie on top of each other");
            }
            g.letter = word[j];
            (down[k] ? g.down : g.across) = static_cast<int>(k);
        }
    }
    if (problems.size() != before) return false;

    // Every run of two or more letters along a row or column must be exactly one
    // word of that direction; anything longer means words touch.
    auto checkRuns = [&](bool vertical) {
        std::map<int, std::vector<int>> lines;  // line -> positions along it
        // For columns the line is the column and the positions are rows; for rows it is the other
        // way round.
        for (const auto& [rc, g] : board) {
            (void)g;
            if (vertical) lines[rc.second].push_back(rc.first);
            else lines[rc.first].push_back(rc.second);
        }
        for (auto& [line, at] : lines) {
            std::sort(at.begin(), at.end());
            std::size_t i = 0;
            while (i < at.size()) {
                // Extends the run while positions are consecutive: 0, 1, 2, 5 gives a run of three
                // and then a single cell, which is too short to be checked.
                std::size_t e = i;
                while (e + 1 < at.size() && at[e + 1] == at[e] + 1) ++e;
                const int length = static_cast<int>(e - i + 1);
                if (length >= 2) {
                    std::string letters;
                    for (std::size_t p = i; p <= e; ++p)
                        letters += board[vertical ? std::make_pair(at[p], line) : std::make_pair(line, at[p])].letter;
                    const GridCell& first = board[vertical ? std::make_pair(at[i], line) : std::make_pair(line, at[i])];
                    // The word of this direction at the run's first cell; -1 when the letters are
                    // neighbours only because parallel words lie side by side.
                    const int w = vertical ? first.down : first.across;
                    // Length and start must both match. If "cat" is followed directly by another
                    // letter, the run has four letters against the word's three and is reported.
                    const bool exact = w >= 0 && static_cast<int>(level.answer[static_cast<std::size_t>(w)].size()) == length &&
                                       starts[static_cast<std::size_t>(w)] ==
                                           (vertical ? std::make_pair(at[i], line) : std::make_pair(line, at[i]));
                    if (!exact) {
                        problems.push_back(where + "words touch: the letters " + q(letters) + " run together in " +
                                           (vertical ? "column " : "row ") + std::to_string(line + 1));
                    }
                }
                i = e + 1;
            }
        }
    };
    checkRuns(false);
    checkRuns(true);

    std::vector<int> parent(words);
    // Each word begins as its own group, and every crossing below joins two groups.
    for (std::size_t k = 0; k < words; ++k) parent[k] = static_cast<int>(k);
    for (const auto& [rc, g] : board) {
        (void)rc;
        if (g.across >= 0 && g.down >= 0) parent[static_cast<std::size_t>(findRoot(parent, g.across))] = findRoot(parent, g.down);
    }
    std::set<int> groups;
    // One group should remain. With three words and a single crossing between words 0 and 1, the
    // roots are 1 and 2, so word 2 is reported as unconnected.
    for (std::size_t k = 0; k < words; ++k) groups.insert(findRoot(parent, static_cast<int>(k)));
    if (groups.size() > 1) problems.push_back(where + "the board words are not all connected by crossings");

    int rows = 0, cols = 0;
    for (const auto& [rc, g] : board) {
        (void)g;
        rows = std::max(rows, rc.first + 1);
        cols = std::max(cols, rc.second + 1);
    }
    // Row 0 is the top and '.' marks an empty place: "cat" across and "car" down from the same c
    // give "cat", "a..", "r..". The grid is filled even if words touch or are unconnected; the
    // return value tells whether the board passed.
    grid.assign(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
    for (const auto& [rc, g] : board) grid[static_cast<std::size_t>(rc.first)][static_cast<std::size_t>(rc.second)] = g.letter;
    return problems.size() == before;
}

// Each ring size has its own layout: five letters need panelOperate5.json with ImgOperate1 to
// ImgOperate5.
void checkRingLayout(int letters, std::vector<std::string>& problems) {
    const std::string file = "panelOperate" + std::to_string(letters) + ".json";
    LayoutFile layout(file);
    if (!layout.root()) {
        problems.push_back("ring " + layout.problem());
        return;
    }
    const Placed root = placeIn(*layout.root(), 0, 0);
    for (int p = 1; p <= letters; ++p) {
        Placed button;
        if (!findBelow(root, "ImgOperate" + std::to_string(p), button))
            problems.push_back("ring layout " + q(file) + " has no ImgOperate" + std::to_string(p));
    }
}

std::set<std::string> denyList() {
    std::set<std::string> deny;
    std::string text;
    // A missing list is not an error; no word is then denied.
    if (!engine::FileUtils::getInstance().getContents("deny_words.txt", text)) return deny;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        std::size_t b = line.find_first_not_of(" \t");
        // Blank lines and lines whose first visible character is '#' are skipped. Entries keep
        // their case, and words are later compared with them exactly.
        if (b == std::string::npos || line[b] == '#') continue;
        deny.insert(line.substr(b));
    }
    return deny;
}

void checkWords(const sLevelData& l, const std::set<std::string>& deny, std::vector<std::string>& out) {
    const int ring = static_cast<int>(l.topic.size());
    if (ring < kMinRing || ring > kMaxRing)
        out.push_back("the ring has " + std::to_string(ring) + " letters (3 to 7 allowed)");
    std::string ringText;
    for (const std::string& t : l.topic) {
        if (t.size() != 1 || !isLowerWord(t)) out.push_back("ring letter " + q(t) + " is not one letter a-z");
        // Joined even when an entry is bad, so the word checks below still run and one pass
        // reports as much as possible.
        ringText += t;
    }
    const Counts ringCounts = countsOf(ringText);

    const int boardCount = static_cast<int>(l.answer.size()), bonusCount = static_cast<int>(l.bonusAnswer.size());
    if (boardCount == 0) out.push_back("the level has no board words");
    if (boardCount > kMaxWords)
        out.push_back(std::to_string(boardCount) + " board words (the save record keeps at most 30)");
    if (bonusCount > kMaxWords)
        out.push_back(std::to_string(bonusCount) + " bonus words (the save record keeps at most 30)");

    std::set<std::string> board;
    bool usesAll = false;
    for (const std::string& w : l.answer) {
        if (!isLowerWord(w)) out.push_back("board word " + q(w) + " is not lower-case letters a-z");
        else if (!spellable(w, ringCounts)) out.push_back("board word " + q(w) + " cannot be spelled from the ring");
        // insert() reports false for a word already in the set, which is how repeats are found.
        if (!board.insert(w).second)
            out.push_back("board word " + q(w) + " is listed twice (the second could never be found)");
        if (deny.count(w)) out.push_back("board word " + q(w) + " is on the deny list");
        // The word must be a rearrangement of the whole ring: for "aet", "tea" counts and "at"
        // does not. The length is compared too because countsOf() ignores characters outside a-z.
        if (w.size() == ringText.size() && countsOf(w) == ringCounts) usesAll = true;
    }
    // Left out when there are no board words or no ring letters, which are reported above.
    if (boardCount > 0 && !usesAll && ring > 0) out.push_back("no board word uses every ring letter");
    std::set<std::string> bonus;
    for (const std::string& w : l.bonusAnswer) {
        if (!isLowerWord(w)) out.push_back("bonus word " + q(w) + " is not lower-case letters a-z");
        else if (!spellable(w, ringCounts)) out.push_back("bonus word " + q(w) + " cannot be spelled from the ring");
        if (!bonus.insert(w).second) out.push_back("bonus word " + q(w) + " is listed twice");
        // Needs the complete set of board words, so the bonus words are checked after the board
        // loop.
        if (board.count(w))
            out.push_back(q(w) + " is both a board word and a bonus word (it would count as a bonus word and the "
                                      "level could never be completed)");
        if (deny.count(w)) out.push_back("bonus word " + q(w) + " is on the deny list");
    }

    // The key is an index into the board words from 0, the value the coins paid: with five board
    // words the keys 0 to 4 are valid.
    for (const auto& [k, v] : l.winAnswer) {
        if (k < 0 || k >= boardCount)
            out.push_back("coin word index " + std::to_string(k) + " is not a board word (the level has " +
                          std::to_string(boardCount) + ")");
        if (v < 1) out.push_back("coin word " + std::to_string(k) + " pays " + std::to_string(v) + " coins");
    }
    // An empty range is accepted. The size is tested before the elements are read, and equal ends
    // are allowed.
    if (!l.reward.empty() && (l.reward.size() != 2 || l.reward[0] < 0 || l.reward[0] > l.reward[1]))
        out.push_back("the prize range is not two numbers, smallest first");
    if (l.bonusPoint < 1) out.push_back("a bonus word pays " + std::to_string(l.bonusPoint) + " coins (at least 1)");
    if (l.layout.empty()) out.push_back("the level names no board layout");

}

}  // namespace

bool readBoardGrid(const sLevelData& level, std::vector<std::string>& grid, std::vector<std::string>& problems) {
    // Cleared first, so a board refused before its grid is built leaves no rows from an earlier
    // level.
    grid.clear();
    return analyseBoard(level, grid, problems);
}

std::vector<LevelProblem> checkLevels(ILevelConfigLoader& levels) {
    std::vector<LevelProblem> out;
    std::vector<int> ids;
    levels.GetAllLevelInfo(ids);
    if (ids.empty()) {
        // Id 0 marks a problem that belongs to no single level.
        out.push_back({0, "the level table has no levels"});
        return out;
    }
    const std::set<std::string> deny = denyList();
    std::set<int> ringsChecked;
    int previousChapter = 0;
    bool gapReported = false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        const int expected = static_cast<int>(i) + 1;
        // Ids 1, 2, 4 are reported at the third place, where 3 was due. Only the first gap is
        // named, since one missing id shifts every later one.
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
        previousChapter = chapter;

        std::vector<std::string> problems;
        checkWords(*l, deny, problems);
        // An empty layout name is already reported by checkWords().
        if (!l->layout.empty()) {
            std::vector<std::string> grid;
            analyseBoard(*l, grid, problems);
        }
        const int ring = static_cast<int>(l->topic.size());
        // insert() comes last, so only a ring size within the limits is marked, and each size is
        // checked once. Its problems go to the first level that uses it.
        if (ring >= kMinRing && ring <= kMaxRing && ringsChecked.insert(ring).second) checkRingLayout(ring, problems);
        for (std::string& p : problems) out.push_back({id, std::move(p)});
    }
    return out;
}

std::vector<LevelProblem> checkOpenLevels() {
    CClientGlobal* global = GetClientGlobal();
    // Each step of the lookup may give null, which is passed along and ends as one reported
    // problem with id 0.
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    ILevelConfigLoader* levels = data ? data->GetLevelConf() : nullptr;
    if (!levels) return {{0, "no data folder with a level table is open"}};
    return checkLevels(*levels);
}

}  // namespace cli
