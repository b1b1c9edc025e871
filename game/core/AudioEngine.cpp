/*
 * Passes sound calls straight to the engine's player and keeps the last volumes set, so the volume
 * getters answer from its own fields.
 */
#include "game/core/AudioEngine.h"

#include "engine/audio/AudioPlayer.h"

namespace {
engine::AudioPlayer& Player() { return engine::AudioPlayer::getInstance(); }
}  // namespace

void CAudioEngine::Release() { delete this; }

int CAudioEngine::Create() { return 1; }

void CAudioEngine::PreLoad(std::string name) { Player().preloadBackgroundMusic(name + ".mp3"); }

void CAudioEngine::PlayMusic(std::string name, bool loop) { Player().playBackgroundMusic(name, loop); }

// Ends the effects too, looping ones included, not just the music.
void CAudioEngine::StopMusic() {
    Player().stopBackgroundMusic(false);
    Player().stopAllEffects();
}

void CAudioEngine::PlayEffect(std::string name, bool loop) { Player().playEffect(name, loop, 1.0f, 0.0f, 1.0f); }

void CAudioEngine::SetVolume(int volume) {
    // Stored as given, with no range check, so GetVolume returns exactly what was set. Create
    // sends nothing, so the initial 100 is not passed to the player from here until a caller sets
    // it.
    m_nVolume = volume;
    Player().setBackgroundMusicVolume(static_cast<float>(volume));
}

int CAudioEngine::GetVolume() { return m_nVolume; }

void CAudioEngine::SetEffectVolume(int volume) {
    m_nEffectVolume = volume;
    Player().setEffectsVolume(static_cast<float>(volume));
}

int CAudioEngine::GetEffectVolume() { return m_nEffectVolume; }

void CAudioEngine::Pause() {
    Player().pauseAllEffects();
    Player().pauseBackgroundMusic();
}

void CAudioEngine::Resume() {
    Player().resumeAllEffects();
    Player().resumeBackgroundMusic();
}
