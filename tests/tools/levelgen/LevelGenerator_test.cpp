// The level generator's pieces: the word filter, the crossword rules, the curve
// and the written files, on small runs over the installed word lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/fight/BoardGeometry.h"
#include "tools/levelgen/Crossword.h"
#include "tools/levelgen/LevelPlanner.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/Rng.h"
#include "tools/levelgen/WordList.h"

using namespace levelgen;

namespace {

const char* kCommon = "/usr/share/dict/american-english-small";
const char* kLarge = "/usr/share/dict/american-english-large";

// The words of a board, read back from the grid: every maximal run of two or more
// letters along a row or a column, as the player would see them.
std::multiset<std::string> runsOf(const Board& board) {
    std::vector<std::string> rows;
    for (std::size_t start = 0, end; (end = boardText(board).find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(boardText(board).substr(start, end - start));
    std::multiset<std::string> runs;
    auto collect = [&](const std::string& line) {
        std::string run;
        for (char c : line + ".") {
            if (c != '.') {
                run += c;
                continue;
            }
            if (run.size() >= 2) runs.insert(run);
            run.clear();
        }
    };
    for (const std::string& r : rows) collect(r);
    for (int c = 0; c < board.cols; ++c) {
        std::string column;
        for (const std::string& r : rows) column += r[static_cast<std::size_t>(c)];
        collect(column);
    }
    return runs;
}

struct Lists {
    std::vector<Word> common, all;
};

const Lists& lists() {
    static Lists l = [] {
        Lists out;
        std::string error;
        std::set<std::string> none;
        EXPECT_TRUE(loadWords(kCommon, none, kMinWordLength, kMaxRing, out.common, error)) << error;
        EXPECT_TRUE(loadWords(kLarge, none, kMinWordLength, kMaxRing, out.all, error)) << error;
        return out;
    }();
    return l;
}

}  // namespace

TEST(WordFilter, KeepsOnlyPlainLowerCaseWords) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"cat", true},     {"rhythm", true},  {"Paris", false}, {"cat's", false}, {"caf\xc3\xa9", false},
        {"bldg", false},   {"xxx", false},    {"iii", false},   {"", false},      {"tea-cup", false},
        // Roman numerals read as words by the vowel test; words made of the same
        // letters stay.
        {"lxi", false},    {"xci", false},    {"cml", false},   {"civ", false},   {"mix", true},
        {"civil", true},   {"vivid", true},   {"dill", true},   {"lid", true},
    };
    for (const auto& [word, plain] : cases) EXPECT_EQ(isPlainWord(word), plain) << word;
}

TEST(WordFilter, LoadDropsExcludedAndOutOfRangeWordsAndReportsAMissingFile) {
    const std::string path = std::string(WORDLINK_TEST_DATA) + "/levels/words.txt";
    std::vector<Word> words;
    std::string error;
    ASSERT_TRUE(loadWords(path, {"darn"}, 3, 5, words, error)) << error;
    std::vector<std::string> texts;
    for (const Word& w : words) texts.push_back(w.text);
    // The file holds: tea, eat, darn, at, Ate, ate's, teapots, tea (again), ate.
    EXPECT_EQ(texts, (std::vector<std::string>{"ate", "eat", "tea"}));
    EXPECT_FALSE(loadWords(path + ".missing", {}, 3, 5, words, error));
    EXPECT_NE(error.find("words.txt.missing"), std::string::npos);
}

