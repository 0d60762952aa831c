/*
 * Carries work from any thread to the main thread and starts background tasks. The
 * QueueOnMainThread overloads all end in one shared queue, which the frame callback registered in
 * Awake drains through RunQueued while the component is active and enabled. The queue lives apart
 * from the component, so work may be queued before a Loom exists, but it waits until one is there
 * to run it.
 */
#include "publisher/Loom.h"

#include <chrono>
#include <exception>
#include <thread>
#include <utility>

#include "common/MainThreadQueue.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace {

// Read by other threads through Current().
std::atomic<Loom*> g_current{nullptr};
// Starts as the thread that initialises the statics; Awake then sets it to the thread that runs
// the component.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};

// Immediate and delayed lists behind one lock.
MainThreadQueue& Queue() {
    static MainThreadQueue* queue = new MainThreadQueue();  // reachable from threads that outlive the scene
    return *queue;
}

bool OnMainThread() {
    return std::this_thread::get_id() == g_mainThread;
}

}  // namespace

Loom* Loom::Current() {
    // Without a Loom, another thread or a quitting application gets null here, so callers must
    // check the result.
    if (Loom* l = g_current.load(); l || !OnMainThread() || Application::isQuitting()) return l;
    initialized = true;
    GameObject* go = GameObject::Create("Loom");
    if (!go) return nullptr;
    DontDestroyOnLoad(go);
    go->AddComponent<Loom>();
    // Awake has put the new component into g_current, so it is read again.
    return g_current.load();
}

void Loom::QueueOnMainThread(Action action, std::any param) {
    QueueOnMainThread(std::move(action), std::move(param), 0.0f);
}

void Loom::QueueOnMainThread(Action action, std::any param, float time) {
    if (!action) return;
    auto run = [action = std::move(action), param = std::move(param)] { action(param); };
    // The negated test sends NaN to the immediate list along with zero and negative delays.
    if (!(time > 0.0f)) {
        Queue().Enqueue(std::move(run));
    } else if (OnMainThread()) {
        // At game time 12.5 a delay of 2 makes the action due at 14.5.
        Queue().EnqueueAt(std::move(run), Time::time() + time);
    } else {
        // Game time is the main thread's; other threads count from the clock of the last batch.
        Queue().EnqueueDelayed(std::move(run), time);
    }
}

void Loom::QueueOnMainThread(std::function<void()> action, float time) {
    if (!action) return;
    QueueOnMainThread([action = std::move(action)](std::any) { action(); }, std::any(), time);
}

void Loom::RunAsync(std::function<void()> action) {
    if (!action) return;
    // Called from the main thread, this makes sure a Loom exists to run whatever the task queues
    // later.
    Current();
    while (numThreads.load() >= maxThreads) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Counted before the thread starts, so a thread not yet scheduled already holds its place.
    numThreads.fetch_add(1);
    std::thread([action = std::move(action)] {
        // An exception leaving a std::thread ends the process. Catching it here also lets the
        // count below go down again.
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Loom: background task failed: ") + e.what());
        } catch (...) {
            Debug::LogError("Loom: background task failed");
        }
        numThreads.fetch_sub(1);
    }).detach();
}

size_t Loom::PendingCount() {
    return Queue().PendingCount();
}

void Loom::Awake() {
    g_current = this;
    g_mainThread = std::this_thread::get_id();
    if (Engine* engine = Engine::Current()) {
        // The callback captures this, so OnDestroy has to remove it before the component goes
        // away.
        m_frameCallback = engine->AddFrameCallback([this] {
            if (isActiveAndEnabled()) RunQueued();
        });
    } else {
        Debug::LogError("Loom: no engine is running; queued actions will not run");
    }
}

void Loom::OnEnable() {
    g_current = this;
}

void Loom::OnDisable() {
    Loom* self = this;
    // Clears the pointer only if it still names this component; a Loom that took over since then
    // stays current.
    g_current.compare_exchange_strong(self, nullptr);
}

void Loom::OnDestroy() {
    Loom* self = this;
    g_current.compare_exchange_strong(self, nullptr);
    if (m_frameCallback != 0) {
        if (Engine* engine = Engine::Current()) engine->RemoveFrameCallback(m_frameCallback);
        m_frameCallback = 0;
    }
    // Work meant for this run of the game must not reach the next one.
    if (Application::isQuitting()) Queue().Clear();
}

void Loom::RunQueued() {
    Queue().RunPending(Time::time());
}
