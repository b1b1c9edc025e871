#pragma once
// The game's one front for sound: one looping background track and short effects,
// forwarded to the engine's audio player (engine::AudioPlayer::getInstance()). It
// remembers the music and effect volumes as integers on the game's 0-100 scale (the
// game only sets 0 = off and 100 = on); the getters return what was last stored.
// Created by the service core; main thread only. A missing sound file is silent.
#include <string>

class IAudioEngine {
public:
    // Frees the engine.
    virtual void Release() = 0;
    // Preloads name + ".mp3" as background music.
    virtual void PreLoad(std::string name) = 0;
    // Plays name (with its extension) as the background track.
    virtual void PlayMusic(std::string name, bool loop) = 0;
    // Stops the track (keeping its data) and every effect.
    virtual void StopMusic() = 0;
    virtual void PlayEffect(std::string name, bool loop) = 0;
    virtual void SetVolume(int volume) = 0;
    virtual int GetVolume() = 0;
    virtual void SetEffectVolume(int volume) = 0;
    virtual int GetEffectVolume() = 0;
    // Effects, then the track.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // 1.
    virtual int Create() = 0;

    virtual ~IAudioEngine() = default;
};
