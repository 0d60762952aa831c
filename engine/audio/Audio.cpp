/*
 * Keeps the one shared audio backend, a NullAudioBackend until SetBackend replaces it.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioListener.h"

namespace {
std::shared_ptr<AudioBackend>& Slot() {
    static std::shared_ptr<AudioBackend> slot = std::make_shared<NullAudioBackend>();
    return slot;
}
}  // namespace

const std::shared_ptr<AudioBackend>& Audio::backend() {
    return Slot();
}

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
    // Null installs a NullAudioBackend, so callers of backend() never get an empty pointer.
    Slot() = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
    // Hands the listener's current volume and pause to the new backend, so a swap while paused
    // stays paused.
    if (AudioListener::volume() != 1) Slot()->SetMasterVolume(AudioListener::volume());
    if (AudioListener::pause()) Slot()->SetPaused(true);
}
