// The runner's log lines of sound calls, made from the player's records.
#include <gtest/gtest.h>

#include "cli/JsonOutput.h"
#include "cli/ScriptRunner.h"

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

}  // namespace