TEST(WordFilter, AQuestionMarkInAnExcludedEntryStandsForAnyOneLetter) {
    const std::string path = std::string(WORDLINK_TEST_DATA) + "/levels/words.txt";
    std::vector<Word> words;
    std::string error;
    // "?at" takes eat but not ate or tea (same letters, other places); "d?rn" takes
    // darn; "?" alone matches only one-letter words.
    ASSERT_TRUE(loadWords(path, {"?at", "d?rn", "?"}, 3, 5, words, error)) << error;
    std::vector<std::string> texts;
    for (const Word& w : words) texts.push_back(w.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ate", "tea"}));
}

TEST(Spelling, CountsEachRingLetterOnce) {
    const LetterCounts ring = countLetters("leter");
    EXPECT_TRUE(spellable(countLetters("tree"), ring));
    EXPECT_FALSE(spellable(countLetters("teeter"), ring));  // three e's, the ring has two
    EXPECT_FALSE(spellable(countLetters("trees"), ring));
}

TEST(RngDraws, StayInRangeAndRepeatForTheSameSeed) {
    Rng a(7), b(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int x = a.between(3, 9);
        ASSERT_GE(x, 3);
        ASSERT_LE(x, 9);
        seen.insert(x);
        ASSERT_EQ(x, b.between(3, 9));
    }
    EXPECT_EQ(seen.size(), 7u);  // every value turns up
}

TEST(Crossword, EveryRunOfLettersIsAPlacedWordAndEveryLaterWordCrossesOne) {
    Rng rng(1);
    const std::vector<std::string> others = {"tin", "ant", "nit", "tan", "sat", "its", "sit", "tins", "ants", "stain"};
    CrosswordSettings settings;
    const Board board = buildBoard("satin", others, settings, rng);
    ASSERT_GE(board.words.size(), 4u);
    std::multiset<std::string> placed;
    for (const PlacedWord& w : board.words) placed.insert(w.text);
    EXPECT_EQ(runsOf(board), placed) << boardText(board);
    EXPECT_GE(board.crossings, static_cast<int>(board.words.size()) - 1);
    EXPECT_LE(std::max(board.rows, board.cols), settings.maxSide);
    // Nothing is lost: every candidate is on the board or handed back.
    EXPECT_EQ(board.words.size() + board.unplaced.size(), others.size() + 1);
}

TEST(Crossword, AWordSharingNoLetterIsHandedBack) {
    Rng rng(3);
    const Board board = buildBoard("cat", {"act", "dog"}, CrosswordSettings{}, rng);
    EXPECT_EQ(board.words.size(), 2u);
    EXPECT_EQ(board.unplaced, std::vector<std::string>{"dog"});
}

TEST(Crossword, TheTargetStopsPlacementAndTheRestIsHandedBack) {
    Rng rng(5);
    CrosswordSettings settings;
    settings.targetWords = 2;
    const Board board = buildBoard("stone", {"one", "ten", "net", "toe", "nose"}, settings, rng);
    EXPECT_EQ(board.words.size(), 2u);
    EXPECT_EQ(board.unplaced.size(), 4u);
}

TEST(Crossword, BetterBoardPrefersWordsThenCrossingsThenLettersThenTheSmallerSquare) {
    Board a, b;
    a.words.resize(3);
    b.words.resize(2);
    b.crossings = 5;
    EXPECT_TRUE(betterBoard(a, b));
    b.words.resize(3);
    EXPECT_FALSE(betterBoard(a, b));
    a.crossings = 5;
    a.rows = 4, a.cols = 6;
    b.rows = 7, b.cols = 3;  // smaller area but a larger square
    EXPECT_TRUE(betterBoard(a, b));
    EXPECT_FALSE(betterBoard(b, a));
    // A longer word outweighs a tighter board.
    b.words[0].text = "stone";
    a.words[0].text = "one";
    EXPECT_TRUE(betterBoard(b, a));
    EXPECT_FALSE(betterBoard(a, b));
}

class SmallRun : public ::testing::Test {
protected:
    void SetUp() override {
        settings.levels = 24;
        settings.chapterSize = 6;
        std::string error;
        ASSERT_TRUE(planLevels(lists().common, lists().all, settings, levels, error)) << error;
        ASSERT_EQ(levels.size(), 24u);
    }
    PlanSettings settings;
    std::vector<LevelPlan> levels;
};

TEST_F(SmallRun, SameSeedSameBytesOtherSeedOtherLevels) {
    std::vector<LevelPlan> again, other;
    std::string error;
    ASSERT_TRUE(planLevels(lists().common, lists().all, settings, again, error));
    EXPECT_EQ(levelTableText(again), levelTableText(levels));
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(boardLayoutText(again[i]), boardLayoutText(levels[i]));
    PlanSettings changed = settings;
    changed.seed += 1;
    ASSERT_TRUE(planLevels(lists().common, lists().all, changed, other, error));
    EXPECT_NE(levelTableText(other), levelTableText(levels));
}

TEST_F(SmallRun, LevelsKeepTheGamesRules) {
    std::set<std::string> common;
    for (const Word& w : lists().common) common.insert(w.text);
    for (const LevelPlan& l : levels) {
        SCOPED_TRACE("level " + std::to_string(l.id));
        const LetterCounts ring = countLetters(l.ring);
        ASSERT_GE(l.ring.size(), 3u);
        ASSERT_LE(l.ring.size(), 7u);
        ASSERT_LE(l.board.size(), 30u);
        ASSERT_LE(l.bonus.size(), 30u);
        bool usesAll = false;
        std::set<std::string> board;
        for (const PlacedWord& w : l.board) {
            EXPECT_TRUE(spellable(countLetters(w.text), ring)) << w.text;
            EXPECT_TRUE(common.count(w.text)) << w.text << " is not a common word";
            usesAll = usesAll || w.text.size() == l.ring.size();
            board.insert(w.text);
        }
        EXPECT_TRUE(usesAll);
        Board drawn;
        drawn.words = l.board;
        drawn.rows = l.rows;
        drawn.cols = l.cols;
        EXPECT_EQ(runsOf(drawn), std::multiset<std::string>(board.begin(), board.end())) << boardText(drawn);
        for (const std::string& w : l.bonus) {
            EXPECT_FALSE(board.count(w)) << w << " is on the board and a bonus word";
            EXPECT_TRUE(spellable(countLetters(w), ring)) << w;
        }
        for (const auto& [k, v] : l.winAnswer) {
            EXPECT_LT(k, static_cast<int>(l.board.size()));
            EXPECT_GT(v, 0);
        }
        if (!l.reward.empty()) {
            ASSERT_EQ(l.reward.size(), 2u);
            EXPECT_LE(l.reward[0], l.reward[1]);
        }
        EXPECT_EQ(l.chapter, (l.id - 1) / settings.chapterSize + 1);
    }
}

TEST_F(SmallRun, TheCurveStartsTinyGrowsAndNeverRepeatsALetterSetInAChapter) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(levels[static_cast<std::size_t>(i)].ring.size(), 3u);
        EXPECT_GE(levels[static_cast<std::size_t>(i)].board.size(), 2u);
        EXPECT_LE(levels[static_cast<std::size_t>(i)].board.size(), 3u);
    }
    std::map<int, std::set<std::string>> sets;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(levels[i].ring.size(), levels[i - 1].ring.size());
        }
        std::string key = levels[i].ring;
        std::sort(key.begin(), key.end());
        EXPECT_TRUE(sets[levels[i].chapter].insert(key).second) << "level " << levels[i].id << " repeats " << key;
    }
    EXPECT_EQ(levels.back().ring.size(), 4u);
    // Level 20 is a multiple of 10: it has coin words and a prize range.
    EXPECT_FALSE(levels[19].winAnswer.empty());
    EXPECT_EQ(levels[19].reward.size(), 2u);
}

