#pragma once
// The browser's audio player: background music and effects through Web Audio,
// for the browser build (install it with AudioPlayer::setInstance).
//
// Browsers let a page make sound only after the player touched it: until the
// first pointer press or key the player keeps every state a caller can ask
// for (volumes, whether music plays) and plays nothing; then the music that
// should be playing starts, and effects play from then on. Files are found
// through FileUtils and decoded by the browser once (kept by path); a file that
// cannot be found or decoded is silent, named once in an informational message.
// Effects ids count up from 1; 0 means nothing plays. Pitch changes the
// playback rate; pan places the effect left or right.
//
// One instance at a time. Main thread only; nothing here calls back.
#include <string>

#include "engine/audio/AudioPlayer.h"

namespace engine::web {

class WebAudioPlayer : public AudioPlayer {
public:
    WebAudioPlayer();
    ~WebAudioPlayer() override;
    WebAudioPlayer(const WebAudioPlayer&) = delete;
    WebAudioPlayer& operator=(const WebAudioPlayer&) = delete;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

private:
    std::string resolve(const std::string& path);

    std::string currentMusic_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    unsigned nextEffect_ = 1;
};

}  // namespace engine::web
