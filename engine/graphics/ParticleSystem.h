#pragma once
// A named particle effect. Headless it only keeps its state and clock; the renderer draws it
// from these values and the look its builder gave it.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// How the particles of an effect look and move (the renderer's stand-in for a particle material
// and its modules).
struct ParticleLook {
    enum class Axis { Forward, WorldUp, Sphere };
    Color colors[3] = {Color::white(), Color::white(), Color::white()};
    int colorCount = 1;
    bool tintByStartColor = true;  // colours multiply the system's start colour
    Axis axis = Axis::Forward;
    float coneDegrees = 25;  // half angle around the axis
    float gravity = 0;       // units/s^2, downward
    float drag = 0;          // 1/s
    float aspect = 1;        // width / height of a particle
    float endSize = 0.3f;    // size at the end of life, a fraction of the start size
    float speedScale = 1;
};

class ParticleSystem : public Component {
public:
    std::string effectName;
    ParticleLook look;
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
