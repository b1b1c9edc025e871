#pragma once
// An AudioPlayer that plays nothing and records every call, for tests and headless
// runs. It keeps the state a real player would have (current track, paused, the
// effects still playing, volumes) and a record of each call with its arguments
// (calls()), which the headless runner prints; log() gives the same records as
// text lines, "playEffect click.mp3 loop=0 pitch=1 pan=0 gain=1", for reading.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"

namespace engine {

// One call made to the player; only the arguments that call takes are set.
struct AudioCall {
    std::string call;                    // the method's name: "playEffect", "pauseAllEffects"
    std::string file;                    // the track or effect it names; "" for calls without one
    std::optional<bool> loop;            // playBackgroundMusic, playEffect
    std::optional<float> volume;         // setBackgroundMusicVolume, setEffectsVolume
    std::optional<float> pitch, pan, gain;  // playEffect
    std::optional<bool> release;         // stopBackgroundMusic

    // "playEffect click.mp3 loop=0 pitch=1 pan=0 gain=1".
    std::string text() const;
    bool operator==(const AudioCall& o) const;
};

class RecordingAudioPlayer : public AudioPlayer {
public:
    struct Effect {
        unsigned id;
        std::string path;
        bool loop;
        bool paused;
    };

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

    // State.
    const std::string& musicPath() const { return musicPath_; }
    bool musicLooping() const { return musicLoop_; }
    bool musicPaused() const { return musicPaused_; }
    const std::vector<std::string>& preloaded() const { return preloaded_; }
    // Effects started and not stopped (looping ones and, since nothing really
    // plays, one-shots too until stopAllEffects()).
    const std::vector<Effect>& effects() const { return effects_; }

    // Every call, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    // The same calls as text lines (AudioCall::text).
    std::vector<std::string> log() const;
    void clearLog() { calls_.clear(); }

private:
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    unsigned nextEffectId_ = 1;
    std::vector<std::string> preloaded_;
    std::vector<Effect> effects_;
    std::vector<AudioCall> calls_;
};

}  // namespace engine
