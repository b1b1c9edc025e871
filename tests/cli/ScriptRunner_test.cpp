// The runner's log lines of sound calls, made from the player's records.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "cli/HeadlessRunner.h"
#include "cli/JsonOutput.h"
#include "cli/RunScript.h"
#include "cli/ScriptRunner.h"
#include "tests/support/FaultyFileSystem.h"

namespace {

TEST(ScriptRunnerSound, LogLineHasTheCallsArgumentsAsTheyWereGiven) {
    engine::RecordingAudioPlayer p;
    p.playEffect("my click.mp3", false, 1.f, 0.f, 1.f);
    p.setBackgroundMusicVolume(0.3f);
    p.playBackgroundMusic("background.mp3", true);
    p.stopBackgroundMusic(true);
    const char* want[] = {
        R"({"type": "sound", "call": "playEffect", "file": "my click.mp3", "loop": false})",
        R"({"type": "sound", "call": "setBackgroundMusicVolume", "volume": 0.3})",
        R"({"type": "sound", "call": "playBackgroundMusic", "file": "background.mp3", "loop": true})",
        R"({"type": "sound", "call": "stopBackgroundMusic"})",
    };
    ASSERT_EQ(p.calls().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i)
        EXPECT_EQ(cli::jsonLine(cli::ScriptRunner::soundJson(p.calls()[i])), want[i]);
}

// Plays `text` on the shipped data from a fresh save folder whose writes of the
// record's temporary file fail as on a full disk; the runner's exit code.
int runWithFullDisk(const std::string& tag, const std::string& text, std::ostringstream& out,
                    std::ostringstream& err) {
    namespace fs = std::filesystem;
    const fs::path saveDir = fs::temp_directory_path() / ("wordlink-runner-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(saveDir);
    fs::create_directories(saveDir);
    cli::RunOptions options;
    options.dataDir = (fs::path(WORDLINK_EXE).parent_path().parent_path() / "res").string();
    options.saveDir = saveDir.string() + "/";
    options.nowSeconds = 1700000000;
    std::vector<cli::ScriptCommand> script;
    std::string error;
    if (!cli::parseScript(text, script, error)) {
        ADD_FAILURE() << error;
        return -1;
    }
    int code = -1;
    {
        testsupport::FaultyFileSystem faults;
        faults.fail(testsupport::FaultyFileSystem::WRITE, "/PlayerData.db.tmp", ENOSPC);
        code = cli::runScript(options, script, out, err);
    }
    fs::remove_all(saveDir);
    return code;
}

// A save that fails (here a full disk) is printed once as an error line, where
// it happened among the other lines: at the first start and not again when the
// background save fails the same way.
TEST(ScriptRunnerSave, AFailedSaveIsPrintedOnceAsAnErrorLine) {
    std::ostringstream out, err;
    const int code = runWithFullDisk("save", "host loginCall\nwait 1f\nbackground\n", out, err);
    EXPECT_EQ(code, 0) << err.str();
    int errors = 0;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const auto json = nlohmann::json::parse(line);
        if (json["type"] != "error") continue;
        ++errors;
        EXPECT_EQ(json["what"], "save");
        EXPECT_NE(json["message"].get<std::string>().find(std::strerror(ENOSPC)), std::string::npos) << line;
    }
    EXPECT_EQ(errors, 1) << out.str();
}

// The player is told in the message dialog: a save that fails at the first start
// (before the dialog exists) shows it once the screens are up, and its button
// closes it.
TEST(ScriptRunnerSave, AFailedSaveIsToldToThePlayerInTheMessageDialog) {
    std::ostringstream out, err;
    const int code = runWithFullDisk("notice",
                                     "host loginCall\nwait 1s\nexpect visible UI_Com_Tips\n"
                                     "expect text LbTips \"Your progress could not be saved. Please check that your "
                                     "device has free space.\"\nexpect text BtShare \"OK\"\n"
                                     "tap BtShare\nwait 1s\nexpect hidden UI_Com_Tips\n",
                                     out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();
}

}  // namespace
