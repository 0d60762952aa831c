#pragma once
// Pauses and resumes the engine's global audio around the publisher's screens.
#include "engine/audio/AudioListener.h"

struct AudioAdaper {
    static void Pause() { AudioListener::SetPause(true); }
    static void Reset() { AudioListener::SetPause(false); }
    static void SetGameSound() { AudioListener::SetPause(false); }
};
