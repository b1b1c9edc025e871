#pragma once
// CAudioEngine: forwards the game's sound calls to engine::AudioPlayer (see
// IAudioEngine). Volumes go to the player unscaled (0 -> 0.0, 100 -> 100.0); the
// player takes 0 as silence and anything from 1 up as full volume. Owns nothing but
// its two stored volumes; the player is the engine's process-wide instance.
#include "game/core/IAudioEngine.h"

class CAudioEngine : public IAudioEngine {
public:
    void Release() override;
    void PreLoad(std::string name) override;
    void PlayMusic(std::string name, bool loop) override;
    void StopMusic() override;
    void PlayEffect(std::string name, bool loop) override;
    void SetVolume(int volume) override;
    int GetVolume() override;
    void SetEffectVolume(int volume) override;
    int GetEffectVolume() override;
    void Pause() override;
    void Resume() override;
    int Create() override;

private:
    int m_nVolume = 100;
    int m_nEffectVolume = 100;
    std::string m_strName;  // unused
};
