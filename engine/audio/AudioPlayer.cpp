/*
 * Hands out the installed player or, with none installed, a silent recording one built on first
 * need and shared from then on.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/RecordingAudioPlayer.h"

namespace engine {

namespace {
AudioPlayer* g_player = nullptr;
}  // namespace

AudioPlayer& AudioPlayer::getInstance() {
    if (g_player) return *g_player;
    static RecordingAudioPlayer fallback;
    return fallback;
}

void AudioPlayer::setInstance(AudioPlayer* player) { g_player = player; }

}  // namespace engine
