#pragma once
// Hands work from any thread to the main thread; the queued actions run once per frame, in order.
#include <functional>

#include "common/Singleton.h"
#include "engine/routine/Routine.h"

class MainThreadQueue;

class MainThreadDispatcher : public Singleton<MainThreadDispatcher> {
public:
    // Any thread.
    static void Enqueue(std::function<void()> action);
    // Any thread: the routine is started on the main thread, owned by the dispatcher.
    static void Enqueue(Routine routine);

    void Awake() override;
    void OnDestroy() override;

    // Runs everything queued, including what the running actions queue. Main thread.
    void RunQueued();

private:
    static MainThreadQueue& Queue();
    int m_frameCallback = 0;
};
