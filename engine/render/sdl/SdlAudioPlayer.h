#pragma once
// The desktop's audio player: background music and effects through
// SDL_mixer, for the window build (install it with AudioPlayer::setInstance).
//
// Files are found through FileUtils and decoded once (music and effects
// kept by path until the player goes). A file that cannot be found or read
// is silent, named once in an informational message. Without an audio
// device (a server, a container) the player starts silent and says so once;
// every call still keeps the state a caller can ask for (volumes, whether
// music plays). Effects ids count up from 1; 0 means nothing plays. Pitch is
// not changed (the mixer has no resampling per channel); pan is.
//
// Owns the mixer while it lives; one instance at a time. Main thread only;
// nothing here calls back.
#include <map>
#include <string>

#include "engine/audio/AudioPlayer.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine::sdl {

class SdlAudioPlayer : public AudioPlayer {
public:
    SdlAudioPlayer();
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // Whether an audio device is open (false: every call is silent).
    bool hasDevice() const { return open_; }

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

private:
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    std::string resolve(const std::string& path);

    bool open_ = false;
    std::map<std::string, Mix_Music*> musics_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::string currentMusic_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    unsigned nextEffect_ = 1;
};

}  // namespace engine::sdl
