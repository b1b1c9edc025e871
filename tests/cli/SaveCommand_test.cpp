// `wordlink save dump`, run as a user runs it: a hand-made record file in, the
// player the game would restore from it out as JSON.
#include "tests/support/CliTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdint>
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

const std::string kDataDir = std::string(WORDLINK_TEST_DATA) + "/game/entity";  // holds the achievement table
constexpr int kRecordSize = 6534;

void putInt(std::string& r, int offset, int32_t v) {
    for (int i = 0; i < 4; ++i) r[offset + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

// A record laid out by hand: the regions at their documented offsets.
std::string sampleRecord() {
    std::string r(kRecordSize, '\0');
    putInt(r, 0, 1);                  // version
    putInt(r, 4, 7);                  // property 0
    putInt(r, 88, 9);                 // property 3
    putInt(r, 484 + 4 * 12, 2);       // property 16, current level
    putInt(r, 484 + 4 * 19, -4);      // property 23, negative: restored as 0
    // goods: coins, then a bonus record, then entries the game skips
    r[1284] = 0, putInt(r, 1285, 1000), putInt(r, 1289, 1000);
    r[1293] = 1, putInt(r, 1294, 1), putInt(r, 1298, 5);
    r[1302] = 2, putInt(r, 1303, 77), putInt(r, 1307, 1);  // container 2
    r[1311] = 0, putInt(r, 1312, 0), putInt(r, 1316, 3);   // goods id 0
    // level entries: 1 passed; 2 open with board words 0 and 3 and bonus word 1
    putInt(r, 3084, 1), r[3088] = 2;
    putInt(r, 3149, 2), r[3153] = 1, r[3154] = 1, r[3155] = 4, r[3184] = 2;
    // packed level states: level 40 passed (byte 9, bits 6-7)
    r[588 + 9] = static_cast<char>(2 << 6);
    // achievements: task 1 at 2 with state 1, task 99 is not in the table
    putInt(r, 5034, 1), putInt(r, 5038, 2), r[5042] = 1;
    putInt(r, 5043, 99), putInt(r, 5047, 5);
    // activity boxes: box 2 paid out
    r[5484 + 5 * 2 + 4] = 1;
    // found bonus words
    putInt(r, 5734, 2), putInt(r, 5738, 1);
    putInt(r, 5742, 40), putInt(r, 5746, 0);
    return r;
}

struct SaveCommandTest : CliTest {
    std::string put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return "'" + (dir / name).string() + "'";
    }
    Result dump(const std::string& fileArg) { return run("save dump " + fileArg + " --data '" + kDataDir + "'"); }
};

}  // namespace

TEST_F(SaveCommandTest, DumpsTheRecordAsTheGameRestoresIt) {
    const std::string file = put("PlayerData.db", protect(sampleRecord()));
    const Result r = dump(file);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const json j = json::parse(r.out);
    json props = json::array();
    for (int i = 0; i < 30; ++i) props.push_back(0);
    props[0] = 7, props[3] = 9, props[16] = 2;
    EXPECT_EQ(j["version"], 1);
    EXPECT_EQ(j["props"], props);
    EXPECT_EQ(j["goods"], json::parse(R"([{"container":0,"id":1000,"count":1000},
                                          {"container":1,"id":1,"count":5}])"));
    EXPECT_EQ(j["levels"], json::parse(R"([{"level":1,"state":2,"found":[],"bonus":[]},
                                           {"level":2,"state":1,"found":[0,3],"bonus":[1]},
                                           {"level":40,"state":2,"found":[],"bonus":[]}])"));
    EXPECT_EQ(j["achievements"], json::parse(R"([{"id":1,"count":2,"state":1},{"id":2,"count":0,"state":0}])"));
    EXPECT_EQ(j["boxes"], json::parse("[0,1,0,0,0]"));
    EXPECT_EQ(j["bonusWords"], json::parse(R"([{"level":2,"index":1},{"level":40,"index":0}])"));
    EXPECT_EQ(readAll(dir / "PlayerData.db"), protect(sampleRecord())) << "the file is only read";
}

TEST_F(SaveCommandTest, ATruncatedRecordIsShownWithItsMissingTailAsZerosAndFails) {
    std::string record = sampleRecord();
    record.resize(3000);  // ends inside the goods region: coins and the bonus record are there
    const Result r = dump(put("cut.db", protect(record)));
    // Printed as the game would read it, but no success: the game sets it aside.
    ASSERT_EQ(r.code, 1) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["goods"].size(), 2u);
    // The packed states lie before the cut, the level entries after it.
    EXPECT_EQ(j["levels"], json::parse(R"([{"level":40,"state":2,"found":[],"bonus":[]}])"));
    EXPECT_TRUE(j["bonusWords"].empty());
    EXPECT_NE(r.err.find("truncated"), std::string::npos) << r.err;
}

TEST_F(SaveCommandTest, FilesThatAreNoRecordFailWithOneLine) {
    const struct {
        const char* what;
        std::string arg;
        const char* says;  // what the message tells
    } cases[] = {
        {"missing", "'" + (dir / "absent.db").string() + "'", "no such file"},
        {"a folder", "'" + dir.string() + "'", "is a folder"},
        {"plain bytes", put("plain.db", sampleRecord()), "not a protected save record"},
        {"marker only", put("marker.db", "%$@3^"), ""},
        {"empty", put("empty.db", ""), ""},
    };
    for (const auto& c : cases) {
        const Result r = dump(c.arg);
        EXPECT_NE(r.code, 0) << c.what;
        EXPECT_TRUE(r.out.empty()) << c.what << ": " << r.out;
        ASSERT_FALSE(r.err.empty()) << c.what;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    }
}

TEST_F(SaveCommandTest, BadUsageAndAMissingDataFolderFail) {
    const std::string file = put("PlayerData.db", protect(sampleRecord()));
    for (const std::string& args : {std::string("save"), std::string("save show ") + file,
                                    "save dump " + file + " --data", "save dump " + file + " --bogus"}) {
        const Result r = run(args);
        EXPECT_NE(r.code, 0) << args;
        EXPECT_TRUE(r.out.empty()) << args;
    }
    const Result r = run("save dump " + file + " --data '" + (dir / "nowhere").string() + "'");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("nowhere"), std::string::npos) << r.err;
}
