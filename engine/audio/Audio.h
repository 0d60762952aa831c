#pragma once
// The process-wide audio backend. Starts as a NullAudioBackend; the desktop front-end installs a
// device backend at start-up, tests install their own NullAudioBackend to read the calls.
#include <memory>

#include "engine/audio/AudioBackend.h"

class Audio {
public:
    // Never null.
    static const std::shared_ptr<AudioBackend>& backend();
    // Null restores a fresh NullAudioBackend. The listener's volume and pause carry over.
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
};
