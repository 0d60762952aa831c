// Cost of one engine frame with many active objects: updates, fixed steps and the trigger diff.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

namespace {

// Writes its transform every frame, so it costs a changed transform as well as an update call.
struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 1;
        transform->SetLocalEulerAngles({0, angle, 0});
    }
};

struct Walker : Component {
    CharacterController* cc = nullptr;
    void Awake() override { cc = GetComponent<CharacterController>(); }
    void FixedUpdate() override { cc->Move({0, -0.05f, 0.1f}); }
};

// `objects` active objects in all: a road of static boxes, spinning props, triggers along the
// road and one controller running through them.
void BuildScene(int objects) {
    auto* runner = GameObject::Create("Runner");
    runner->transform()->SetPosition({0, 1.1f, 0});
    // Must be added before Walker, which looks the controller up in Awake and uses it unchecked in
    // every fixed step.
    runner->AddComponent<CharacterController>();
    runner->AddComponent<Walker>();
    // The runner is one of the total. For 500 the loop makes 499: 125 boxes, 125 spinners, 125
    // triggers and 124 objects given no component here.
    for (int i = 0; i < objects - 1; ++i) {
        auto* go = GameObject::Create("Obj");
        go->transform()->SetPosition({(i % 3 - 1) * 2.0f, 0, i * 0.5f});
        switch (i % 4) {
            case 0: go->AddComponent<BoxCollider>()->size = {2, 0.2f, 2}; break;
            case 1: go->AddComponent<Spinner>(); break;
            case 2: {
                auto* t = go->AddComponent<BoxCollider>();
                t->isTrigger = true;
                // Replaces the lane position set above, putting the trigger on the runner's own
                // line at x = 0.
                go->transform()->SetPosition({0, 1, i * 0.5f});
                break;
            }
            default: break;
        }
    }
}

void BM_Frame(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Engine engine;
    SceneManager::RegisterScene(0, "Bench", [](Scene&) {});
    SceneManager::LoadSceneNow(0);
    BuildScene(static_cast<int>(state.range(0)));
    // Frames run before the timing keep first-time work out of the measurement.
    engine.RunFrames(10);
    for (auto _ : state) engine.Frame();
    // Counting objects times frames makes the reported rate objects per second, comparable between
    // 500 and 2000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// All 500 objects spin here, against 125 of the 500 in BM_Frame, so subtracting one time from the
// other does not give the cost of physics.
void BM_FrameUpdatesOnly(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Engine engine;
    SceneManager::RegisterScene(0, "Bench", [](Scene&) {});
    SceneManager::LoadSceneNow(0);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("S")->AddComponent<Spinner>();
    engine.RunFrames(2);
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdatesOnly)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
