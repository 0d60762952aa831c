#pragma once
// Game time as the frame loop advances it. Headless runs simulate it, so it is deterministic.
#include <cstdint>

class Time {
public:
    static float deltaTime();          // scaled frame time (capped), or the fixed step inside FixedUpdate
    static float unscaledDeltaTime();  // frame time before scaling
    static float fixedDeltaTime();     // 0.02 s
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();               // scaled seconds since start
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float fixedTime();
    static float realtimeSinceStartup();
    static int64_t frameCount();
    static bool inFixedTimeStep();

    // Engine loop only.
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void SetFixedDeltaTime(float dt);
    static float maximumDeltaTime();  // cap of the scaled frame delta, 1/3 s
};
