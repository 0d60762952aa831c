#pragma once
// Moves work from the native SDK's threads onto the main thread. Queued actions run on the next frame;
// delayed ones on the first frame whose game clock has reached their time. The queue itself outlives
// the component, so a report from another thread is never lost to a missing object; the component
// (on a kept object named "Loom") runs it once per frame.
#include <any>
#include <atomic>
#include <functional>

#include "engine/core/Component.h"

class Loom : public Component {
public:
    using Action = std::function<void(std::any)>;

    static inline int maxThreads = 8;
    static inline std::atomic<int> numThreads{0};
    static inline bool initialized = false;

    // Main thread: creates the kept "Loom" object on first use. Other threads get what exists (or null).
    static Loom* Current();
    static void Initialize() { Current(); }

    // Any thread. `time` is a delay in seconds of game time.
    static void QueueOnMainThread(Action action, std::any param);
    static void QueueOnMainThread(Action action, std::any param, float time);
    static void QueueOnMainThread(std::function<void()> action, float time = 0.0f);

    // Runs `action` on a background thread once fewer than maxThreads are running (waiting meanwhile).
    static void RunAsync(std::function<void()> action);

    // Queued items not yet run (for tests and diagnostics).
    static size_t PendingCount();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One frame's batch: the queued actions in order, then the delayed ones that are due. Main thread.
    void RunQueued();

private:
    int m_frameCallback = 0;
};
