// The level generator's pieces: the word filter and tiers, the word rules, the
// crossword rules, the curve and the written files, on small runs over the
// installed word lists and WordNet.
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
#include "tools/levelgen/WordRules.h"
#include "tools/levelgen/Crossword.h"
#include "tools/levelgen/LevelPlanner.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/Rng.h"
#include "tools/levelgen/WordList.h"

using namespace levelgen;

namespace {

// Exercises the level generator from word loading to the written files, checking results against
// rules recomputed here rather than against stored output. The small unit tests build their own
// inputs; the rule and SmallRun tests draw on two lazily loaded, shared objects, the WordNet data
// and the vocabulary that points to it. SmallRun plans 24 levels afresh for each of its tests,
// which then check the plans for spelling, word choice, growth and table syntax. Boards are judged
// by reading their text back into words, so a placement that forms a stray word shows up. The
// scowl and wordnet folders below must be installed, or the tests using them fail.
const char* kScowl = "/usr/share/dict/scowl";
const char* kWordNet = "/usr/share/wordnet";

// The words of a board, read back from the grid: every maximal run of two or more
// letters along a row or a column, as the player would see them.
std::multiset<std::string> runsOf(const Board& board) {
    // Each row of boardText must end in a newline to be picked up; a last piece without one would
    // be dropped.
    std::vector<std::string> rows;
    for (std::size_t start = 0, end; (end = boardText(board).find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(boardText(board).substr(start, end - start));
    // A multiset, so a word that stands on the board twice counts twice and differs from a single
    // placement.
    std::multiset<std::string> runs;
    auto collect = [&](const std::string& line) {
        std::string run;
        // The added dot is an empty cell past the edge: it closes a run that reaches the end of
        // the line. For "cat.a" the runs are cat and a, and the single letter is dropped.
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
    // Columns are rebuilt as strings so the same scan serves both directions; this needs each row
    // to be at least board.cols characters long.
    for (int c = 0; c < board.cols; ++c) {
        std::string column;
        for (const std::string& r : rows) column += r[static_cast<std::size_t>(c)];
        collect(column);
    }
    return runs;
}

// Loaded once, on first use, and kept until the process ends, so the address that vocabulary()
// stores stays valid. The load is checked with EXPECT because a fatal ASSERT cannot be used in a
// lambda that returns a value; a failed load is reported and the tests go on with what was read.
const WordNet& wordnet() {
    static WordNet w = [] {
        WordNet out;
        std::string error;
        EXPECT_TRUE(out.load(kWordNet, error)) << error;
        return out;
    }();
    return w;
}

// The installed vocabulary as the tool reads it (deny and exclude lists aside).
const Vocabulary& vocabulary() {
    // The initialiser calls wordnet(), so that object is complete before this one and is destroyed
    // after it. The traits are worked out from the loaded words, so the load has to come first.
    static Vocabulary v = [] {
        Vocabulary out;
        std::string error;
        EXPECT_TRUE(loadTieredWords(kScowl, {}, kMinWordLength, kMaxRing, out.words, error)) << error;
        out.traits = classifyWords(out.words, wordnet(), {});
        out.wordnet = &wordnet();
        return out;
    }();
    return v;
}

// Binary search, which relies on the loader giving the words in text order. The result points into
// the shared vocabulary, so it stays valid for the whole run; it is null when the word is not
// listed.
const Word* find(const std::string& text) {
    const std::vector<Word>& words = vocabulary().words;
    auto it = std::lower_bound(words.begin(), words.end(), text, [](const Word& w, const std::string& t) { return w.text < t; });
    return it != words.end() && it->text == text ? &*it : nullptr;
}

}  // namespace

TEST(WordFilter, KeepsOnlyPlainLowerCaseWords) {
    // Near misses on both sides of the rule: rhythm has no a, e, i, o or u and must pass, while
    // bldg must not. The accented word is given as UTF-8 bytes, so its last letter is two bytes
    // outside a to z.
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
    // With lengths 3 to 5, at is too short and teapots too long; darn is excluded, and Ate and
    // ate's fail on shape. The second tea adds no second entry, and the result comes out in
    // alphabetical order.
    ASSERT_TRUE(loadWords(path, {"darn"}, 3, 5, words, error)) << error;
    std::vector<std::string> texts;
    for (const Word& w : words) texts.push_back(w.text);
    // The file holds: tea, eat, darn, at, Ate, ate's, teapots, tea (again), ate.
    EXPECT_EQ(texts, (std::vector<std::string>{"ate", "eat", "tea"}));
    // A missing file must give false and an error naming the path, so whoever runs the tool can
    // tell which list was not found.
    EXPECT_FALSE(loadWords(path + ".missing", {}, 3, 5, words, error));
    EXPECT_NE(error.find("words.txt.missing"), std::string::npos);
}

// Read as a wildcard, ?at would match eat and remove it. The plain entry tea beside it shows that
// exclusion still works in the same call.
TEST(WordFilter, AnExcludedEntryIsOneWordTakenLiterally) {
    const std::string path = std::string(WORDLINK_TEST_DATA) + "/levels/words.txt";
    std::vector<Word> words;
    std::string error;
    // "?at" names no word: it leaves eat in.
    ASSERT_TRUE(loadWords(path, {"?at", "tea"}, 3, 5, words, error)) << error;
    std::vector<std::string> texts;
    for (const Word& w : words) texts.push_back(w.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ate", "darn", "eat"}));
}

TEST(WordTiers, EachWordHasItsSmallestTierAndOtherSpellingsAreVariants) {
    const std::string dir = std::string(WORDLINK_TEST_DATA) + "/levels/scowl";
    std::vector<Word> words;
    std::string error;
    ASSERT_TRUE(loadTieredWords(dir, {"tea"}, 3, 6, words, error)) << error;
    // Tier and variant flag are compared as one pair per word. Comparing whole maps catches a word
    // that should have been left out as well as one that is missing.
    std::map<std::string, std::pair<int, bool>> got;
    for (const Word& w : words) got[w.text] = {w.tier, w.variant};
    // english-words.10: cat, color; english-words.20: cat (again), stone;
    // american-words.35: gotten; british-words.10: colour, color; english-words.80:
    // zax (past the rarest tier read); english-abbreviations.10 and
    // english-upper.10 are not read; tea is excluded, Paris and "ab" fall out by shape and length.
    const std::map<std::string, std::pair<int, bool>> want = {
        {"cat", {10, false}}, {"color", {10, false}}, {"stone", {20, false}}, {"gotten", {35, false}}, {"colour", {10, true}}};
    EXPECT_EQ(got, want);
    EXPECT_FALSE(loadTieredWords(dir + "/missing", {}, 3, 6, words, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

// Classifies a hand-picked list of real words. The table holds the verdict each word gets from its
// form alone; stoned is then also passed as uncommon, which must take away both its board and its
// seed right.
TEST(WordRules, OddFormsStayOffTheBoardAndTheSeedIsAFormAPlayerKnows) {
    struct Case {
        const char* word;
        bool board, seed;
    } cases[] = {
        {"stone", true, true},  {"stones", true, true},  {"stoned", true, true}, {"happier", true, false},
        {"amplest", false, false}, {"wannest", false, false}, {"yessed", false, false}, {"noes", false, false},
        {"maybes", false, false}, {"colour", false, false},
    };
    std::vector<Word> words;
    for (const Case& c : cases) {
        const Word* w = find(c.word);
        // Stops here because the next line dereferences the pointer; the message separates a gap
        // in the installed lists from a wrong rule.
        ASSERT_NE(w, nullptr) << c.word << " is not in the installed lists";
        words.push_back(*w);
    }
    // The cases are grouped by verdict, so the copies are sorted to hand classifyWords the same
    // text order the loader produces.
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.text < b.text; });
    const auto traits = classifyWords(words, wordnet(), {"stoned"});
    for (const Case& c : cases) {
        // For stoned the table says true and true, but being on the uncommon list turns both
        // expected values to false.
        const bool uncommon = std::string(c.word) == "stoned";
        EXPECT_EQ(traits.at(c.word).board, c.board && !uncommon) << c.word;
        EXPECT_EQ(traits.at(c.word).seed, c.seed && !uncommon) << c.word;
    }
    // The singular links a plural to its base word and is empty for a word that is no plural; the
    // plural count over the planned boards relies on this.
    EXPECT_EQ(traits.at("stones").singular, "stone");
    EXPECT_EQ(traits.at("stone").singular, "");
}

// The second list holds lookalikes that must not count as pairs: inflected forms, words one letter
// apart, a word with itself, and the anagrams rat and tar.
TEST(WordRules, TwoSpellingsOfOneWordArePairsAWordAndItsFormsAreNot) {
    const std::pair<const char*, const char*> pairs[] = {
        {"aging", "ageing"}, {"hyena", "hyaena"}, {"bronco", "broncho"}, {"color", "colour"}, {"colors", "colours"}};
    for (const auto& [a, b] : pairs) EXPECT_TRUE(twoSpellings(a, b, wordnet())) << a << " " << b;
    const std::pair<const char*, const char*> others[] = {
        {"cat", "cats"}, {"run", "ran"}, {"tried", "tries"}, {"cat", "cot"}, {"stone", "stone"}, {"rat", "tar"}};
    for (const auto& [a, b] : others) EXPECT_FALSE(twoSpellings(a, b, wordnet())) << a << " " << b;
}

TEST(Spelling, CountsEachRingLetterOnce) {
    // The ring has two e's and one each of l, t and r. Tree uses both e's and fits; teeter also
    // wants a second t, and trees an s the ring lacks.
    const LetterCounts ring = countLetters("leter");
    EXPECT_TRUE(spellable(countLetters("tree"), ring));
    EXPECT_FALSE(spellable(countLetters("teeter"), ring));  // three e's, the ring has two
    EXPECT_FALSE(spellable(countLetters("trees"), ring));
}

TEST(RngDraws, StayInRangeAndRepeatForTheSameSeed) {
    // Both generators are drawn once per round, in step; an extra draw from one would shift its
    // sequence and make the comparison meaningless.
    Rng a(7), b(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int x = a.between(3, 9);
        ASSERT_GE(x, 3);
        ASSERT_LE(x, 9);
        seen.insert(x);
        ASSERT_EQ(x, b.between(3, 9));
    }
    // The bounds are inclusive: 3 to 9 gives seven values.
    EXPECT_EQ(seen.size(), 7u);  // every value turns up
}

TEST(Crossword, EveryRunOfLettersIsAPlacedWordAndEveryLaterWordCrossesOne) {
    Rng rng(1);
    // Ten words spelled from the letters of satin, close enough alike that careless placement
    // would easily put letters side by side.
    const std::vector<std::string> others = {"tin", "ant", "nit", "tan", "sat", "its", "sit", "tins", "ants", "stain"};
    CrosswordSettings settings;
    const Board board = buildBoard("satin", others, settings, rng);
    ASSERT_GE(board.words.size(), 4u);
    std::multiset<std::string> placed;
    for (const PlacedWord& w : board.words) placed.insert(w.text);
    // Two words lying next to each other would form extra runs that nobody placed, so equality
    // proves the layout has no accidental words.
    EXPECT_EQ(runsOf(board), placed) << boardText(board);
    // The first word crosses nothing and each later one must cross at least one, so four words
    // need three crossings or more.
    EXPECT_GE(board.crossings, static_cast<int>(board.words.size()) - 1);
    EXPECT_LE(std::max(board.rows, board.cols), settings.maxSide);
    // Nothing is lost: every candidate is on the board or handed back.
    EXPECT_EQ(board.words.size() + board.unplaced.size(), others.size() + 1);
}

// Act can cross cat, but dog has none of the letters c, a and t, so it must come back in unplaced
// rather than stand apart on the grid.
TEST(Crossword, AWordSharingNoLetterIsHandedBack) {
    Rng rng(3);
    const Board board = buildBoard("cat", {"act", "dog"}, CrosswordSettings{}, rng);
    EXPECT_EQ(board.words.size(), 2u);
    EXPECT_EQ(board.unplaced, std::vector<std::string>{"dog"});
}

TEST(Crossword, TheTargetStopsPlacementAndTheRestIsHandedBack) {
    Rng rng(5);
    CrosswordSettings settings;
    // The target includes the seed word: stone plus one candidate makes two, and the other four of
    // the five candidates are handed back.
    settings.targetWords = 2;
    const Board board = buildBoard("stone", {"one", "ten", "net", "toe", "nose"}, settings, rng);
    EXPECT_EQ(board.words.size(), 2u);
    EXPECT_EQ(board.unplaced.size(), 4u);
}

TEST(Crossword, BetterBoardPrefersWordsThenCrossingsThenLettersThenTheSmallerSquare) {
    // The boards are changed step by step, so each check isolates one criterion while the earlier
    // ones are equal. First a wins with 3 words to 2 although b has 5 crossings; then with 3 words
    // each, b's crossings decide.
    Board a, b;
    a.words.resize(3);
    b.words.resize(2);
    b.crossings = 5;
    EXPECT_TRUE(betterBoard(a, b));
    b.words.resize(3);
    EXPECT_FALSE(betterBoard(a, b));
    a.crossings = 5;
    // By area b would win, 21 cells to 24. What counts is the longer side, 6 for a and 7 for b, so
    // a is better.
    a.rows = 4, a.cols = 6;
    b.rows = 7, b.cols = 3;  // smaller area but a larger square
    EXPECT_TRUE(betterBoard(a, b));
    EXPECT_FALSE(betterBoard(b, a));
    // A longer word outweighs a tighter board.
    b.words[0].text = "stone";
    // Words and crossings are still equal, and five letters against three now beat the smaller
    // square that had favoured a.
    a.words[0].text = "one";
    EXPECT_TRUE(betterBoard(b, a));
    EXPECT_FALSE(betterBoard(a, b));
}

// Plans a short set before each test, so a test may use the levels freely without affecting the
// next. A failed plan or a wrong level count ends the set-up fatally and the test body is skipped,
// which is why the tests index levels without checking its size.
class SmallRun : public ::testing::Test {
protected:
    void SetUp() override {
        settings.levels = 24;
        settings.chapterSize = 6;
        std::string error;
        ASSERT_TRUE(planLevels(vocabulary(), settings, levels, error)) << error;
        ASSERT_EQ(levels.size(), 24u);
    }
    PlanSettings settings;
    std::vector<LevelPlan> levels;
};

// Determinism is checked on the written text, both the table and each board layout, since that is
// what the game reads. Raising the seed by one must change the table, which shows the seed is
// really used.
TEST_F(SmallRun, SameSeedSameBytesOtherSeedOtherLevels) {
    std::vector<LevelPlan> again, other;
    std::string error;
    ASSERT_TRUE(planLevels(vocabulary(), settings, again, error));
    EXPECT_EQ(levelTableText(again), levelTableText(levels));
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(boardLayoutText(again[i]), boardLayoutText(levels[i]));
    PlanSettings changed = settings;
    changed.seed += 1;
    ASSERT_TRUE(planLevels(vocabulary(), changed, other, error));
    EXPECT_NE(levelTableText(other), levelTableText(levels));
}

TEST_F(SmallRun, LevelsKeepTheGamesRules) {
    for (const LevelPlan& l : levels) {
        SCOPED_TRACE("level " + std::to_string(l.id));
        const LetterCounts ring = countLetters(l.ring);
        ASSERT_GE(l.ring.size(), 3u);
        ASSERT_LE(l.ring.size(), 7u);
        ASSERT_LE(l.board.size(), 30u);
        ASSERT_LE(l.bonus.size(), 255u);
        // At least one board word must use the whole ring, so no ring letter is there without a
        // purpose.
        bool usesAll = false;
        // Collects the board words for the bonus check below. Because a set keeps one copy, a word
        // placed twice would appear twice among the runs and once here, and the comparison would
        // fail.
        std::set<std::string> board;
        for (const PlacedWord& w : l.board) {
            EXPECT_TRUE(spellable(countLetters(w.text), ring)) << w.text;
            const Word* word = find(w.text);
            ASSERT_NE(word, nullptr) << w.text;
            // Early boards hold only the two most common tiers, and no variant.
            EXPECT_LE(word->tier, kCommonTier) << w.text;
            EXPECT_FALSE(word->variant) << w.text;
            usesAll = usesAll || w.text.size() == l.ring.size();
            board.insert(w.text);
        }
        EXPECT_TRUE(usesAll);
        // The plan keeps words and size but no Board, so one is assembled from those three values
        // for runsOf to read.
        Board drawn;
        drawn.words = l.board;
        drawn.rows = l.rows;
        drawn.cols = l.cols;
        EXPECT_EQ(runsOf(drawn), std::multiset<std::string>(board.begin(), board.end())) << boardText(drawn);
        for (const std::string& w : l.bonus) {
            EXPECT_FALSE(board.count(w)) << w << " is on the board and a bonus word";
            EXPECT_TRUE(spellable(countLetters(w), ring)) << w;
        }
        // Keys are indexes into the board's words, counted from zero, so a key equal to the word
        // count already points past the end; values must be positive.
        for (const auto& [k, v] : l.winAnswer) {
            EXPECT_LT(k, static_cast<int>(l.board.size()));
            EXPECT_GT(v, 0);
        }
        // A level has either no reward or exactly two numbers, the lower bound first.
        if (!l.reward.empty()) {
            ASSERT_EQ(l.reward.size(), 2u);
            EXPECT_LE(l.reward[0], l.reward[1]);
        }
        // Ids and chapters count from 1. With six levels to a chapter, level 6 gives 5 / 6 + 1 = 1
        // and level 7 gives 6 / 6 + 1 = 2.
        EXPECT_EQ(l.chapter, (l.id - 1) / settings.chapterSize + 1);
    }
}

// Every word of the vocabulary that the ring spells is on the board or a bonus
// word, most common first: a player who spells "team" on an "s t e a m" ring has it counted.
TEST_F(SmallRun, EveryWordTheRingSpellsCountsMostCommonFirst) {
    for (const LevelPlan& l : levels) {
        SCOPED_TRACE("level " + std::to_string(l.id) + " ring " + l.ring);
        std::set<std::string> listed(l.bonus.begin(), l.bonus.end());
        for (const PlacedWord& w : l.board) listed.insert(w.text);
        const LetterCounts ring = countLetters(l.ring);
        for (const Word& w : vocabulary().words) {
            // The length test is a cheap first filter: a word longer than the ring cannot be
            // spelled from it. This loop runs over the full vocabulary for each level.
            if (w.text.size() <= l.ring.size() && spellable(w.counts, ring)) {
                EXPECT_TRUE(listed.count(w.text)) << w.text << " is refused";
            }
        }
        // Compares neighbours, starting at the second word so an empty or one-word list passes.
        // Equal tiers may stand in either order.
        for (std::size_t i = 1; i < l.bonus.size(); ++i)
            EXPECT_LE(find(l.bonus[i - 1])->tier, find(l.bonus[i])->tier) << l.bonus[i - 1] << " before " << l.bonus[i];
    }
}

TEST_F(SmallRun, NoBoardHoldsTwoSpellingsOrMoreThanOneWordWithItsPlural) {
    for (const LevelPlan& l : levels) {
        SCOPED_TRACE("level " + std::to_string(l.id));
        int pairs = 0;
        for (std::size_t i = 0; i < l.board.size(); ++i) {
            for (std::size_t j = i + 1; j < l.board.size(); ++j) {
                const std::string &a = l.board[i].text, &b = l.board[j].text;
                EXPECT_FALSE(twoSpellings(a, b, wordnet())) << a << " and " << b;
                // The pair is visited once, in board order, so the singular link is tested both
                // ways. One such pair is allowed: net with nets passes, but net, nets, ten and
                // tens would count two.
                if (vocabulary().traits.at(a).singular == b || vocabulary().traits.at(b).singular == a) ++pairs;
            }
        }
        EXPECT_LE(pairs, 1);
    }
}

TEST_F(SmallRun, TheCurveStartsTinyGrowsAndNeverRepeatsALetterSetInAChapter) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelPlan& l = levels[i];
        EXPECT_EQ(l.ring.size(), static_cast<std::size_t>(ringSizeFor(l.id)));
        // The board must hit the planned number of words exactly, not just come close.
        EXPECT_EQ(l.board.size(), static_cast<std::size_t>(targetWordsFor(l.id))) << "level " << l.id;
    }
    std::map<int, std::set<std::string>> sets;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Sorting the ring's letters makes the key independent of their order: tea and eat both
        // become aet, so a reshuffled ring counts as a repeat. The sets are kept per chapter, so a
        // later chapter may use the letters again.
        std::string key = levels[i].ring;
        std::sort(key.begin(), key.end());
        EXPECT_TRUE(sets[levels[i].chapter].insert(key).second) << "level " << levels[i].id << " repeats " << key;
    }
    // Level 20 is a multiple of 10: it has coin words and a prize range.
    EXPECT_FALSE(levels[19].winAnswer.empty());
    // Index 19 is level 20, as ids start at 1.
    EXPECT_EQ(levels[19].reward.size(), 2u);
}

// The table takes the levels on both sides of each step, so a threshold that moves by one level is
// caught.
TEST(Curve, RingsAndWordsGrowByPlanWithABreatherInTen) {
    // Ring sizes: 3 first, 4 from level 5, 5 from 15, 6 from 60, 7 from 200.
    const std::pair<int, int> rings[] = {{1, 3}, {4, 3}, {5, 4}, {14, 4}, {15, 5}, {59, 5}, {60, 6}, {199, 6}, {200, 7}, {2000, 7}};
    for (const auto& [level, ring] : rings) EXPECT_EQ(ringSizeFor(level), ring) << level;
    EXPECT_EQ(targetWordsFor(1), 2);
    EXPECT_EQ(targetWordsFor(100), 7);
    EXPECT_GE(targetWordsFor(1900), 10);
    EXPECT_LE(targetWordsFor(2000), 12);
    int breathers = 0;
    for (int level = 1; level <= 2000; ++level) {
        // A breather must ask for fewer words than the level just before it, and is then left out
        // of the growth check.
        if (isBreather(level)) {
            ++breathers;
            EXPECT_LT(targetWordsFor(level), targetWordsFor(level - 1)) << level;
            continue;
        }
        // Apart from breathers, neither rings nor word counts ever shrink.
        int previous = level - 1;
        while (previous >= 1 && isBreather(previous)) --previous;
        // Breathers are stepped over so the comparison is with the last ordinary level; level 1
        // has none before it.
        if (previous < 1) continue;
        EXPECT_GE(ringSizeFor(level), ringSizeFor(previous)) << level;
        EXPECT_GE(targetWordsFor(level), targetWordsFor(previous)) << level;
    }
    // One breather in ten over 2000 levels makes 200; a tenth either way is accepted.
    EXPECT_GE(breathers, 180);
    EXPECT_LE(breathers, 220);
}

TEST_F(SmallRun, TheTableHasTheGamesSyntax) {
    const std::string text = levelTableText(levels);
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    // Takes lines ended by CR LF. Text after the last CR LF would leave start short of the end,
    // which the check after the loop catches.
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "the table must end with CR LF";
    // Three heading rows come before the levels, so level 1 is at index 3.
    ASSERT_EQ(lines.size(), 3 + levels.size());
    EXPECT_EQ(lines[0], "Id,chapterId,topic,answer,bonusAnswer,bonusPoint,layout,winAnswer,reward");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        // Nine columns need eight commas, so lists inside a cell must not use commas themselves.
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
        // Positions are button centres, and the width stands for both sides of the button. Each
        // button is compared with the next one round the ring, and the modulo brings the last back
        // to the first. Centres further apart than one side keep neighbours clear of each other as
        // discs of that diameter.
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

TEST(Layouts, BoardCellsKeepTheirSizeAndGapTheGridIsCentredAndCrossingCellsShareTheirCentre) {
    LevelPlan level;
    level.rows = 3;
    level.cols = 4;
    // Each word gives its text, start row, start column and whether it runs down. Tone fills the
    // four columns of row 0 and ten the three rows of column 0, so together they span the grid.
    level.board = {{"tone", 0, 0, false}, {"ten", 0, 0, true}};  // cross on the first t
    const nlohmann::json doc = nlohmann::json::parse(boardLayoutText(level));
    const nlohmann::json& panels = doc["root"]["children"];
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0]["name"], "PanelItem1");
    EXPECT_EQ(panels[1]["name"], "PanelItem2");
    // A small board keeps 80-unit cells 6 apart (pitch 86), not cells that fill
    // the area: 4 x 86 - 6 = 338 wide, 3 x 86 - 6 = 252 high, centred in 600 x 600
    // (left 131, top 426). Left-out positions and anchors are the layout reader's (0, 0).
    auto pairOf = [](const nlohmann::json& widget, const char* key, int i) {
        return widget.contains(key) ? widget[key][static_cast<std::size_t>(i)].get<double>() : 0.0;
    };
    // Adds the panel's position, the cell's position within it and the way from the cell's anchor
    // to its middle, so the result does not depend on which anchor the writer chose.
    auto centre = [&](int panel, int cell) {
        const nlohmann::json& p = panels[static_cast<std::size_t>(panel)];
        const nlohmann::json& c = p["children"][static_cast<std::size_t>(cell)];
        double xy[2];
        for (int i = 0; i < 2; ++i)
            xy[i] = pairOf(p, "pos", i) + pairOf(c, "pos", i) + (0.5 - pairOf(c, "anchor", i)) * pairOf(c, "size", i);
        return std::make_pair(xy[0], xy[1]);
    };
    EXPECT_EQ(centre(0, 0), centre(1, 0));
    // Half a cell in from the corner: 131 + 40 = 171 across and 426 - 40 = 386 up. Rows go
    // downwards while y grows upwards, so the third letter of ten lies at 386 - 172 = 214.
    EXPECT_EQ(centre(0, 0), std::make_pair(171.0, 386.0));
    EXPECT_EQ(centre(0, 3), std::make_pair(171.0 + 3 * 86, 386.0));
    EXPECT_EQ(centre(1, 2), std::make_pair(171.0, 386.0 - 2 * 86));
    const nlohmann::json& cell = panels[0]["children"][0];
    EXPECT_EQ(cell["name"], "imgItem1");
    EXPECT_EQ(cell["children"][0]["name"], "Img_bg");
    EXPECT_EQ(cell["children"][0]["children"][0]["name"], "imgLetter");
    EXPECT_EQ(cell["size"][0].get<double>(), 80.0);

    // Larger boards shrink their cells and keep the gap, the centre and the
    // preview strip at the bottom (and as much at the top).
    for (const auto& [rows, cols] : std::vector<std::pair<int, int>>{{10, 10}, {10, 3}, {2, 10}, {7, 7}}) {
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols));
        LevelPlan big;
        big.rows = rows;
        big.cols = cols;
        // One word fills the top row and the other the last column. The first panel therefore
        // gives the grid's left and right edges, and the second its bottom and top.
        big.board = {{std::string(static_cast<std::size_t>(cols), 'a'), 0, 0, false},
                     {std::string(static_cast<std::size_t>(rows), 'a'), 0, cols - 1, true}};
        const nlohmann::json doc = nlohmann::json::parse(boardLayoutText(big));
        const nlohmann::json& p = doc["root"]["children"];
        const double side = p[0]["children"][0]["size"][0];
        EXPECT_LE(side, fight::kMaxCellSize);
        const double left = p[0]["pos"][0], right = left + p[0]["size"][0].get<double>();
        const double bottom = p[1]["pos"][1], top = bottom + p[1]["size"][1].get<double>();
        // A row has one gap fewer than it has cells, hence the gap taken off at the end.
        EXPECT_NEAR(right - left, cols * (side + fight::kCellGap) - fight::kCellGap, 1e-9);
        EXPECT_NEAR(top - bottom, rows * (side + fight::kCellGap) - fight::kCellGap, 1e-9);
        // Opposite margins may differ by up to one unit. With that, the check on the bottom strip
        // bounds the space at the top as well.
        EXPECT_NEAR(left, fight::kBoardAreaWidth - right, 1.0);
        EXPECT_NEAR(bottom, fight::kBoardAreaHeight - top, 1.0);
        EXPECT_GE(bottom, fight::kPreviewStrip);
    }
}

