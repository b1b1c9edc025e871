#include "engine/audio/RecordingAudioPlayer.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {
AudioPlayer* g_player = nullptr;

std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

AudioPlayer& AudioPlayer::getInstance() {
    if (g_player) return *g_player;
    static RecordingAudioPlayer fallback;
    return fallback;
}

void AudioPlayer::setInstance(AudioPlayer* player) { g_player = player; }

void RecordingAudioPlayer::preloadBackgroundMusic(const std::string& path) {
    if (std::find(preloaded_.begin(), preloaded_.end(), path) == preloaded_.end()) preloaded_.push_back(path);
    log_.push_back("preloadBackgroundMusic " + path);
}

void RecordingAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    log_.push_back("playBackgroundMusic " + path + " loop=" + (loop ? "1" : "0"));
}

void RecordingAudioPlayer::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (releaseData) {
        preloaded_.erase(std::remove(preloaded_.begin(), preloaded_.end(), musicPath_), preloaded_.end());
    }
    log_.push_back(std::string("stopBackgroundMusic release=") + (releaseData ? "1" : "0"));
}

void RecordingAudioPlayer::pauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
    log_.push_back("pauseBackgroundMusic");
}

void RecordingAudioPlayer::resumeBackgroundMusic() {
    musicPaused_ = false;
    log_.push_back("resumeBackgroundMusic");
}

bool RecordingAudioPlayer::isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }

void RecordingAudioPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::max(0.f, volume);
    log_.push_back("setBackgroundMusicVolume " + number(volume));
}

unsigned RecordingAudioPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const unsigned id = nextEffectId_++;
    effects_.push_back({id, path, loop, false});
    log_.push_back("playEffect " + path + " loop=" + (loop ? "1" : "0") + " pitch=" + number(pitch) +
                   " pan=" + number(pan) + " gain=" + number(gain));
    return id;
}

void RecordingAudioPlayer::stopAllEffects() {
    effects_.clear();
    log_.push_back("stopAllEffects");
}

void RecordingAudioPlayer::pauseAllEffects() {
    for (auto& e : effects_) e.paused = true;
    log_.push_back("pauseAllEffects");
}

void RecordingAudioPlayer::resumeAllEffects() {
    for (auto& e : effects_) e.paused = false;
    log_.push_back("resumeAllEffects");
}

void RecordingAudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = std::max(0.f, volume);
    log_.push_back("setEffectsVolume " + number(volume));
}

}  // namespace engine
