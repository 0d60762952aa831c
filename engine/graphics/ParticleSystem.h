#pragma once
// A named particle effect. Headless it only keeps its state and clock; the renderer draws it
// from these values (the effect name picks the look).
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ParticleSystem : public Component {
public:
    std::string effectName;
    Color startColor = Color::white();
    int burstCount = 30;
    float duration = 5.0f;
    float startLifetime = 5.0f;
    float startSize = 1.0f;
    float startSpeed = 5.0f;
    bool loop = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    bool useUnscaledTime = false;

    // Restarts the clock; with children, nested systems too.
    void Play(bool withChildren = true);
    // Emission ends at once (headless, the effect is over).
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return m_playing; }
    bool isStopped() const { return !m_playing; }
    // Seconds since Play; for looping effects it wraps at the duration.
    float time() const { return m_time; }
    // Seconds since Play, never wrapped (the renderer ages particles by it).
    float age() const { return m_age; }

    // Every Play since the last reset, in total and by effect name (for tests and reports).
    static inline int playLog = 0;
    static int PlayCount(const std::string& effectName);
    static void ResetPlayLog();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool m_playing = false;
    float m_time = 0;
    float m_age = 0;  // time since Play, unwrapped
};
