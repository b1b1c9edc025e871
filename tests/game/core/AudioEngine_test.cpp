/*
 * Checks the game's audio layer against a recording player that writes down each request instead
 * of making sound. The player is installed as the global one before the audio object is created,
 * and the tests then compare its log and state with what the game asked for. Volumes are also kept
 * in the audio object itself, so its getters do not depend on the player.
 */
#include "game/core/AudioEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioPlayer.h"

namespace {

using Log = std::vector<std::string>;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioPlayer::setInstance(&player);
        ASSERT_EQ(audio.Create(), 1);
    }
    // The player is a member of the fixture, so the global pointer must be cleared before it is
    // destroyed.
    void TearDown() override { engine::AudioPlayer::setInstance(nullptr); }

    engine::RecordingAudioPlayer player;
    CAudioEngine audio;
};

TEST_F(AudioEngineTest, FreshEngineStoresFullVolumesAndAsksThePlayerNothing) {
    EXPECT_EQ(audio.GetVolume(), 100);
    EXPECT_EQ(audio.GetEffectVolume(), 100);
    // An empty log shows that neither Create nor the two getters reached the player.
    EXPECT_TRUE(player.log().empty());
}

struct VolumeCase {
    int volume;
    // The same number as a float: 100 goes out as 100, not as 1.
    float sent;
};

class AudioVolumeTest : public AudioEngineTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumeTest, VolumesAreStoredAndSentUnscaled) {
    const VolumeCase c = GetParam();
    audio.SetVolume(c.volume);
    audio.SetEffectVolume(c.volume);
    EXPECT_EQ(audio.GetVolume(), c.volume);
    EXPECT_EQ(audio.GetEffectVolume(), c.volume);
    EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), c.sent);
    EXPECT_FLOAT_EQ(player.getEffectsVolume(), c.sent);
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, AudioVolumeTest, ::testing::Values(VolumeCase{0, 0.f}, VolumeCase{100, 100.f}));

TEST_F(AudioEngineTest, MusicVolumeOffThenOnAgain) {
    audio.SetVolume(0);
    audio.SetVolume(100);
    EXPECT_EQ(player.log(), (Log{"setBackgroundMusicVolume 0", "setBackgroundMusicVolume 100"}));
    // The getter answers from what was stored, whatever the player holds.
    player.setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(audio.GetVolume(), 100);
}

TEST_F(AudioEngineTest, PreloadAppendsMp3ToTheName) {
    audio.PreLoad("background");
    audio.PreLoad("click.mp3");
    // The extension is added without a look at the name, so PreLoad takes a bare name while
    // PlayMusic and PlayEffect take the full file name.
    EXPECT_EQ(player.preloaded(), (Log{"background.mp3", "click.mp3.mp3"}));
}

TEST_F(AudioEngineTest, PlayMusicPassesTheNameUnchanged) {
    audio.PlayMusic("background.mp3", true);
    EXPECT_EQ(player.musicPath(), "background.mp3");
    EXPECT_TRUE(player.musicLooping());
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, PlayEffectUsesNeutralPitchPanAndGain) {
    audio.PlayEffect("click.mp3", false);
    EXPECT_EQ(player.log(), (Log{"playEffect click.mp3 loop=0 pitch=1 pan=0 gain=1"}));
}

TEST_F(AudioEngineTest, StopMusicKeepsItsDataAndSilencesEveryEffect) {
    audio.PreLoad("background");
    audio.PlayMusic("background.mp3", true);
    audio.PlayEffect("click.mp3", false);
    audio.PlayEffect("coin.mp3", true);
    // Drops the entries of the setup calls, so the log below holds only what StopMusic sends.
    player.clearLog();
    audio.StopMusic();
    // release=0 leaves loaded data in place, which is why the preloaded list is unchanged at the
    // end. The looping coin effect would not end by itself and needs the stop.
    EXPECT_EQ(player.log(), (Log{"stopBackgroundMusic release=0", "stopAllEffects"}));
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_TRUE(player.effects().empty());
    EXPECT_EQ(player.preloaded(), (Log{"background.mp3"}));
}

TEST_F(AudioEngineTest, PauseAndResumeContinueTheSameTrack) {
    audio.PlayMusic("background.mp3", true);
    audio.PlayEffect("coin.mp3", true);
    player.clearLog();
    audio.Pause();
    EXPECT_EQ(player.log(), (Log{"pauseAllEffects", "pauseBackgroundMusic"}));
    EXPECT_TRUE(player.musicPaused());
    // Must be fatal, since the next check indexes the first effect.
    ASSERT_EQ(player.effects().size(), 1u);
    EXPECT_TRUE(player.effects()[0].paused);
    player.clearLog();
    audio.Resume();
    EXPECT_EQ(player.log(), (Log{"resumeAllEffects", "resumeBackgroundMusic"}));
    EXPECT_EQ(player.musicPath(), "background.mp3");
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_FALSE(player.effects()[0].paused);
}

}  // namespace
