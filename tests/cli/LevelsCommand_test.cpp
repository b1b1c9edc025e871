// `wordlink levels dump|check|stats`, run as a user runs it. The checker is shown
// a small good level set (tests/data/levels/good) and copies of it with one
// fault each, made by changing one piece of one file.
#include "tests/support/CliTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using namespace clitest;

// Runs the `levels` subcommands as child processes and judges them by exit code, JSON on stdout
// and text on stderr. The tests start from one two-level set: level 1 has the ring t, a, c with
// the board words act and cat, level 2 the ring s, t, o, p with top and stop. Tests that need
// other data copy the set into the test's own folder and edit the copy, so the shared set stays as
// it is for the rest. The expected numbers are worked out by hand from those two rows, so a change
// to the set's files means changing them too.
const fs::path kGood = fs::path(WORDLINK_TEST_DATA) / "levels" / "good";

// Adds to the shared command-line fixture one way to damage a level set; the tests that only read
// use the good set directly.
struct LevelsCommandTest : CliTest {

    // A copy of the good set with `from` replaced by `to` in `file` (which must hold it).
    fs::path faulty(const std::string& file, const std::string& from, const std::string& to) {
        // The same folder serves each call, so a path returned earlier shows the newest fault, not
        // its own. Finish with one copy before asking for the next.
        const fs::path copy = dir / "set";
        // Clears what the previous case left. Without it `fs::copy` would meet existing files and
        // throw, and a fault made in another file could linger into the next case.
        fs::remove_all(copy);
        fs::copy(kGood, copy, fs::copy_options::recursive);
        std::string text = readAll(copy / file);
        // Only the first occurrence is changed. A `from` that occurs several times, such as a cell
        // size in a layout, therefore damages one place, and the text given must be long enough
        // for the first match to be the wanted one.
        const std::size_t at = text.find(from);
        // An EXPECT and not an ASSERT, since ASSERT returns without a value and this method has to
        // return a path. The guard on the next line is needed for the same reason: `replace` at
        // npos would throw.
        EXPECT_NE(at, std::string::npos) << from << " not in " << file;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before the checker is started.
        std::ofstream(copy / file, std::ios::binary | std::ios::trunc) << text;
        return copy;
    }
};

TEST_F(LevelsCommandTest, DumpPrintsTheLevelsAsTheLoaderReadsThem) {
    const Result r = run("levels dump " + q(kGood / "LevelConf.csv"));
    // Stops the test here on failure, with the program's own message, because parsing an empty or
    // partial output would throw and hide it.
    ASSERT_EQ(r.code, 0) << r.err;
    const json levels = json::parse(r.out);
    ASSERT_EQ(levels.size(), 2u);
    // The array is in table order and counts from 0, so index 1 holds the level with id 2.
    const json& second = levels[1];
    EXPECT_EQ(second["id"], 2);
    EXPECT_EQ(second["chapter"], 1);
    // The table joins list items with plus signs: the cell s+t+o+p has to come out as four
    // separate strings, not as one.
    EXPECT_EQ(second["topic"], json({"s", "t", "o", "p"}));
    EXPECT_EQ(second["answer"], json({"top", "stop"}));
    EXPECT_EQ(second["bonusAnswer"], json({"opt", "pot", "pots", "tops"}));
    EXPECT_EQ(second["bonusPoint"], 1);
    EXPECT_EQ(second["layout"], "level_2.json");
    // The cell reads 1=20 and becomes an object whose key is the string "1" and whose value is the
    // number 20.
    EXPECT_EQ(second["winAnswer"], json({{"1", 20}}));
    EXPECT_EQ(second["reward"], json({50, 100}));
    // Level 1 leaves its bonus and prize cells empty. They have to come out as empty arrays, not
    // as null or as an array with one empty string.
    EXPECT_EQ(levels[0]["bonusAnswer"], json::array());
    EXPECT_EQ(levels[0]["reward"], json::array());
}

TEST_F(LevelsCommandTest, DumpOfAMissingFileFailsWithOneLine) {
    const Result r = run("levels dump " + q(dir / "nothing.csv"));
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("nothing.csv"), std::string::npos);
    // The first newline must also be the last character, which makes the message exactly one line.
    // An empty text would pass this as well, since npos equals 0 - 1 in size_t, but the search for
    // the file name above rules that out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

