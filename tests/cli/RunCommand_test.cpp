// `wordlink run`: the headless runner played as a user plays it, through the
// built executable over the build's resource folder.
#include "tests/support/CliTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace clitest;
using nlohmann::json;

// 2023-11-14 22:13:20 UTC, day 19675.
const std::string kNow = "1700000000";

// Plays small scripts through the headless runner and checks the JSON log on stdout, the messages
// on stderr and the exit code. `play` writes the script into the test's folder and runs it at a
// fixed time, `lines` turns stdout into one JSON value per line, and `errors` strips the warnings
// from stderr. Throughout, exit code 0 means the script ran to its end, 1 that an expectation in
// it was not met, and 2 that the script or the options could not be used. Runs share no state
// unless they are given the same save folder, which is how the later tests tell a returning player
// from a new one.
struct RunCommandTest : CliTest {
    // Each call overwrites the same script file. `extra` comes after the fixed --now, so a second
    // --now in it replaces the first; one test below relies on that.
    Result play(const std::string& script, const std::string& extra = "") {
        std::ofstream(dir / "s.script", std::ios::binary) << script;
        return run("run " + q(dir / "s.script") + " --now " + kNow + " " + extra);
    }
    // Parsing throws on a line that is not JSON, so this also checks that nothing else is printed
    // to stdout.
    static std::vector<json> lines(const Result& r) {
        std::vector<json> out;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    // stderr without the engine's warnings about pictures the data lacks.
    static std::string errors(const Result& r) {
        std::istringstream in(r.err);
        std::string kept;
        // Drops a line only when it begins with the tag, so an error message that merely contains
        // the word stays.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("[warning]", 0) != 0) kept += line + "\n";
        return kept;
    }
};

TEST_F(RunCommandTest, LogsSoundsAndDumpsAsJsonLinesInTheOrderThingsHappen) {
    const Result r = play("dump\nhost loginCall\nwait 30f\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto log = lines(r);
    // An ASSERT, because the checks below index the log up to 6 and a shorter one would be read
    // past its end.
    ASSERT_EQ(log.size(), 7u) << r.out;
    // Before the login there is no player, so props and coins are null and not empty or zero. JSON
    // comparison ignores spacing and the order of keys; the printed form is checked separately at
    // the end.
    EXPECT_EQ(log[0], json::parse(R"({"type": "dump", "time": 0.0, "layouts": [], "windows": [],
                                      "props": null, "coins": null})"));
    // The play screen asks for its ad and reports the level as it opens.
    EXPECT_EQ(log[1], json::parse(R"({"type": "host", "call": "playAd", "args": [5, 1]})"));
    EXPECT_EQ(log[2], json::parse(R"({"type": "host", "call": "ossLevel", "args": ["Level_1", 1]})"));
    // The player's sound switches (both on for a new player) set the volumes first.
    EXPECT_EQ(log[3], json::parse(R"({"type": "sound", "call": "setBackgroundMusicVolume", "volume": 100.0})"));
    EXPECT_EQ(log[4], json::parse(R"({"type": "sound", "call": "setEffectsVolume", "volume": 100.0})"));
    EXPECT_EQ(log[5], json::parse(R"({"type": "sound", "call": "playBackgroundMusic", "file": "background.mp3",
                                      "loop": true})"));
    EXPECT_EQ(log[6]["type"], "dump");
    // 30 frames make half a second, as the game's clock runs at 60 frames a second. The time
    // counts from the start of the script, not from the login.
    EXPECT_DOUBLE_EQ(log[6]["time"].get<double>(), 0.5);
    EXPECT_EQ(log[6]["layouts"], json::parse(R"(["CommonLayout", "FightLayout"])"));
    EXPECT_EQ(log[6]["props"].size(), 30u);
    EXPECT_EQ(log[6]["props"][16], 1);
    // The day number is the fixed time in whole days: 1700000000 / 86400 = 19675.9, rounded down.
    EXPECT_EQ(log[6]["props"][6], 19675);
    EXPECT_EQ(log[6]["coins"], 80) << "a new player's coins, given when the play screen first shows";
    // The log is one object a line, spaced for reading.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "{\"type\": \"dump\", \"time\": 0.0, \"layouts\": [], \"windows\": [], \"props\": null, \"coins\": null}");
}

TEST_F(RunCommandTest, TheSameScriptSeedAndTimeGiveTheSameLog) {
    const std::string script = "host loginCall\nwait 2s\nbackground\nwait 1s\nforeground\ndump\n";
    // Without a save folder both runs start with a new player, so the second cannot differ because
    // of what the first one saved.
    const Result a = play(script, "--seed 7"), b = play(script, "--seed 7");
    ASSERT_EQ(a.code, 0) << a.err;
    // Compares the raw text, so the order of events, the times and the formatting all have to
    // repeat.
    EXPECT_EQ(a.out, b.out);
}

TEST_F(RunCommandTest, AFailedExpectationSaysWhatWasExpectedAndFoundAndExitsOne) {
    // A script that ends in an expectation that fails, the line it stands on counted from 1, and
    // the two halves of the failure report as JSON text.
    struct Case {
        const char* script;
        int line;
        const char* expected;
        const char* found;
    };
    // The scripts that repeat a line show that an event, sound or host call is used up by the
    // expectation it meets: the first passes, the second finds an empty list. "coins gained"
    // counts from the coins expectation before it, here 80 to 80, so 0. Without a player the
    // report gives the prop as the text "16", while with one it is a number.
    const Case cases[] = {
        {"host loginCall\nwait 1f\nexpect prop 16 == 2\n", 3, R"({"prop": 16, "op": "==", "value": 2})",
         R"({"prop": 16, "value": 1})"},
        {"host loginCall\nwait 1f\nexpect coins > 80\n", 3, R"({"coins": "> 80"})", R"({"coins": 80})"},
        {"expect prop 16 == 1\n", 1, R"({"prop": "16"})", R"({"player": null})"},
        {"expect visible FightLayout\n", 1, R"({"visible": "FightLayout"})", R"({"hidden": "FightLayout"})"},
        {"host loginCall\nwait 1f\nexpect hidden CommonLayout\n", 3, R"({"hidden": "CommonLayout"})",
         R"({"visible": "CommonLayout"})"},
        {"host loginCall\nwait 1f\nexpect event 5 1\nexpect event 5 1\n", 4, R"({"event": 5, "src": 1})",
         R"({"events": []})"},
        {"host loginCall\nwait 1f\nexpect sound background.mp3\nexpect sound background.mp3\n", 4,
         R"({"sound": "background.mp3"})", R"({"sounds": []})"},
        {"host loginCall\nwait 1f\nexpect host playAd 5 1\nexpect host playAd 5 1\n", 4,
         R"({"call": "playAd", "args": ["5", "1"]})", R"({"calls": []})"},
        {"host loginCall\nwait 1f\nexpect text Img_Loading \"x\"\n", 3, R"({"text": "Img_Loading", "value": "x"})",
         R"({"hidden": "Img_Loading"})"},
        {"host loginCall\nwait 1f\nexpect coins == 80\nexpect coins gained == 5\n", 4,
         R"({"coins": "gained == 5"})", R"({"coins": 80, "gained": 0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Result r = play(c.script);
        EXPECT_EQ(r.code, 1) << r.err;
        // The log still parses line by line after a failure, and the failure report is its last
        // entry.
        const auto log = lines(r);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), json({{"type", "fail"}, {"line", c.line}, {"expected", json::parse(c.expected)},
                                    {"found", json::parse(c.found)}}));
        const std::string err = errors(r);
        // With the warnings removed, the message must be a single line: the first newline is the
        // last character.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        // The message names the script file and the line.
        EXPECT_EQ(err.rfind("wordlink run: " + (dir / "s.script").string() + ": line " + std::to_string(c.line) +
                                ": expected ",
                            0),
                  0u)
            << err;
    }
}

TEST_F(RunCommandTest, AHeldDragKeepsTheFingerDownUntilReleased) {
    // While held, the preview shows the two letters and nothing is judged: the
    // word's sound comes after the dump, once the finger lifts. The first
    // level's help pages close first.
    const Result r = play(
        "host loginCall\nwait 4s\ntap Bt_Close\nhold ImgOperate1 ImgOperate2\nwait 1s\nexpect visible panelTip2\ndump\n"
        "release\nexpect sound wrong.mp3\n");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    // `dumped` records that the log has passed the dump, which the script takes while the finger
    // is still down. The sound of a judged word may come only after it.
    bool dumped = false, judged = false;
    for (const auto& line : lines(r)) {
        if (line["type"] == "dump") dumped = true;
        // `value` with a default is needed because some sound lines, such as the volume ones, have
        // no file; a plain lookup on them would not work on a const object.
        if (line["type"] == "sound" && line.value("file", "") == "wrong.mp3") {
            judged = true;
            EXPECT_TRUE(dumped) << "judged before the release";
        }
    }
    // Without this the test would pass when the sound never appears in the log, as the order check
    // inside the loop would not run.
    EXPECT_TRUE(judged);
}

TEST_F(RunCommandTest, AScriptThatCannotRunIsAOneLineErrorWithExitTwo) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Some of these are expectations and still end with 2: a gain without an earlier coin count,
    // or a board word the level does not have, cannot be judged at all, so it is not a failed
    // check. The message about "spell wrong 99" is cut short on purpose of the match, leaving open
    // how many words the ring has.
    const Case cases[] = {
        {"wait 1f\ntap\n", "line 2: tap takes one name"},
        {"tap Bt_Nothing\n", "line 1: no visible widget 'Bt_Nothing'"},
        {"host loginCall\nwait 1f\ntap UI_Com_GM\n", "line 3: no visible widget 'UI_Com_GM'"},
        {"open UI_Com_GM 3\n", "line 1: window 'UI_Com_GM' is opened without a number"},
        {"host loginCall\nwait 1f\nclose UI_Com_GM\n", "line 3: window 'UI_Com_GM' is not shown"},
        {"spell cat\n", "line 1: cannot spell 'cat': there is no player yet"},
        {"host loginCall\nwait 1f\nspell qqq\n",
         "line 3: cannot spell 'qqq': the ring of level 1 has no free 'q'"},
        {"wait 1f\ndrag Img_Loading Bt_Nothing\n", "line 2: no visible widget 'Bt_Nothing'"},
        {"release\n", "line 1: release: no finger is down (hold first)"},
        {"host loginCall\nwait 4s\nhold ImgOperate1\ntap ImgOperate2\n",
         "line 4: a finger is still down from hold (release it first)"},
        {"shot /no_such_folder/home.png\n", "line 1: shot: cannot write '/no_such_folder/home.png'"},
        {"host loginCall\nwait 1f\nspell board 99\n",
         "line 3: cannot spell board 99: there is no board word 99 on level 1"},
        {"host loginCall\nwait 1f\nspell wrong 99\n", "line 3: cannot spell wrong 99: the ring on level 1 has"},
        {"host loginCall\nwait 1f\nlevel 99999\n",
         "line 3: cannot enter level 99999: level 99999 is not in the level table"},
        {"level 2\n", "line 1: cannot enter level 2: the game has not started"},
        {"host loginCall\nwait 1f\nexpect coins gained == 0\n",
         "line 3: expect coins gained needs an expect coins before it"},
        {"host loginCall\nwait 1f\nexpect board 99 found\n",
         "line 3: expect board: there is no board word 99 on level 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Result r = play(c.script);
        // Stdout is not checked here, since the lines before the faulty one may already have run
        // and logged something.
        EXPECT_EQ(r.code, 2);
        const std::string err = errors(r);
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        // Looks for a part of the message, which starts with the program and script names; the
        // check below covers the script's path.
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_NE(err.find((dir / "s.script").string() + ": line "), std::string::npos) << "names the script: " << err;
    }
}

// The board expectation says what each cell shows, so a failed one points at
// the letter that is off.
TEST_F(RunCommandTest, ABoardExpectationThatFailsListsTheStoreAndTheCells) {
    // The first level opens the help pages over the board: they are closed first.
    const Result r = play("host loginCall\nwait 3s\ntap Bt_Close\ntap PanelDengTips\nexpect board 1 found\n");
    // Code 1 and not 2: the board has a word 1, it just has not been found yet.
    EXPECT_EQ(r.code, 1) << r.err;
    const auto log = lines(r);
    ASSERT_FALSE(log.empty());
    // A reference into `log`, which has to outlive it.
    const json& found = log.back()["found"];
    EXPECT_EQ(log.back()["expected"], json({{"board", 1}, {"state", "found"}}));
    // The report gives both sides of the state, what the store holds for the word and what each
    // cell shows, so a mismatch between the two can be seen.
    EXPECT_EQ(found["stored"], false);
    // Must stop the test when there are too few cells, because indexing a const JSON array past
    // its end is undefined.
    ASSERT_GE(found["cells"].size(), 2u);
    EXPECT_EQ(found["cells"][0], "faint");
    EXPECT_EQ(found["cells"][1], "empty");
}

TEST_F(RunCommandTest, BadOptionsAndFoldersAreRefusedBeforeTheGameStarts) {
    // A valid script, so a refusal in the cases that use it comes from the option beside it. It
    // would log a dump at once if the game did start.
    std::ofstream(dir / "ok.script") << "dump\n";
    const std::string script = q(dir / "ok.script");
    struct Case {
        std::string args;
        const char* error;
    };
    // A wrong value for a known option is named in the message, while an unknown option or a
    // missing script gets the usage line.
    const Case cases[] = {
        {"", "usage: wordlink run SCRIPT"},
        {q(dir / "missing.script"), "cannot read script"},
        {script + " --seed x", "--seed takes an integer"},
        {script + " --now -5", "--now takes Unix seconds"},
        {script + " --data " + q(dir / "nowhere"), "is not a folder"},
        {script + " --save-dir " + q(dir / "nowhere"), "is not a folder"},
        {script + " --bogus", "usage: wordlink run SCRIPT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run("run " + c.args);
        EXPECT_EQ(r.code, 2);
        // An empty stdout shows that the script's dump was never reached.
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
}

TEST_F(RunCommandTest, AGivenSaveFolderCarriesThePlayerToTheNextRun) {
    // The folder has to exist beforehand: a --save-dir that is not a folder is refused.
    fs::create_directories(dir / "save");
    const std::string save = " --save-dir " + q(dir / "save");
    // The script sends the game to the background before it ends, and the player file must be in
    // the given folder once the process is gone.
    Result r = play("host loginCall\nwait 1f\nbackground\n", save);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "save" / "PlayerData.db"));
    // Two days later the same player comes back: first login day kept, daily reset done.
    std::ofstream(dir / "s.script") << "host loginCall\nwait 1f\nexpect prop 6 == 19675\nexpect prop 7 == 19677\n";
    // Calls `run` directly because `play` would overwrite the script just written. Two days are
    // 172,800 seconds, so today is day 19677, which prop 7 must show, while prop 6 keeps 19675
    // from the first run.
    r = run("run " + q(dir / "s.script") + " --now " + std::to_string(1700000000 + 2 * 86400) + save);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(RunCommandTest, WithoutASaveFolderEachRunIsANewPlayerAndLeavesNothingBehind) {
    // The run's temporary folders go to a folder of this test's own.
    const fs::path tmp = dir / "tmp";
    // The child process inherits TMPDIR and needs it to name an existing folder.
    fs::create_directories(tmp);
    const char* previous = std::getenv("TMPDIR");
    // Copied before the variable is set, because the pointer from `getenv` may no longer be valid
    // afterwards. Later `previous` is only tested for null, to tell an unset variable from an
    // empty one.
    const std::string saved = previous ? previous : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    Result r = play("host loginCall\nwait 1f\nbackground\n");
    // EXPECT and not ASSERT, so that a failure still reaches the lines that restore TMPDIR for the
    // tests after this one.
    EXPECT_EQ(r.code, 0) << r.err;
    // The later --now moves the clock on by one day. A new player then has 19676 as first login
    // day, so the expectation of 19675 has to fail; a player carried over would make it pass and
    // end with 0.
    r = play("host loginCall\nwait 1f\nexpect prop 6 == 19675\n", "--now " + std::to_string(1700000000 + 86400));
    if (previous) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");
    EXPECT_EQ(r.code, 1) << "a later run is a new player of its own day";
    // Covers both runs, including the one that ended on a failed expectation: each has to remove
    // its temporary folder.
    EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace

namespace {

// The lines of stderr a start logs about its data folder.
std::vector<std::string> dataLines(const std::string& err) {
    // Keeps the lines whole and in the order logged, so they can be compared directly with a list
    // of expected lines.
    std::vector<std::string> out;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.find("game data: ") != std::string::npos) out.push_back(line);
    return out;
}

}  // namespace

// A missing, empty or malformed table or config.ini still starts the game, and
// the start logs one line per problem: exactly what `tables check` reports for
// the folder. A good folder starts without a word about its data.
TEST_F(RunCommandTest, AStartLogsEachProblemOfTheTablesAndConfig) {
    const fs::path good = fs::path(WORDLINK_TEST_DATA) / "game/data/good";
    // `fault` edits a fresh copy of the good folder, and `lines` holds the exact warnings expected
    // for it, in order.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> fault;
        std::vector<std::string> lines;
    };
    // The first case leaves the folder alone and expects no lines, which shows that the warnings
    // in the others come from their faults.
    const Case cases[] = {
        {"a good folder", [](const fs::path&) {}, {}},
        {"a missing table",
         [](const fs::path& d) { fs::remove(d / "GoodConfig.csv"); },
         {"[warning] game data: GoodConfig.csv: the table is missing or cannot be read"}},
        {"an empty config.ini",
         [](const fs::path& d) { std::ofstream(d / "config.ini", std::ios::binary | std::ios::trunc); },
         {"[warning] game data: config.ini: [SYSTEM] TIPS_COST is missing: hints are free",
          "[warning] game data: config.ini: [SYSTEM] SYSTEM_SDK_HAVE is missing: no purchase reaches the store",
          "[warning] game data: config.ini: [FIGHT] FIGHT_APPWALL_COIN is missing: the free-coins button pays the "
          "default 5 coins"}},
        {"a comma inside a cell",
         [](const fs::path& d) {
             std::string text = readAll(d / "ShopConf.csv");
             const size_t at = text.find("More coins");
             // Inside the lambda a failed ASSERT leaves only the lambda. The test then goes on
             // with the unchanged table and fails on the missing warning as well.
             ASSERT_NE(at, std::string::npos);
             // 10 is the length of "More coins". The added comma splits that cell in two, so the
             // row has 11 cells under 10 column headings.
             text.replace(at, 10, "More, coins");
             std::ofstream(d / "ShopConf.csv", std::ios::binary | std::ios::trunc) << text;
         },
         {"[warning] game data: ShopConf.csv, id 2: data row 2 has 11 cells for 10 columns: a comma inside a cell "
          "splits it"}},
    };
    std::ofstream(dir / "s.script") << "host loginCall\nwait 1f\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = dir / "data";
        // Starts each case from an untouched copy, so a table removed or emptied in one case is
        // back for the next.
        fs::remove_all(data);
        fs::copy(good, data, fs::copy_options::recursive);
        c.fault(data);
        const Result r = run("run " + q(dir / "s.script") + " --now " + kNow + " --data " + q(data));
        // None of these faults stops the game: the script still runs to its end with code 0, and
        // the warnings are the only sign.
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_EQ(dataLines(r.err), c.lines) << r.err;

        const Result check = run("tables check " + q(data));
        // Only the report is compared here; the exit code of `tables check` is left unchecked.
        const json report = json::parse(check.out);
        std::vector<std::string> reported;
        // `at` throws when the key is missing, so a changed report format fails the test instead
        // of looking like a folder without problems.
        for (const json& p : report.at("problems")) {
            std::string line = "[warning] game data: " + p.at("table").get<std::string>();
            // The id is null for a problem with a whole table. With an id the line begins
            // "ShopConf.csv, id 2: ", without one "GoodConfig.csv: ".
            if (!p.at("id").is_null()) line += ", id " + std::to_string(p.at("id").get<int>());
            reported.push_back(line + ": " + p.at("message").get<std::string>());
        }
        // Both commands are held to the same list, so wording or order cannot change in one
        // without the other.
        EXPECT_EQ(reported, c.lines) << "what tables check reports";
    }
}
