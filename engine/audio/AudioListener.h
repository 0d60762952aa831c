#pragma once
// The ears of the scene. Volume and pause are global, as on the platform: they apply to every
// sound whether or not a listener object exists.
#include "engine/core/Component.h"

class AudioListener : public Component {
public:
    static float volume();
    // Clamped to 0..1.
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};
