/*
 * Puts the global render and quality settings back to their defaults; the values repeat the
 * header's initialisers, so change both together.
 */
#include "engine/graphics/RenderSettings.h"

void RenderSettings::Reset() {
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientMode = AmbientMode::Trilight;
    ambientSkyColor = {0.212f, 0.227f, 0.259f, 1};
    ambientEquatorColor = {0.114f, 0.125f, 0.133f, 1};
    ambientGroundColor = {0.047f, 0.043f, 0.035f, 1};
    ambientIntensity = 1.0f;
    // Replaces the name and all three gradient colours at once.
    skybox = Skybox{};
}

void QualitySettings::Reset() {
    shadows = ShadowQuality::All;
    shadowDistance = 150.0f;
}
