#pragma once
// The simple audio player: one background track and any number of short effects.
//
// A process-wide instance is reached with AudioPlayer::getInstance(); by default it
// is a RecordingAudioPlayer (silent, remembers what it was asked), and the window
// build installs a real backend with setInstance(). Volumes take any non-negative
// number: 0 is silence and 1 or more is full volume. A missing file is silent.
// All calls come from the main thread.
#include <string>

namespace engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Background music.
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // Stops the track; releaseData also forgets its preloaded data.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    // Effects. playEffect returns an id for this playing (0 when nothing plays).
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    // The current player; never null.
    static AudioPlayer& getInstance();
    // Installs `player` (not owned); nullptr restores the built-in recording player.
    static void setInstance(AudioPlayer* player);
};

}  // namespace engine