TEST_F(SmallRun, TheTableHasTheGamesSyntax) {
    const std::string text = levelTableText(levels);
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "the table must end with CR LF";
    ASSERT_EQ(lines.size(), 3 + levels.size());
    EXPECT_EQ(lines[0], "Id,chapterId,topic,answer,bonusAnswer,bonusPoint,layout,winAnswer,reward");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 8) << line;
    }
    const LevelPlan& first = levels[0];
    EXPECT_EQ(lines[3].substr(0, 4), "1,1,");
    EXPECT_NE(lines[3].find("," + first.layout + ","), std::string::npos);
}

TEST(Layouts, RingButtonsSitInsideTheRingAreaWithoutOverlapping) {
    for (int n = kMinRing; n <= kMaxRing; ++n) {
        SCOPED_TRACE("ring of " + std::to_string(n));
        const nlohmann::json doc = nlohmann::json::parse(ringLayoutText(n));
        const nlohmann::json& buttons = doc["root"]["children"];
        ASSERT_EQ(buttons.size(), static_cast<std::size_t>(n));
        for (int p = 0; p < n; ++p) {
            const nlohmann::json& b = buttons[static_cast<std::size_t>(p)];
            EXPECT_EQ(b["name"], "ImgOperate" + std::to_string(p + 1));
            const double x = b["pos"][0], y = b["pos"][1], side = b["size"][0];
            EXPECT_GE(x - side / 2, 0);
            EXPECT_LE(x + side / 2, fight::kRingAreaWidth);
            EXPECT_GE(y - side / 2, 0);
            EXPECT_LE(y + side / 2, fight::kRingAreaHeight);
            const nlohmann::json& next = buttons[static_cast<std::size_t>((p + 1) % n)];
            const double nx = next["pos"][0], ny = next["pos"][1];
            EXPECT_GT(std::hypot(nx - x, ny - y), side) << "buttons " << p + 1 << " and " << (p + 1) % n + 1 << " overlap";
        }
    }
}