// Fixes the three exit codes of the checker: 0 for a set without problems, 1 for a set that was
// looked at and has some, 2 when there is no folder to look at.
TEST_F(LevelsCommandTest, TheGoodSetPassesAnEmptyFolderHasNoLevelsAndAMissingFolderIsExitTwo) {
    Result r = run("levels check " + q(kGood));
    EXPECT_EQ(r.code, 0) << r.out;
    const json out = json::parse(r.out);
    EXPECT_EQ(out["ok"], true);
    EXPECT_EQ(out["levels"], 2);
    EXPECT_EQ(out["problems"], json::array());

    fs::create_directories(dir / "empty");
    r = run("levels check " + q(dir / "empty"));
    EXPECT_EQ(r.code, 1);
    // An existing folder without a table counts as a checked set, so the answer is still JSON.
    // Level 0 marks a problem that belongs to the set as a whole and not to one level.
    EXPECT_EQ(json::parse(r.out)["problems"], json::parse(R"([{"level": 0, "message": "the level table has no levels"}])"));

    r = run("levels check " + q(dir / "no-such-folder"));
    EXPECT_EQ(r.code, 2);
    // With exit code 2 there is no JSON at all, so a caller has to look at the code before parsing
    // stdout.
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("no-such-folder"), std::string::npos);
}

