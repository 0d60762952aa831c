/*
 * Drives the game one frame at a time. Frame takes input and time first, runs as many fixed steps
 * as the accumulated time allows, then goes through updates, routines, tweens, timers, late
 * updates, destroys and queued completions, with a pending scene load last. Constructing an engine
 * resets process-wide state and makes it the current one; destroying it tears that state down.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/FixedStepPoses.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/gui/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/web/WebRequest.h"

namespace {
Engine* g_current = nullptr;

void ForEachScene(void (Scene::*phase)()) {
    if (Scene* s = SceneManager::PersistentScene()) (s->*phase)();
    // Looked up only after the persistent scene has finished the phase, so a change of active
    // scene made there already counts.
    if (Scene* s = SceneManager::GetActiveScene()) (s->*phase)();
}
}  // namespace

Engine::Engine(EngineOptions options) {
    if (g_current) Debug::LogError("A second Engine was created; the first one is replaced");
    g_current = this;
    Time::Reset();
    Time::SetFixedDeltaTime(options.fixedDeltaTime);
    Random::InitState(options.seed);
    Input::Reset();
    // Render settings are process-wide statics; each engine starts from the defaults.
    RenderSettings::Reset();
    QualitySettings::Reset();
    ParticleSystem::ResetPlayLog();
    Application::ResetQuit();
    Application::targetFrameRate = 60;
}

Engine::~Engine() {
    // Raised before the scenes shut down, so code that runs during the teardown can see
    // isQuitting().
    Application::Quit();
    SceneManager::Shutdown();
    SceneManager::ClearRegistry();
    Routines::StopAll();
    Routines::Tick(0, 0);
    Tweens::KillAll(false);
    WebRequest::AbortAll();
    Physics::Reset();
    Input::Reset();
    // An engine that a newer one has replaced must not clear the newer one's registration.
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::RunFixedSteps() {
    const float step = Time::fixedDeltaTime();
    // The remainder carries over between frames: with a 0.02 s step, a 0.05 s frame starting from
    // zero runs two steps and leaves 0.01, which gives an alpha of 0.5.
    m_fixedAccumulator += Time::deltaTime();
    // A little slack so that 1/60 frames give exactly the expected number of 0.02 s steps.
    while (m_fixedAccumulator + 1e-6 >= step) {
        m_fixedAccumulator -= step;
        Time::BeginFixedStep();
        // The two pose calls bracket the starts, fixed updates and physics, so movement made by
        // any of them belongs to the step.
        FixedStepPoses::BeforeStep();
        ForEachScene(&Scene::RunStarts);
        ForEachScene(&Scene::RunFixedUpdate);
        Physics::Simulate(step);
        FixedStepPoses::AfterStep();
        Time::EndFixedStep();
    }
    // The slack above can leave the remainder slightly below zero; SetAlpha clamps that to 0.
    FixedStepPoses::SetAlpha(step > 0 ? static_cast<float>(m_fixedAccumulator / step) : 1.0f);
}

void Engine::Frame(float unscaledDelta) {
    // 1. Input.
    Input::BeginFrame();
    Time::BeginFrame(unscaledDelta);
    ++m_frames;

    // 2. Fixed steps; a time scale of 0 gives none.
    RunFixedSteps();

    // 3. Update.
    ForEachScene(&Scene::RunStarts);
    ForEachScene(&Scene::RunUpdate);

    // 4. Routines, then tweens, then scaled timers.
    Routines::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
    Tweens::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
    if (!m_timers.empty()) {
        std::vector<Timer> due;
        for (auto& t : m_timers) t.remaining -= Time::deltaTime();
        // The tolerance absorbs rounding, so a 0.05 s timer is due on its third countdown of 1/60
        // s. The stable partition runs timers due together in the order they were scheduled, not
        // by how long each is overdue.
        auto split = std::stable_partition(m_timers.begin(), m_timers.end(),
                                           [](const Timer& t) { return t.remaining > 1e-6; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(m_timers.end()));
        // Due timers leave the list before any of them runs, because a callback may call Schedule,
        // which can reallocate m_timers. A timer added that way is first counted down in the next
        // frame.
        m_timers.erase(split, m_timers.end());
        for (auto& t : due) t.fn();
    }

    // 5. LateUpdate, deferred destroys, completions queued for the main thread, scene switch.
    ForEachScene(&Scene::RunLateUpdate);
    // Flushed here and again below, because web completions and frame callbacks can destroy more
    // objects, and those should go before a scene switch.
    ForEachScene(&Scene::FlushDestroys);
    WebRequest::Poll();
    m_callbacks.Invoke();
    ForEachScene(&Scene::FlushDestroys);
    SceneManager::ApplyPendingLoad();
}

void Engine::ApplicationPause(bool paused) {
    // Pausing only notifies components. Frame does not look at m_paused, so whether frames go on
    // is up to the caller.
    if (paused == m_paused) return;
    m_paused = paused;
    if (Scene* s = SceneManager::PersistentScene()) s->BroadcastApplicationPause(paused);
    if (Scene* s = SceneManager::GetActiveScene()) s->BroadcastApplicationPause(paused);
}

void Engine::RunFrames(int count) {
    // A quit requested during a frame lets that frame finish and prevents the next.
    for (int i = 0; i < count && !Application::isQuitting(); ++i) Frame();
}

int Engine::AddFrameCallback(std::function<void()> fn) {
    return m_callbacks.AddListener(std::move(fn));
}

void Engine::RemoveFrameCallback(int id) {
    m_callbacks.RemoveListener(id);
}

void Engine::Schedule(float delay, std::function<void()> fn) {
    m_timers.push_back({delay, std::move(fn)});
}

void Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    // Without an engine there is nothing to count the delay down, so the object is destroyed at
    // once.
    if (delay <= 0 || !Engine::Current()) {
        Destroy(obj);
        return;
    }
    // A handle, not the raw pointer, because the object may be gone before the timer fires; the
    // callback then does nothing.
    Handle<GameObject> h(obj);
    Engine::Current()->Schedule(delay, [h] {
        if (GameObject* g = h.get()) Destroy(g);
    });
}
