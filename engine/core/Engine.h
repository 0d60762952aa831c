#pragma once
// The frame loop. One engine per process at a time; tests make one per test.
//  1 input  2 fixed steps (FixedUpdate, physics, triggers)  3 Update  4 routines, tweens
//  5 LateUpdate, deferred destroys, web completions, frame callbacks, scene switch
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"

struct EngineOptions {
    float fixedDeltaTime = 0.02f;
    uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // One frame of `unscaledDelta` seconds (headless runs use 1/60).
    void Frame(float unscaledDelta);
    void Frame() { Frame(kHeadlessFrame); }
    void RunFrames(int count);
    int64_t framesRun() const { return m_frames; }

    // Runs once per frame at step 5 (the main-thread queues hang here). Changes during that pass
    // follow the rule of events: a removed callback is not called again, an added one first runs
    // in the next frame.
    int AddFrameCallback(std::function<void()> fn);
    void RemoveFrameCallback(int id);
    // Runs `fn` once after `delay` seconds of scaled game time.
    void Schedule(float delay, std::function<void()> fn);

    // The player left the game (the window minimised or its focus lost) or came back: called
    // between frames by the front-end. Each change reaches the components once (OnApplicationPause).
    void ApplicationPause(bool paused);
    bool isPaused() const { return m_paused; }

    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

private:
    struct Timer {
        double remaining;
        std::function<void()> fn;
    };
    void RunFixedSteps();

    Event<> m_callbacks;
    std::vector<Timer> m_timers;
    double m_fixedAccumulator = 0;
    int64_t m_frames = 0;
    bool m_paused = false;
};