TEST(Layouts, WritingTheSetReplacesOldBoardsKeepsOtherFilesAndReportsAFolderThatCannotBeMade) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "levelgen_write";
    // Clears what an interrupted earlier run may have left; the same folder name is used each
    // time.
    fs::remove_all(dir);
    fs::create_directories(dir / "Levelmap");
    // An old board beyond the new set must disappear, or the folder would mix two sets; notes.txt
    // beside it shows that the clean-up spares files that are not boards.
    std::ofstream(dir / "Levelmap" / "level_9.json") << "left from a larger set";
    std::ofstream(dir / "Levelmap" / "notes.txt") << "not the generator's";
    LevelPlan level;
    level.id = 1;
    level.chapter = 1;
    level.ring = "tac";
    level.rows = 3;
    level.cols = 3;
    // Cat lies along row 0 and act runs down column 1 from the same row, so they share the a and
    // need the full 3 x 3 grid.
    level.board = {{"act", 0, 1, true}, {"cat", 0, 0, false}};  // cross on the a
    level.layout = "level_1.json";
    std::string error;
    ASSERT_TRUE(writeLevelFiles(dir.string(), {level}, error)) << error;
    EXPECT_TRUE(fs::exists(dir / "LevelConf.csv"));
    EXPECT_TRUE(fs::exists(dir / "Levelmap" / "level_1.json"));
    EXPECT_FALSE(fs::exists(dir / "Levelmap" / "level_9.json"));
    EXPECT_TRUE(fs::exists(dir / "Levelmap" / "notes.txt"));
    // The ring layouts are written for each size in the range, although this set has just one
    // three-letter ring.
    for (int n = kMinRing; n <= kMaxRing; ++n)
        EXPECT_TRUE(fs::exists(dir / "UI" / ("panelOperate" + std::to_string(n) + ".json"))) << n;

    // A plain file where the folder should be.
    const fs::path blocked = dir / "blocked";
    // The temporary stream is closed at the end of this statement, so the file exists before the
    // writer is asked to use its path as a folder.
    std::ofstream(blocked) << "a file";
    EXPECT_FALSE(writeLevelFiles(blocked.string(), {level}, error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    fs::remove_all(dir);
}
