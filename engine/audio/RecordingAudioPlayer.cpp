/*
 * Answers each player call by updating the state a real player would hold and then appending an
 * AudioCall to calls_, so the records keep the order of the calls. Queries such as
 * isBackgroundMusicPlaying() read that state and leave no record. Text is built only when log()
 * asks for it, and clearing the records leaves track, volumes and effects untouched.
 */
#include "engine/audio/RecordingAudioPlayer.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

std::string number(float v) {
    // Default stream formatting gives up to six significant digits and no trailing zeros: 1.f
    // becomes "1", 0.5f becomes "0.5".
    std::ostringstream s;
    s << v;
    return s.str();
}

const char* flag(bool b) { return b ? "1" : "0"; }

// A call that takes no arguments.
AudioCall named(const char* call) {
    AudioCall c;
    c.call = call;
    return c;
}

}  // namespace

std::string AudioCall::text() const {
    std::string line = call;
    if (!file.empty()) line += " " + file;
    // The optionals are tested for presence, not value, so a loop of false still prints " loop=0".
    // Volume alone has no label: "setEffectsVolume 0.5".
    if (volume) line += " " + number(*volume);
    if (loop) line += std::string(" loop=") + flag(*loop);
    if (pitch) line += " pitch=" + number(*pitch);
    if (pan) line += " pan=" + number(*pan);
    if (gain) line += " gain=" + number(*gain);
    if (release) line += std::string(" release=") + flag(*release);
    return line;
}

bool AudioCall::operator==(const AudioCall& o) const {
    return call == o.call && file == o.file && loop == o.loop && volume == o.volume && pitch == o.pitch &&
           pan == o.pan && gain == o.gain && release == o.release;
}

std::vector<std::string> RecordingAudioPlayer::log() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    for (const auto& c : calls_) lines.push_back(c.text());
    return lines;
}

void RecordingAudioPlayer::preloadBackgroundMusic(const std::string& path) {
    // A path is listed once however often it is preloaded, while the call itself is recorded each
    // time.
    if (std::find(preloaded_.begin(), preloaded_.end(), path) == preloaded_.end()) preloaded_.push_back(path);
    AudioCall c;
    c.call = "preloadBackgroundMusic";
    c.file = path;
    calls_.push_back(std::move(c));
}

void RecordingAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    AudioCall c;
    c.call = "playBackgroundMusic";
    c.file = path;
    c.loop = loop;
    calls_.push_back(std::move(c));
}

void RecordingAudioPlayer::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (releaseData) {
        // Forgets only the track last played; other preloaded paths stay. musicPath_ outlives the
        // stop, so a later stop with releaseData still finds its track.
        preloaded_.erase(std::remove(preloaded_.begin(), preloaded_.end(), musicPath_), preloaded_.end());
    }
    AudioCall c;
    c.call = "stopBackgroundMusic";
    c.release = releaseData;
    calls_.push_back(std::move(c));
}

void RecordingAudioPlayer::pauseBackgroundMusic() {
    // With no track started the flag stays clear, so musicPaused_ is true only while musicPlaying_
    // is too.
    if (musicPlaying_) musicPaused_ = true;
    calls_.push_back(named("pauseBackgroundMusic"));
}

void RecordingAudioPlayer::resumeBackgroundMusic() {
    musicPaused_ = false;
    calls_.push_back(named("resumeBackgroundMusic"));
}

bool RecordingAudioPlayer::isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }

void RecordingAudioPlayer::setBackgroundMusicVolume(float volume) {
    // The state is clamped but the record keeps the argument as given: -0.5 is stored as 0 and
    // logged as -0.5.
    musicVolume_ = std::max(0.f, volume);
    AudioCall c;
    c.call = "setBackgroundMusicVolume";
    c.volume = volume;
    calls_.push_back(std::move(c));
}

unsigned RecordingAudioPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // Ids start at 1, which leaves 0 for "nothing plays", and keep counting up after
    // stopAllEffects().
    const unsigned id = nextEffectId_++;
    effects_.push_back({id, path, loop, false});
    AudioCall c;
    c.call = "playEffect";
    c.file = path;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    calls_.push_back(std::move(c));
    return id;
}

void RecordingAudioPlayer::stopAllEffects() {
    effects_.clear();
    calls_.push_back(named("stopAllEffects"));
}

void RecordingAudioPlayer::pauseAllEffects() {
    // Marks the effects already started; one played afterwards starts unpaused.
    for (auto& e : effects_) e.paused = true;
    calls_.push_back(named("pauseAllEffects"));
}

void RecordingAudioPlayer::resumeAllEffects() {
    for (auto& e : effects_) e.paused = false;
    calls_.push_back(named("resumeAllEffects"));
}

void RecordingAudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = std::max(0.f, volume);
    AudioCall c;
    c.call = "setEffectsVolume";
    c.volume = volume;
    calls_.push_back(std::move(c));
}

}  // namespace engine
