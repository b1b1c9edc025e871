// The autoplay (`autoplay N` and `wordlink run --autoplay N`) over the puzzle's
// small fixture levels with the shipped windows around play: it passes levels
// through touches, spreads a sample over the set, and stops with what was
// judged when a word does not do what a player expects.
//
// Fixture levels: 1 cat act (bonus ta, a coin word), 2 stop pots tops (bonus top
// pot opt, prize 50-50), 3 dog god (god is also a bonus word, so the board can
// never be completed), 4 cat act (prize 10-20), 5, 10 and 15 cat; 15 is the last.
#include "tests/support/CliTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace clitest;
using nlohmann::json;

const std::string kNow = "1700000000";

struct AutoplayTest : CliTest {
    fs::path data, save;

    void SetUp() override {
        CliTest::SetUp();
        data = dir / "data";
        save = dir / "save";
        fs::create_directories(save);
        fs::copy(std::string(WORDLINK_TEST_DATA) + "/game/fight", data, fs::copy_options::recursive);
        const fs::path shipped = std::string(WORDLINK_TEST_DATA) + "/../../res";
        fs::create_directories(data / "UI");
        for (const char* layout : {"UI_Login.json", "UI_Fight_Pass.json", "UI_Common_Spin.json",
                                   "UI_CommonRewardTips.json", "UI_Fight_PrizeBox.json", "UI_Fight_BonusWords.json"})
            fs::copy_file(shipped / "UI" / layout, data / "UI" / layout);
        fs::copy(shipped / "Animation", data / "Animation", fs::copy_options::recursive);
    }

    Result autoplay(const std::string& levels) {
        return run("run --autoplay '" + levels + "' --data " + q(data) + " --save-dir " + q(save) + " --now " + kNow);
    }
    static std::vector<json> lines(const Result& r) {
        std::vector<json> out;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    // The saved player as the save tool reads it.
    json saved() {
        const Result r = run("save dump " + q(save / "PlayerData.db") + " --data " + q(data));
        EXPECT_EQ(r.code, 0) << r.err;
        return r.code == 0 ? r.parsed() : json();
    }
    static int stateOf(const json& dump, int level) {
        for (const auto& entry : dump["levels"])
            if (entry["level"] == level) return entry["state"];
        return 0;
    }
};

TEST_F(AutoplayTest, PassesTheNextLevelsThroughTheirWindowsAndChecksThePlayerAcrossARestart) {
    const Result r = autoplay("2");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto log = lines(r);
    ASSERT_EQ(log.size(), 2u) << r.out << "host calls and sounds are not printed while it plays";
    EXPECT_EQ(log[0]["restart"], "the same player came back");
    EXPECT_EQ(log[1]["played"], 2);
    EXPECT_EQ(log[1]["restarts"], 1);
    EXPECT_EQ(log[1]["level"], 3);
    EXPECT_GT(log[1]["levelsPerSecond"].get<double>(), 0);
    // 80 to start, the prize wheel's 50 on level 2, up to 5 for level 1's coin
    // word; the bonus words (ta; top, pot) wait in the prize box.
    const json dump = saved();
    const int coins = log[1]["coins"];
    EXPECT_GE(coins, 130);
    EXPECT_LE(coins, 135);
    EXPECT_EQ(dump["props"][16], 3);
    EXPECT_EQ(dump["props"][23], 3) << "one bonus word on level 1, two on level 2";
    EXPECT_EQ(dump["bonusWords"].size(), 3u);
    EXPECT_EQ(stateOf(dump, 1), 2);
    EXPECT_EQ(stateOf(dump, 2), 2);
    EXPECT_EQ(stateOf(dump, 3), 1);
}

TEST_F(AutoplayTest, ASpreadSampleEntersLevelsAcrossTheSetUpToTheLast) {
    const Result r = autoplay("3 spread");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(lines(r).back()["played"], 3);
    // From level 1 to the last one, 15: levels 1, 4 and 15 are played and each
    // opens the next; the levels between are never reached.
    const json dump = saved();
    for (const auto& [level, state] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {3, 0}, {4, 2}, {5, 1}, {10, 0}, {15, 2}})
        EXPECT_EQ(stateOf(dump, level), state) << "level " << level;
}

TEST_F(AutoplayTest, AWordThatIsNotJudgedAsAPlayerExpectsEndsTheRunWithWhatWasJudged) {
    // Level 3's board word "god" is also a bonus word, so it counts as a bonus
    // word already found and the board can never be completed.
    const Result r = autoplay("3");
    EXPECT_EQ(r.code, 1) << r.err;
    const json fail = lines(r).back();
    EXPECT_EQ(fail["type"], "fail");
    EXPECT_EQ(fail["expected"], json::parse(R"({"level": 3, "word": "god", "judged": "board word"})"));
    EXPECT_EQ(fail["found"]["board"], json::parse("[0]"));
    EXPECT_EQ(fail["found"]["bonus"], json::parse("[0, 1]"));
}

TEST_F(AutoplayTest, LevelsThatCannotBeReachedStopTheRunSayingWhatItWaitedFor) {
    // Without the level-complete window's layout a passed level never leads on.
    fs::remove(data / "UI" / "UI_Fight_Pass.json");
    const Result r = autoplay("2");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("autoplay: on level 2, waited 120 s for level 1 to be passed and the next to start"),
              std::string::npos)
        << r.err;
}

TEST_F(AutoplayTest, BadRequestsAreRefusedBeforeTheGameStarts) {
    for (const char* levels : {"0", "-3", "many", "3 wide"}) {
        SCOPED_TRACE(levels);
        const Result r = autoplay(levels);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("autoplay takes a number of levels (or all) and optionally spread"), std::string::npos)
            << r.err;
    }
    std::ofstream(dir / "s.script") << "dump\n";
    const Result both = run("run " + q(dir / "s.script") + " --autoplay 3");
    EXPECT_EQ(both.code, 2);
    EXPECT_NE(both.err.find("usage: wordlink run SCRIPT|--autoplay"), std::string::npos) << both.err;
}

}  // namespace
