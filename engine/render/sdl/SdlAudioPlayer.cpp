/*
 * Plays one music track and a set of short effects through SDL_mixer. Files load on first use and
 * are cached under the path the caller gave, with null for one that failed. Music state and
 * volumes are recorded apart from the mixer, and `open_` guards the calls into it, so queries
 * still answer when no device opened.
 */
#include "engine/render/sdl/SdlAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

namespace engine::sdl {

namespace {

// Scales to the mixer's 0..128: 0.5 gives 64, and 1.5 is clamped to 128.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioPlayer::SdlAudioPlayer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logf(LogLevel::Info, "audio: no audio device (%s); the game is silent", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logf(LogLevel::Info, "audio: cannot open the audio device (%s); the game is silent", Mix_GetError());
        // Undone here because the destructor returns at once when `open_` is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Limits how many effects sound together; playEffect returns 0 while all 16 are busy.
    Mix_AllocateChannels(16);
    open_ = true;
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!open_) return;
    // Playback stops before its data is freed, and the data is freed before the mixer that loaded
    // it closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& m : musics_)
        if (m.second) Mix_FreeMusic(m.second);
    for (auto& c : chunks_)
        if (c.second) Mix_FreeChunk(c.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioPlayer::resolve(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    return FileUtils::getInstance().fullPathForFilename(path);
}

Mix_Music* SdlAudioPlayer::music(const std::string& path) {
    auto it = musics_.find(path);
    if (it != musics_.end()) return it->second;
    const std::string full = resolve(path);
    Mix_Music* m = full.empty() ? nullptr : Mix_LoadMUS(full.c_str());
    if (!m)
        logf(LogLevel::Info, "audio: music '%s' %s; silent", path.c_str(),
             full.empty() ? "not found" : Mix_GetError());
    // A null is stored too, so a bad file is tried and logged once.
    musics_[path] = m;
    return m;
}

Mix_Chunk* SdlAudioPlayer::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    const std::string full = resolve(path);
    Mix_Chunk* c = full.empty() ? nullptr : Mix_LoadWAV(full.c_str());
    if (!c)
        logf(LogLevel::Info, "audio: effect '%s' %s; silent", path.c_str(),
             full.empty() ? "not found" : Mix_GetError());
    chunks_[path] = c;
    return c;
}

void SdlAudioPlayer::preloadBackgroundMusic(const std::string& path) {
    if (open_) music(path);
}

void SdlAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    // Recorded before the device check, so isBackgroundMusicPlaying also answers for a silent
    // player.
    currentMusic_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
    if (!open_) return;
    if (Mix_Music* m = music(path)) {
        Mix_VolumeMusic(mixVolume(musicVolume_));
        // For music the count is the number of plays, so 1 plays it once.
        Mix_PlayMusic(m, loop ? -1 : 1);
    } else {
        // A track that cannot be loaded still replaces the old one, which would otherwise play on.
        Mix_HaltMusic();
    }
}

void SdlAudioPlayer::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (!open_) return;
    Mix_HaltMusic();
    if (releaseData && !currentMusic_.empty()) {
        auto it = musics_.find(currentMusic_);
        // Erased along with the freed data, so the next play loads the file again instead of using
        // a dead pointer.
        if (it != musics_.end()) {
            if (it->second) Mix_FreeMusic(it->second);
            musics_.erase(it);
        }
    }
}

void SdlAudioPlayer::pauseBackgroundMusic() {
    if (!musicPlaying_) return;
    musicPaused_ = true;
    if (open_) Mix_PauseMusic();
}

void SdlAudioPlayer::resumeBackgroundMusic() {
    if (!musicPlaying_) return;
    musicPaused_ = false;
    if (open_) Mix_ResumeMusic();
}

bool SdlAudioPlayer::isBackgroundMusicPlaying() const {
    // A track with no device or no loadable file counts as playing until it is stopped; one that
    // did load follows the mixer and turns false when it ends.
    if (!musicPlaying_ || musicPaused_) return false;
    // A track played once that has ended is no longer playing.
    return !open_ || Mix_PlayingMusic() || musics_.count(currentMusic_) == 0 || !musics_.at(currentMusic_);
}

void SdlAudioPlayer::setBackgroundMusicVolume(float volume) {
    // Values above 1 are kept and reported by the getter; only mixVolume clamps them. Infinity and
    // NaN become 0.
    musicVolume_ = std::max(0.f, std::isfinite(volume) ? volume : 0.f);
    if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

unsigned SdlAudioPlayer::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // Here the count is of extra repeats, so 0 plays the effect once, unlike music.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy
    // Set for each effect, since a channel keeps the volume of its last one. The product is
    // clamped, not its factors: volume 2 with gain 0.25 gives 0.5, which is 64.
    Mix_Volume(channel, mixVolume(effectsVolume_ * std::max(0.f, gain)));
    const float p = std::clamp(std::isfinite(pan) ? pan : 0.f, -1.f, 1.f);
    // Panning only lowers the far side: 0.5 gives left 128 and right 255, -1 gives left 255 and
    // right 0.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f + p))));
    return nextEffect_++;
}

void SdlAudioPlayer::stopAllEffects() {
    // Channel -1 means every effect channel; music is separate and plays on.
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudioPlayer::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudioPlayer::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = std::max(0.f, std::isfinite(volume) ? volume : 0.f);
    if (open_) Mix_Volume(-1, mixVolume(effectsVolume_));
}

}  // namespace engine::sdl
