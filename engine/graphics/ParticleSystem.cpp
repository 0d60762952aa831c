/*
 * Runs the clock of a particle effect and counts how often effects are played. Play restarts the
 * clock and logs the start, Update advances it while playing, and a one-shot effect ends itself
 * there. Play, Stop and Clear reach nested systems through ForSystems.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace {
std::map<std::string, int>& Counts() {
    static std::map<std::string, int> counts;
    return counts;
}

template <class F>
void ForSystems(ParticleSystem* self, bool withChildren, F&& fn) {
    if (!withChildren) {
        fn(self);
        return;
    }
    for (ParticleSystem* ps : self->gameObject->GetComponentsInChildren<ParticleSystem>(false)) fn(ps);
}
}  // namespace

int ParticleSystem::PlayCount(const std::string& effectName) {
    auto it = Counts().find(effectName);
    return it == Counts().end() ? 0 : it->second;
}

void ParticleSystem::ResetPlayLog() {
    playLog = 0;
    Counts().clear();
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* ps) {
        ps->m_playing = true;
        ps->m_time = ps->m_age = 0;
        ++playLog;
        // A name not seen before starts at 0 in the map, so its first play gives 1.
        ++Counts()[ps->effectName];
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* ps) { ps->m_playing = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    // Rewinds the clock only; a playing system goes on from 0.
    ForSystems(this, withChildren, [](ParticleSystem* ps) { ps->m_time = ps->m_age = 0; });
}

void ParticleSystem::OnEnable() {
    // Only this system: nested ones play on their own enable.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    m_playing = false;
}

void ParticleSystem::Update() {
    if (!m_playing) return;
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    m_age += dt;
    if (loop) {
        // At a duration of 5, an age of 12 gives 2. A duration of 0 is caught because fmod by zero
        // yields NaN.
        m_time = duration > 0 ? std::fmod(m_age, duration) : 0.0f;
        return;
    }
    // With duration and lifetime both 5, time stops at 5 while the system plays on until age 10.
    m_time = std::min(m_age, duration);
    // A one-shot effect lasts while its last particles live.
    if (m_age >= duration + startLifetime) m_playing = false;
}
