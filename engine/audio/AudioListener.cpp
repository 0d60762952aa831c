/*
 * Keeps the global gain and pause outside the backend and forwards accepted changes to whichever
 * backend is current.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace {
float g_volume = 1;
bool g_paused = false;
}  // namespace

float AudioListener::volume() {
    return g_volume;
}

void AudioListener::SetVolume(float volume) {
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    Audio::backend()->SetMasterVolume(g_volume);
}

bool AudioListener::pause() {
    return g_paused;
}

void AudioListener::SetPause(bool paused) {
    // A repeated value stops here, whereas SetVolume forwards every call.
    if (g_paused == paused) return;
    g_paused = paused;
    Audio::backend()->SetPaused(paused);
}
