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
    EXPECT_EQ(p.musicPath(), "background.mp3");
    EXPECT_TRUE(p.musicLooping());
}

TEST(RecordingAudioPlayer, EffectsAreRecordedAndStopped) {
    engine::RecordingAudioPlayer p;
    unsigned a = p.playEffect("click.mp3", false, 1.f, 0.f, 1.f);
    unsigned b = p.playEffect("wright.mp3", true, 1.f, 0.f, 1.f);
    EXPECT_NE(a, b);
    ASSERT_EQ(p.effects().size(), 2u);
    p.pauseAllEffects();
    EXPECT_TRUE(p.effects()[1].paused);
    p.stopAllEffects();
    EXPECT_TRUE(p.effects().empty());
    EXPECT_EQ(p.log().front(), "playEffect click.mp3 loop=0 pitch=1 pan=0 gain=1");
    EXPECT_EQ(p.log().back(), "stopAllEffects");
}

TEST(RecordingAudioPlayer, InstanceCanBeReplacedAndRestored) {
    engine::RecordingAudioPlayer mine;
    engine::AudioPlayer::setInstance(&mine);
    engine::AudioPlayer::getInstance().setEffectsVolume(0.f);
    EXPECT_EQ(mine.getEffectsVolume(), 0.f);
    engine::AudioPlayer::setInstance(nullptr);
    EXPECT_NE(&engine::AudioPlayer::getInstance(), &mine);
}

}  // namespace
