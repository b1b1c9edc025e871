/*
 * Splits playback in two: the C++ methods keep the state callers can query and resolve paths,
 * while the EM_JS functions drive Web Audio through one shared object, Module.wordlinkAudio, which
 * the constructor creates before anything else uses it. Sound needs the AudioContext made at the
 * first press or key; until then music is only remembered as wanted and effects are dropped.
 * Decoding is asynchronous, so a sound may start after the call that asked for it has returned.
 */
#include "engine/render/web/WebAudioPlayer.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/res/FileUtils.h"

namespace engine::web {

// clang-format off
// The page's side: one AudioContext made at the first press or key, buffers
// decoded from the file system by path, one music source and any number of
// effects, each through its own gain (and panner).
EM_JS(void, wl_audio_init, (), {
    var a = Module.wordlinkAudio = {ctx: null, buffers: {}, failed: {}, music: null, musicWanted: null,
                                    musicGain: null, effectsGain: null, effects: {}, paused: false};
    a.decode = function(path, then) {
        if (a.buffers[path]) { then(a.buffers[path]); return; }
        if (a.failed[path]) return;
        var bytes;
        try { bytes = FS.readFile(path); } catch (e) {
            a.failed[path] = true;
            console.info('audio: ' + path + ' cannot be read');
            return;
        }
        // decodeAudioData detaches the buffer it is given, so it gets a copy of exactly this
        // file's byte range.
        a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), function(b) {
            a.buffers[path] = b;
            then(b);
        }, function() {
            a.failed[path] = true;
            console.info('audio: ' + path + ' cannot be decoded');
        });
    };
    a.startMusic = function() {
        var want = a.musicWanted;
        if (!a.ctx || !want || a.music) return;
        a.decode(want.path, function(b) {
            // Each request is a new object, so comparing identity drops a decode whose track was
            // replaced or stopped meanwhile; the a.music test keeps two pending decodes of one
            // request from both starting.
            if (a.musicWanted !== want || a.music) return;
            var s = a.ctx.createBufferSource();
            s.buffer = b;
            s.loop = want.loop;
            s.connect(a.musicGain);
            // A stopped source reports its end later, perhaps after its successor has started; the
            // check keeps it from clearing the new one.
            s.onended = function() { if (a.music === s) a.music = null; };
            s.start();
            a.music = s;
        });
    };
    a.stopMusic = function() {
        if (a.music) { try { a.music.stop(); } catch (e) {} a.music = null; }
    };
    var unlock = function() {
        if (a.ctx) return;
        var C = window.AudioContext || window.webkitAudioContext;
        if (!C) return;
        a.ctx = new C();
        a.musicGain = a.ctx.createGain();
        // The volume is undefined until it is first set; testing for that, not for a falsy value,
        // keeps a chosen 0 silent.
        a.musicGain.gain.value = a.musicVolume === undefined ? 1 : a.musicVolume;
        a.musicGain.connect(a.ctx.destination);
        a.effectsGain = a.ctx.createGain();
        a.effectsGain.gain.value = a.effectsVolume === undefined ? 1 : a.effectsVolume;
        a.effectsGain.connect(a.ctx.destination);
        if (!a.paused) a.startMusic();
        window.removeEventListener('pointerdown', unlock, true);
        window.removeEventListener('keydown', unlock, true);
    };
    window.addEventListener('pointerdown', unlock, true);
    window.addEventListener('keydown', unlock, true);
});
// Stopping comes first because startMusic does nothing while a source is held. A null path leaves
// nothing wanted, so this is also how music is ended.
EM_JS(void, wl_audio_music, (const char* path, int loop), {
    var a = Module.wordlinkAudio;
    a.stopMusic();
    a.musicWanted = path ? {path: UTF8ToString(path), loop: !!loop} : null;
    a.startMusic();
});
// Pausing discards the source, since one cannot be started twice; resuming builds another from
// musicWanted, at the track's beginning. Without a context only the flag changes, and the first
// press reads it.
EM_JS(void, wl_audio_music_paused, (int paused), {
    var a = Module.wordlinkAudio;
    a.paused = !!paused;
    if (!a.ctx) return;
    if (paused) a.stopMusic(); else a.startMusic();
});
EM_JS(void, wl_audio_volume, (int music, double volume), {
    var a = Module.wordlinkAudio;
    if (music) a.musicVolume = volume; else a.effectsVolume = volume;
    var g = music ? a.musicGain : a.effectsGain;
    if (g) g.gain.value = volume;
});
// The path becomes a JS string before decoding starts, because the C++ buffer behind the pointer
// may be gone when the callback runs.
EM_JS(void, wl_audio_effect, (int id, const char* path, int loop, double pitch, double pan, double gain), {
    var a = Module.wordlinkAudio;
    if (!a.ctx) return;
    var p = UTF8ToString(path);
    a.decode(p, function(b) {
        var s = a.ctx.createBufferSource();
        s.buffer = b;
        s.loop = !!loop;
        if (pitch > 0) s.playbackRate.value = pitch;
        var g = a.ctx.createGain();
        g.gain.value = gain;
        var out = g;
        if (a.ctx.createStereoPanner && pan !== 0) {
            var sp = a.ctx.createStereoPanner();
            sp.pan.value = Math.max(-1, Math.min(1, pan));
            g.connect(sp);
            out = sp;
        }
        s.connect(g);
        out.connect(a.effectsGain);
        s.onended = function() { delete a.effects[id]; };
        a.effects[id] = s;
        s.start();
    });
});
EM_JS(void, wl_audio_stop_effects, (), {
    var a = Module.wordlinkAudio;
    for (var id in a.effects) { try { a.effects[id].stop(); } catch (e) {} }
    a.effects = {};
});
EM_JS(void, wl_audio_suspend, (int suspended), {
    var a = Module.wordlinkAudio;
    if (!a.ctx) return;
    if (suspended) a.ctx.suspend(); else a.ctx.resume();
});
// clang-format on

