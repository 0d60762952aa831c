#pragma once
// Scene-wide look: fog, ambient light, sky. Plain values the game sets and the renderer reads.
#include <string>

#include "engine/core/Math.h"

enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class AmbientMode { Skybox, Trilight, Flat };

// A sky material as the renderer draws it: a vertical gradient.
struct Skybox {
    std::string name;
    Color top{0.30f, 0.55f, 0.92f, 1};
    Color horizon{0.74f, 0.87f, 0.98f, 1};
    Color bottom{0.86f, 0.91f, 0.96f, 1};
    bool operator==(const Skybox&) const = default;
};

class RenderSettings {
public:
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;

    static inline AmbientMode ambientMode = AmbientMode::Trilight;
    static inline Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    static inline Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
    static inline Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
    static inline float ambientIntensity = 1.0f;

    // The sky that cameras clearing to the skybox show.
    static inline Skybox skybox;

    // Defaults again.
    static void Reset();
};

enum class ShadowQuality { Disable, HardOnly, All };

// Shadow settings the lighting presets switch.
class QualitySettings {
public:
    static inline ShadowQuality shadows = ShadowQuality::All;
    static inline float shadowDistance = 150.0f;

    static void Reset();
};
