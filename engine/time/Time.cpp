/*
 * Holds the game's clocks in one global state, which the frame loop advances and the getters read.
 * BeginFrame moves the scaled and unscaled clocks. Between BeginFixedStep and EndFixedStep,
 * deltaTime and time answer with the fixed step and the fixed clock instead.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace {

struct TimeState {
    float delta = 0;
    float unscaledDelta = 0;
    float fixedDelta = 0.02f;
    float scale = 1;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    int64_t frames = 0;
    bool inFixed = false;
};

TimeState g;

}  // namespace

float Time::deltaTime() { return g.inFixed ? g.fixedDelta : g.delta; }
float Time::unscaledDeltaTime() { return g.unscaledDelta; }
float Time::fixedDeltaTime() { return g.fixedDelta; }
float Time::timeScale() { return g.scale; }
void Time::SetTimeScale(float scale) { g.scale = std::max(0.0f, scale); }
float Time::time() { return static_cast<float>(g.inFixed ? g.fixedTime : g.time); }
float Time::unscaledTime() { return static_cast<float>(g.unscaledTime); }
double Time::timeAsDouble() { return g.time; }
double Time::unscaledTimeAsDouble() { return g.unscaledTime; }
float Time::fixedTime() { return static_cast<float>(g.fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(g.unscaledTime); }
int64_t Time::frameCount() { return g.frames; }
bool Time::inFixedTimeStep() { return g.inFixed; }
float Time::maximumDeltaTime() { return 1.0f / 3.0f; }

void Time::Reset() { g = TimeState{}; }

void Time::BeginFrame(float unscaledDelta) {
    g.unscaledDelta = unscaledDelta;
    // The cap applies after scaling and to the scaled delta alone: a 0.5 s frame at scale 1 adds
    // 0.333 s to time but 0.5 s to unscaledTime.
    g.delta = std::min(unscaledDelta * g.scale, maximumDeltaTime());
    g.time += g.delta;
    g.unscaledTime += unscaledDelta;
    ++g.frames;
}

void Time::BeginFixedStep() { g.inFixed = true; }

void Time::EndFixedStep() {
    g.inFixed = false;
    // Added after the step, so the first step sees time 0 and the second 0.02.
    g.fixedTime += g.fixedDelta;
}

void Time::SetFixedDeltaTime(float dt) { g.fixedDelta = std::max(0.0001f, dt); }