TEST_F(LevelsCommandTest, EachFaultIsReportedWithItsLevel) {
    // One damaged copy: the text to swap in one file, then the level and a part of the message
    // that the checker must answer with.
    struct Case {
        const char* fault;
        const char* file;
        const char* from;
        const char* to;
        int level;
        const char* message;
    };
    // Must match level 2's row in the table character for character, because it is also the text
    // searched for when the row is swapped for `gapLine`.
    const std::string stopLine = "2,1,s+t+o+p,top+stop,opt+pot+pots+tops,1,level_2.json,1=20,50-100";
    const std::string many = "at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at+at";
    // Drops the leading 2 and puts a 3 there, so the ids run 1, 3. The problem is then expected
    // under 3, the id that breaks the sequence.
    const std::string gapLine = "3" + stopLine.substr(1);
    std::string bonus256 = "at";
    // The string already holds one word and the loop adds 255 more (i from 1 to 255), giving 256,
    // one past the 255 words that indices 0 to 254 can number.
    for (int i = 1; i < 256; ++i) bonus256 += "+at";
    // The words go into the fifth column, the bonus words. They are all the same word, so the
    // checker may have more to say about this row; the loop below looks only for the message about
    // the count.
    const std::string manyLine = "1,1,t+a+c,act+cat," + bonus256 + ",1,level_1.json,,";
    // Here the repeated words fill the fourth column, the board words, and the bonus column stays
    // empty.
    const std::string manyBoardLine = "1,1,t+a+c," + many + ",,1,level_1.json,,";
    // The `c_str()` pointers stay valid because the strings above live as long as the array. The
    // layout fragments include line breaks and indentation, so reformatting the JSON files would
    // stop them from matching. Grid steps are 86 units, an 80-unit cell and a gap of 6: x 217 to
    // 303 is one column right, 217 to 475 is three, and y 174 to 88 is one row down. "top" starts
    // in the second column of "stop", so three columns on its t lands just behind the p and row 1
    // reads "stopt".
    const Case cases[] = {
        {"board word also a bonus word", "LevelConf.csv", "act+cat,,", "act+cat,cat,", 1,
         "'cat' is both a board word and a bonus word"},
        {"256 bonus words", "LevelConf.csv", "1,1,t+a+c,act+cat,,1,level_1.json,,", manyLine.c_str(), 1,
         "256 bonus words (the save record stores word indices 0 to 254)"},
        {"31 board words", "LevelConf.csv", "1,1,t+a+c,act+cat,,1,level_1.json,,", manyBoardLine.c_str(), 1,
         "31 board words (the save record keeps at most 30)"},
        {"upper-case board word", "LevelConf.csv", "act+cat,,", "act+Cat,,", 1,
         "board word 'Cat' is not lower-case letters a-z"},
        {"ring of 8 letters", "LevelConf.csv", "1,1,t+a+c,", "1,1,t+a+c+e+f+g+h+i,", 1, "the ring has 8 letters"},
        {"upper-case ring letter", "LevelConf.csv", "1,1,t+a+c,", "1,1,T+a+c,", 1, "ring letter 'T' is not one letter a-z"},
        {"word the ring cannot spell", "LevelConf.csv", "top+stop,", "toe+stop,", 2,
         "board word 'toe' cannot be spelled from the ring"},
        {"no word uses every letter", "LevelConf.csv", "2,1,s+t+o+p,", "2,1,s+t+o+p+e,", 2,
         "no board word uses every ring letter"},
        {"board word twice", "LevelConf.csv", "act+cat,", "cat+cat,", 1, "board word 'cat' is listed twice"},
        {"deny-listed word", "LevelConf.csv", "opt+pot+pots+tops", "opt+pot+pots+spot", 2,
         "bonus word 'spot' is on the deny list"},
        {"coin word beyond the board", "LevelConf.csv", ",1=20,", ",5=20,", 2, "coin word index 5 is not a board word"},
        {"prize range backwards", "LevelConf.csv", "50-100", "100-50", 2, "the prize range is not two numbers"},
        {"gap in the ids", "LevelConf.csv", stopLine.c_str(), gapLine.c_str(), 3,
         "level ids do not run 1..N"},
        {"chapter skipped", "LevelConf.csv", "2,1,s+t", "2,3,s+t", 2, "chapter 3 follows chapter 1"},
        {"missing board layout", "LevelConf.csv", "level_2.json", "level_9.json", 2,
         "board layout 'level_9.json' not found"},
        {"layout named by a path", "LevelConf.csv", "level_2.json", "../level_2.json", 2,
         "board layout '../level_2.json' is not a plain file name"},
        {"panel missing", "Levelmap/level_1.json", "\"PanelItem2\"", "\"PanelItemX\"", 1,
         "no panel PanelItem2 for board word 'cat'"},
        {"panel for a word the level lacks", "Levelmap/level_1.json", "\"PanelItem1\"", "\"PanelItem3\"", 1,
         "panel PanelItem3 has no board word"},
        {"cell missing", "Levelmap/level_1.json", "\"imgItem3\"", "\"imgItemX\"", 1,
         "PanelItem1 has no cell imgItem3 for letter 3 of 'act'"},
        {"cell without its letter", "Levelmap/level_2.json", "\"imgLetter\"", "\"imgLetterX\"", 2,
         "lacks Img_bg holding imgLetter"},
        // "top" runs down through the t of "stop"; one column further right it
        // would meet the o, two further it would stand beside the end of "stop".
        {"crossing on different letters", "Levelmap/level_2.json", "\"pos\": [\n     217,\n     174", "\"pos\": [\n     303,\n     174", 2,
         "'top' and 'stop' cross on different letters (t and o)"},
        {"words touching", "Levelmap/level_2.json", "\"pos\": [\n     217,\n     174", "\"pos\": [\n     475,\n     174", 2,
         "words touch: the letters 'stopt' run together in row 1"},
        // "top" moved to the lower right, clear of "stop": nothing touches, nothing crosses.
        {"words not connected", "Levelmap/level_2.json", "\"pos\": [\n     217,\n     174", "\"pos\": [\n     475,\n     88", 2,
         "the board words are not all connected by crossings"},
        {"cells of a word out of line", "Levelmap/level_2.json", "\"pos\": [\n       40.0,\n       212.0",
         "\"pos\": [\n       126.0,\n       212.0", 2,
         "the cells of 'top' are not evenly spaced in a row left to right or a column top to bottom"},
        {"cell outside the board area", "Levelmap/level_1.json", "\"pos\": [\n     174,\n     346", "\"pos\": [\n     400,\n     346", 1,
         "lies outside the 600 x 600 board area"},
        // The board's look: the whole board moved right, so the grid is off centre;
        // a cell grown past 80 units or shrunk (a wider gap); the board moved down
        // into the preview strip (and so off centre, which that case does not look at).
        {"grid off centre", "Levelmap/level_1.json", "\"pos\": [\n   0,\n   0", "\"pos\": [\n   90,\n   0", 1,
         "is not centred in the 600 x 600 board area"},
        {"cell too large", "Levelmap/level_2.json", "\"size\": [\n       80,\n       80", "\"size\": [\n       90,\n       90", 2,
         "larger than 80"},
        {"cell gap too small", "Levelmap/level_2.json", "\"size\": [\n       80,\n       80", "\"size\": [\n       76,\n       76", 2,
         "the gap between cells is"},
        {"grid in the preview strip", "Levelmap/level_2.json", "\"pos\": [\n   0,\n   0", "\"pos\": [\n   0,\n   -130", 2,
         "into the 50-unit preview strip"},
        {"ring button missing", "UI/panelOperate4.json", "\"ImgOperate4\"", "\"ImgOperateX\"", 2,
         "ring layout 'panelOperate4.json' has no ImgOperate4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const fs::path set = faulty(c.file, c.from, c.to);
        const Result r = run("levels check " + q(set));
        // EXPECT and not ASSERT, so one fault that goes unnoticed does not keep the remaining
        // cases from running.
        EXPECT_EQ(r.code, 1);
        const json out = json::parse(r.out);
        EXPECT_EQ(out["ok"], false);
        bool found = false;
        for (const json& p : out["problems"]) {
            // Level and message must match in the same problem. Other problems may stand beside
            // it, since one edit can break several rules, and the message is compared as a part so
            // that cases can leave out coordinates and measured sizes.
            if (p["level"] == c.level && p["message"].get<std::string>().find(c.message) != std::string::npos) found = true;
        }
        EXPECT_TRUE(found) << "expected level " << c.level << ": " << c.message << "\ngot " << out["problems"].dump(1);
    }
}

// The save record packs the states of 2,784 levels; a longer set is refused as a
// whole, a set of exactly that many is not.
TEST_F(LevelsCommandTest, ASetPastTheSaveRecordsLevelLimitIsRefused) {
    // Tries both sides of the limit: the last accepted count and the first refused one.
    for (int count : {2784, 2785}) {
        SCOPED_TRACE(count);
        const fs::path set = dir / ("set" + std::to_string(count));
        fs::copy(kGood, set, fs::copy_options::recursive);
        std::string table = readAll(kGood / "LevelConf.csv");
        // Keeps the table up to and including the line break before level 1's row, which leaves
        // the heading and drops both levels.
        table = table.substr(0, table.find("\n1,1,") + 1);
        // Each row is level 1 again under its own id, in chapter 1 and with the same board layout.
        // The ids run without a gap and each level is valid in itself, so the count is the only
        // thing left to refuse.
        for (int id = 1; id <= count; ++id) table += std::to_string(id) + ",1,t+a+c,act+cat,,1,level_1.json,,\n";
        std::ofstream(set / "LevelConf.csv", std::ios::binary | std::ios::trunc) << table;
        const Result r = run("levels check " + q(set));
        const json out = json::parse(r.out);
        const std::string refusal = "2785 levels (the save record keeps the state of at most 2784)";
        bool refused = false;
        // The text names 2785 in both rounds, so in the round with 2784 levels it has to be
        // absent. It is compared whole and under level 0, as the refusal concerns the set.
        for (const json& p : out["problems"]) refused = refused || (p["level"] == 0 && p["message"] == refusal);
        // Cuts the printed list to 2,000 characters, since a fault in the shared row would
        // otherwise be printed thousands of times.
        EXPECT_EQ(refused, count > 2784) << out["problems"].dump(1).substr(0, 2000);
        EXPECT_EQ(r.code, count > 2784 ? 1 : 0);
    }
}

TEST_F(LevelsCommandTest, StatsShowTheCurvePerChapterAndDrawIt) {
    fs::create_directories(dir / "tiers");
    // The number in a list's file name is its tier. "stop" stands in both the 10 and the 20 list
    // and has to count as 10; with 20, level 2 would average 20 and the chapter 17.5 instead of
    // 15.
    std::ofstream(dir / "tiers" / "english-words.10") << "cat\nstop\n";
    std::ofstream(dir / "tiers" / "american-words.20") << "act\ntop\nstop\n";
    std::ofstream(dir / "tiers" / "british-words.10") << "top\n";  // a variant list: not read
    const fs::path svg = dir / "curve.svg";
    Result r = run("levels stats " + q(kGood) + " --tiers " + q(dir / "tiers") + " --plot " + q(svg));
    ASSERT_EQ(r.code, 0) << r.err;
    const json chapters = json::parse(r.out)["perChapter"];
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_EQ(chapters[0]["levels"], json({1, 2}));
    EXPECT_EQ(chapters[0]["ring"], json({3, 4}));
    EXPECT_EQ(chapters[0]["boardWords"], json({{"min", 2}, {"max", 2}, {"mean", 2.0}}));
    // Level 1 has act 20 and cat 10, level 2 has top 20 and stop 10. Reading the British list
    // would put top at 10 and pull the chapter's mean down to 12.5.
    EXPECT_EQ(chapters[0]["boardTierMean"], 15.0);  // (20 + 10) / 2 on both levels
    EXPECT_EQ(chapters[0]["boardWordsInNoTier"], 0);
    const std::string picture = readAll(svg);
    // `rfind` with position 0 tests only the very start, so nothing may come before the svg tag.
    EXPECT_EQ(picture.rfind("<svg", 0), 0u);
    EXPECT_NE(picture.find("Level curve: 2 levels"), std::string::npos);
    EXPECT_NE(picture.find("</svg>"), std::string::npos);

    // Without tier lists the commonness is left out, and said so; a plot that
    // cannot be written fails.
    r = run("levels stats " + q(kGood) + " --tiers " + q(dir / "none"));
    ASSERT_EQ(r.code, 0) << r.err;
    // All four board words, act, cat, top and stop, count as unlisted. A missing tier folder is
    // not an error: the exit code stays 0.
    EXPECT_EQ(json::parse(r.out)["perChapter"][0]["boardWordsInNoTier"], 4);
    EXPECT_TRUE(json::parse(r.out).contains("tiersNote"));
    // The parent folders do not exist and are not created for the plot, so the write fails with
    // code 1. The option without a path, tried last, is a usage error with code 2.
    r = run("levels stats " + q(kGood) + " --plot " + q(dir / "no" / "such" / "curve.svg"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("curve.svg"), std::string::npos);
    EXPECT_EQ(run("levels stats " + q(kGood) + " --plot").code, 2);
}

TEST_F(LevelsCommandTest, StatsSumUpTheSetAndDrawTheBoards) {
    const Result r = run("levels stats " + q(kGood) + " --boards");
    ASSERT_EQ(r.code, 0) << r.err;
    const json out = json::parse(r.out);
    EXPECT_EQ(out["levels"], 2);
    EXPECT_EQ(out["chapters"], 1);
    EXPECT_EQ(out["ringSizes"], json({{"3", 1}, {"4", 1}}));
    EXPECT_EQ(out["boardWordsPerLevel"], json({{"min", 2}, {"max", 2}, {"mean", 2.0}}));
    // Level 1 has no bonus words and level 2 has four, so the mean is (0 + 4) / 2 = 2.
    EXPECT_EQ(out["bonusWordsPerLevel"], json({{"min", 0}, {"max", 4}, {"mean", 2.0}}));
    // Of the two levels only level 2 has a coin word (1=20), and it alone has a prize range
    // (50-100), so both shares are 1 / 2.
    EXPECT_EQ(out["coinWordShare"], 0.5);
    EXPECT_EQ(out["prizeShare"], 0.5);
    ASSERT_EQ(out["boards"].size(), 2u);
    // A dot is a square without a cell. "cat" runs across the top and "act" runs down from its a;
    // below, "top" hangs from the t of "stop" in the same way.
    EXPECT_EQ(out["boards"][0]["rows"], json({"cat", ".c.", ".t."}));
    EXPECT_EQ(out["boards"][1]["rows"], json({"stop", ".o..", ".p.."}));
}

}  // namespace

namespace {

TEST_F(LevelsCommandTest, MeaningPrintsAWordsDefinitionOrThatItHasNone) {
    // Works on a copy because the good set has no meanings file, and the last part of this test
    // depends on that.
    fs::copy(kGood, dir / "set", fs::copy_options::recursive);
    std::ofstream(dir / "set" / "meanings.txt", std::ios::binary)
        << "stop\tcome to a halt\ntop\tthe upper part of anything\n";

    Result r = run("levels meaning top --data " + q(dir / "set"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(json::parse(r.out), json::parse(R"({"word": "top", "found": true, "meaning": "the upper part of anything"})"));

    // A word without an entry is an ordinary answer with exit code 0: `found` is false, the
    // `meaning` key is left out and a message names the word.
    r = run("levels meaning pots --data " + q(dir / "set"));
    ASSERT_EQ(r.code, 0) << r.err;
    const json none = json::parse(r.out);
    EXPECT_EQ(none["found"], false);
    EXPECT_FALSE(none.contains("meaning"));
    EXPECT_NE(none["message"].get<std::string>().find("pots"), std::string::npos);

    // A folder without the file, or with a broken one, is a failure, not "no meaning".
    std::ofstream(dir / "set" / "meanings.txt", std::ios::binary | std::ios::trunc) << "top\tx\nstop\ty\n";
    // The rewritten file lists top before stop, which breaks its alphabetical order. The file is
    // refused as a whole, even though the word asked for is on its first line.
    r = run("levels meaning top --data " + q(dir / "set"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("out of order"), std::string::npos) << r.err;
    r = run("levels meaning top --data " + q(kGood));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("meanings.txt"), std::string::npos) << r.err;
    EXPECT_EQ(run("levels meaning").code, 2);
}

// The build writes the meanings of the shipped levels' words from WordNet.
TEST_F(LevelsCommandTest, TheShippedFolderDefinesItsLevelWords) {
    // No --data here, so this reads the folder the program uses by default and depends on the
    // build having filled it.
    const Result r = run("levels meaning stop");
    ASSERT_EQ(r.code, 0) << r.err;
    const json out = json::parse(r.out);
    EXPECT_EQ(out["found"], true) << r.out;
    // `value` returns the empty default when the key is missing, so a missing meaning fails this
    // check instead of throwing.
    EXPECT_FALSE(out.value("meaning", "").empty());
}

}  // namespace
