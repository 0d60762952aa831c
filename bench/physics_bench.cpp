// Costs of the runner's physics: a controller move on a built road, and one fixed step of the
// world with a road, a moving controller and the triggers along it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kSegment = 3.0f;

// A headless scene with a straight road of `segments` boxes along +z, 20 triggers spread over
// its first part, and a runner at the start.
struct Road {
    std::unique_ptr<Engine> engine;
    CharacterController* runner = nullptr;
    float length = 0;

    explicit Road(int segments, int triggers = 20) {
        Debug::SetStderrLevel(LogType::Error);
        engine = std::make_unique<Engine>();
        SceneManager::RegisterScene(0, "Bench", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
        for (int i = 0; i < segments; ++i) {
            GameObject* go = GameObject::Create("Road");
            go->tag = "Ground";
            go->transform()->SetPosition({0, -0.5f, i * kSegment});
            go->AddComponent<BoxCollider>()->size = {4, 1, kSegment};
        }
        for (int i = 0; i < triggers; ++i) {
            GameObject* go = GameObject::Create("Item");
            go->tag = "Item";
            go->transform()->SetPosition({(i % 3 - 1) * 1.2f, 1, 6.0f + i * 4.5f});
            auto* box = go->AddComponent<BoxCollider>();
            box->size = {1, 1, 1};
            box->isTrigger = true;
        }
        GameObject* player = GameObject::Create("Player");
        runner = player->AddComponent<CharacterController>();
        runner->height = 1.72f;
        runner->radius = 0.3f;
        runner->center = {0, 0.86f, 0};
        length = segments * kSegment;
        // Settle on the road and let the first step see every collider once.
        for (int i = 0; i < 10; ++i) runner->Move({0, -0.1f, 0});
        Physics::Simulate(0.02f);
    }

    // Back to the start once the road (or the part with triggers) runs out.
    void Wrap(float end) {
        if (runner->transform->position().z > end) runner->transform->SetPosition({0, 0.1f, 0});
    }
};

// One Move of a runner at 5 units/s with gravity held at -2 units/s (its grounded value).
void BM_ControllerMove(benchmark::State& state) {
    Road road(static_cast<int>(state.range(0)), 0);
    const Vector3 motion{0, -2 * 0.02f, 5 * 0.02f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(road.runner->Move(motion));
        road.Wrap(road.length - 5);
    }
    state.counters["grounded"] = road.runner->isGrounded ? 1 : 0;
}
BENCHMARK(BM_ControllerMove)->Arg(300);

// The runner's two moves of a physics step (forward, then gravity), as the game makes them.
void BM_RunnerStepMoves(benchmark::State& state) {
    Road road(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) {
        road.runner->Move({0, 0, 5 * 0.02f});
        road.runner->Move({0, -2 * 0.02f, 0});
        road.Wrap(road.length - 5);
    }
}
BENCHMARK(BM_RunnerStepMoves)->Arg(300);

// One Physics::Simulate with the runner moved since the last one (teleported a step ahead, so
// that the move itself is not counted) and 20 triggers on the way.
void BM_SimulateStep(benchmark::State& state) {
    Road road(static_cast<int>(state.range(0)));
    Transform* t = road.runner->transform;
    for (auto _ : state) {
        Vector3 p = t->position();
        t->SetPosition({p.x, p.y, p.z > 95 ? 0 : p.z + 0.1f});
        Physics::Simulate(0.02f);
    }
}
BENCHMARK(BM_SimulateStep)->Arg(300)->Arg(1000);

// The same step with ten dynamic bodies (dropped banknotes) on the road, so that Bullet's
// dynamics step runs too.
void BM_SimulateStepWithBodies(benchmark::State& state) {
    Road road(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) {
        GameObject* go = GameObject::Create("MoneyDrop");
        go->transform()->SetPosition({(i % 3 - 1) * 0.8f, 1.0f + i * 0.3f, 10.0f + i});
        go->AddComponent<BoxCollider>()->size = {0.3f, 0.05f, 0.15f};
        go->AddComponent<Rigidbody>();
    }
    Transform* t = road.runner->transform;
    for (auto _ : state) {
        Vector3 p = t->position();
        t->SetPosition({p.x, p.y, p.z > 95 ? 0 : p.z + 0.1f});
        Physics::Simulate(0.02f);
    }
}
BENCHMARK(BM_SimulateStepWithBodies)->Arg(300)->Arg(1000);

// A whole runner step: the move and the world step after it.
void BM_MoveAndSimulate(benchmark::State& state) {
    Road road(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        road.runner->Move({0, -2 * 0.02f, 5 * 0.02f});
        Physics::Simulate(0.02f);
        road.Wrap(95);
    }
}
BENCHMARK(BM_MoveAndSimulate)->Arg(300)->Arg(1000);

}  // namespace