TEST(Layouts, BoardCellsFillTheAreaAndCrossingCellsShareTheirCentre) {
    LevelPlan level;
    level.rows = 3;
    level.cols = 4;
    level.board = {{"tone", 0, 0, false}, {"ten", 0, 0, true}};  // cross on the first t
    const nlohmann::json doc = nlohmann::json::parse(boardLayoutText(level));
    const nlohmann::json& panels = doc["root"]["children"];
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0]["name"], "PanelItem1");
    EXPECT_EQ(panels[1]["name"], "PanelItem2");
    // 600 / 4 columns: a pitch of 150; the board is centred, so 3 rows start 75 below the top.
    // Left-out positions and anchors are the layout reader's (0, 0).
    auto pairOf = [](const nlohmann::json& widget, const char* key, int i) {
        return widget.contains(key) ? widget[key][static_cast<std::size_t>(i)].get<double>() : 0.0;
    };
    auto centre = [&](int panel, int cell) {
        const nlohmann::json& p = panels[static_cast<std::size_t>(panel)];
        const nlohmann::json& c = p["children"][static_cast<std::size_t>(cell)];
        double xy[2];
        for (int i = 0; i < 2; ++i)
            xy[i] = pairOf(p, "pos", i) + pairOf(c, "pos", i) + (0.5 - pairOf(c, "anchor", i)) * pairOf(c, "size", i);
        return std::make_pair(xy[0], xy[1]);
    };
    EXPECT_EQ(centre(0, 0), centre(1, 0));
    EXPECT_EQ(centre(0, 0), std::make_pair(75.0, 525.0 - 75.0));
    EXPECT_EQ(centre(0, 3), std::make_pair(525.0, 450.0));
    EXPECT_EQ(centre(1, 2), std::make_pair(75.0, 150.0));
    const nlohmann::json& cell = panels[0]["children"][0];
    EXPECT_EQ(cell["name"], "imgItem1");
    EXPECT_EQ(cell["children"][0]["name"], "Img_bg");
    EXPECT_EQ(cell["children"][0]["children"][0]["name"], "imgLetter");
    EXPECT_LT(cell["size"][0].get<double>(), 150.0);  // a gap between neighbours
    EXPECT_GT(cell["size"][0].get<double>(), 130.0);
}

TEST(Layouts, WritingTheSetReplacesOldBoardsKeepsOtherFilesAndReportsAFolderThatCannotBeMade) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "levelgen_write";
    fs::remove_all(dir);
    fs::create_directories(dir / "Levelmap");
    std::ofstream(dir / "Levelmap" / "level_9.json") << "left from a larger set";
    std::ofstream(dir / "Levelmap" / "notes.txt") << "not the generator's";
    LevelPlan level;
    level.id = 1;
    level.chapter = 1;
    level.ring = "tac";
    level.rows = 3;
    level.cols = 3;
    level.board = {{"act", 0, 1, true}, {"cat", 0, 0, false}};  // cross on the a
    level.layout = "level_1.json";
    std::string error;
    ASSERT_TRUE(writeLevelFiles(dir.string(), {level}, error)) << error;
    EXPECT_TRUE(fs::exists(dir / "LevelConf.csv"));
    EXPECT_TRUE(fs::exists(dir / "Levelmap" / "level_1.json"));
    EXPECT_FALSE(fs::exists(dir / "Levelmap" / "level_9.json"));
    EXPECT_TRUE(fs::exists(dir / "Levelmap" / "notes.txt"));
    for (int n = kMinRing; n <= kMaxRing; ++n)
        EXPECT_TRUE(fs::exists(dir / "UI" / ("panelOperate" + std::to_string(n) + ".json"))) << n;

    // A plain file where the folder should be.
    const fs::path blocked = dir / "blocked";
    std::ofstream(blocked) << "a file";
    EXPECT_FALSE(writeLevelFiles(blocked.string(), {level}, error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    fs::remove_all(dir);
}
