/*
 * Checks an audio player that plays nothing and instead keeps the state and history of the calls
 * it receives. Music and effects have a current state, while calls() holds the same history as
 * structured entries and log() as text. The last test swaps the shared AudioPlayer instance and
 * puts it back.
 */
#include "engine/audio/RecordingAudioPlayer.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingAudioPlayer, PauseResumeKeepsTheSameTrack) {
    engine::RecordingAudioPlayer p;
    p.playBackgroundMusic("background.mp3", true);
    EXPECT_TRUE(p.isBackgroundMusicPlaying());
    p.pauseBackgroundMusic();
    EXPECT_FALSE(p.isBackgroundMusicPlaying());
    EXPECT_TRUE(p.musicPaused());
    p.resumeBackgroundMusic();
    EXPECT_TRUE(p.isBackgroundMusicPlaying());
    // Pausing must not forget the track or its looping flag, or resuming would have nothing to go
    // on with.
    EXPECT_EQ(p.musicPath(), "background.mp3");
    EXPECT_TRUE(p.musicLooping());
}

TEST(RecordingAudioPlayer, EffectsAreRecordedAndStopped) {
    engine::RecordingAudioPlayer p;
    unsigned a = p.playEffect("click.mp3", false, 1.f, 0.f, 1.f);
    unsigned b = p.playEffect("wright.mp3", true, 1.f, 0.f, 1.f);
    // Each effect gets its own id, so two sounding together can be told apart.
    EXPECT_NE(a, b);
    ASSERT_EQ(p.effects().size(), 2u);
    p.pauseAllEffects();
    EXPECT_TRUE(p.effects()[1].paused);
    p.stopAllEffects();
    // Stopping empties the list of current effects, but the log keeps its entries, from the first
    // play to the stop.
    EXPECT_TRUE(p.effects().empty());
    EXPECT_EQ(p.log().front(), "playEffect click.mp3 loop=0 pitch=1 pan=0 gain=1");
    EXPECT_EQ(p.log().back(), "stopAllEffects");
}

TEST(RecordingAudioPlayer, RecordsEachCallWithOnlyTheArgumentsItTakes) {
    engine::RecordingAudioPlayer p;
    p.playBackgroundMusic("my song.mp3", true);  // a blank in a name stays in the name
    p.setEffectsVolume(0.3f);
    p.stopBackgroundMusic(true);
    p.playEffect("click.mp3", false, 1.5f, -1.f, 0.25f);
    p.pauseAllEffects();
    ASSERT_EQ(p.calls().size(), 5u);
    const auto& c = p.calls();
    EXPECT_EQ(c[0].call, "playBackgroundMusic");
    EXPECT_EQ(c[0].file, "my song.mp3");
    EXPECT_EQ(c[0].loop, true);
    // Arguments a call does not take are left unset rather than zero, so a volume of 0 stays
    // distinct from no volume.
    EXPECT_FALSE(c[0].volume);
    EXPECT_EQ(c[1].volume, 0.3f);
    EXPECT_TRUE(c[1].file.empty());
    EXPECT_FALSE(c[1].loop);
    EXPECT_EQ(c[2].release, true);
    EXPECT_EQ(c[3].pitch, 1.5f);
    EXPECT_EQ(c[3].pan, -1.f);
    EXPECT_EQ(c[3].gain, 0.25f);
    EXPECT_EQ(c[4].call, "pauseAllEffects");
    // The text form prints numbers briefly (0.3, -1) and flags as 0 or 1, and leaves out arguments
    // that were not passed.
    EXPECT_EQ(p.log(), (std::vector<std::string>{"playBackgroundMusic my song.mp3 loop=1", "setEffectsVolume 0.3",
                                                 "stopBackgroundMusic release=1",
                                                 "playEffect click.mp3 loop=0 pitch=1.5 pan=-1 gain=0.25",
                                                 "pauseAllEffects"}));
    p.clearLog();
    EXPECT_TRUE(p.calls().empty());
}

TEST(RecordingAudioPlayer, InstanceCanBeReplacedAndRestored) {
    engine::RecordingAudioPlayer mine;
    // The player lives on this test's stack, so the shared pointer has to be changed again before
    // the test returns.
    engine::AudioPlayer::setInstance(&mine);
    engine::AudioPlayer::getInstance().setEffectsVolume(0.f);
    EXPECT_EQ(mine.getEffectsVolume(), 0.f);
    engine::AudioPlayer::setInstance(nullptr);
    // Setting null brings in another instance, so getInstance() can still return a reference.
    EXPECT_NE(&engine::AudioPlayer::getInstance(), &mine);
}

}  // namespace
