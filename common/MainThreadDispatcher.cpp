/*
 * Ties one process-wide queue to the engine's frame. Both Enqueue overloads only add to that
 * queue, so work may be queued before a dispatcher exists; it waits until Awake has claimed the
 * instance and registered the frame callback that drains it. OnDestroy undoes the registration.
 */
#include "common/MainThreadDispatcher.h"

#include <memory>
#include <utility>

#include "common/MainThreadQueue.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

MainThreadQueue& MainThreadDispatcher::Queue() {
    static MainThreadQueue* queue = new MainThreadQueue();  // reachable from threads that outlive the scene
    return *queue;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Queue().Enqueue(std::move(action));
}

void MainThreadDispatcher::Enqueue(Routine routine) {
    // std::function needs a copyable callable, so the routine is held by a shared pointer and
    // moved out when the action runs. With no dispatcher at that moment, it is dropped unstarted.
    auto held = std::make_shared<Routine>(std::move(routine));
    Queue().Enqueue([held] {
        if (MainThreadDispatcher* d = Instance()) d->StartCoroutine(std::move(*held));
    });
}

void MainThreadDispatcher::Awake() {
    if (!ClaimInstance(this)) {
        Destroy(this);
        return;
    }
    if (Engine* engine = Engine::Current()) {
        m_frameCallback = engine->AddFrameCallback([this] { RunQueued(); });
    } else {
        Debug::LogError("MainThreadDispatcher: no engine is running; queued actions will not run");
    }
}

void MainThreadDispatcher::OnDestroy() {
    // A duplicate rejected in Awake never registered a callback, so it leaves here without
    // touching the shared queue.
    if (m_frameCallback == 0) return;
    if (Engine* engine = Engine::Current()) engine->RemoveFrameCallback(m_frameCallback);
    m_frameCallback = 0;
    // Work meant for this run of the game must not reach the next one.
    if (Application::isQuitting()) Queue().Clear();
}

void MainThreadDispatcher::RunQueued() {
    Queue().RunUntilEmpty(Time::time());
}