WebAudioPlayer::WebAudioPlayer() { wl_audio_init(); }

// Clearing the wanted music also keeps a later first press from starting it.
WebAudioPlayer::~WebAudioPlayer() {
    wl_audio_music(nullptr, 0);
    wl_audio_stop_effects();
}

// Absolute paths skip the lookup; callers treat an empty result as a file that was not found.
std::string WebAudioPlayer::resolve(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    return FileUtils::getInstance().fullPathForFilename(path);
}

void WebAudioPlayer::preloadBackgroundMusic(const std::string&) {}

void WebAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string file = resolve(path);
    currentMusic_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
    // Clears the page's flag from an earlier pause, which stopBackgroundMusic leaves set;
    // otherwise the first press would skip the new music.
    wl_audio_music_paused(0);
    wl_audio_music(file.empty() ? nullptr : file.c_str(), loop ? 1 : 0);
}

void WebAudioPlayer::stopBackgroundMusic(bool) {
    musicPlaying_ = false;
    musicPaused_ = false;
    currentMusic_.clear();
    wl_audio_music(nullptr, 0);
}

void WebAudioPlayer::pauseBackgroundMusic() {
    if (!musicPlaying_) return;
    musicPaused_ = true;
    wl_audio_music_paused(1);
}

void WebAudioPlayer::resumeBackgroundMusic() {
    if (!musicPlaying_) return;
    musicPaused_ = false;
    wl_audio_music_paused(0);
}

void WebAudioPlayer::setBackgroundMusicVolume(float volume) {
    // Only the lower bound is applied to the stored value: 1.5 is reported back as 1.5 while the
    // page gets 1.
    musicVolume_ = std::max(0.f, volume);
    wl_audio_volume(1, std::min(1.f, musicVolume_));
}

unsigned WebAudioPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const std::string file = resolve(path);
    if (file.empty()) return 0;
    const unsigned id = nextEffect_++;
    wl_audio_effect(static_cast<int>(id), file.c_str(), loop ? 1 : 0, pitch, pan, std::max(0.f, gain));
    return id;
}

void WebAudioPlayer::stopAllEffects() { wl_audio_stop_effects(); }

void WebAudioPlayer::pauseAllEffects() { wl_audio_suspend(1); }

void WebAudioPlayer::resumeAllEffects() { wl_audio_suspend(0); }

void WebAudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = std::max(0.f, volume);
    wl_audio_volume(0, std::min(1.f, effectsVolume_));
}

}  // namespace engine::web
