// Cost of a pooled level object: spawn + despawn on a warm pool, and the first build (cold).
// The template is a banknote-sized object: a root with two components and three children.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/Poolable.h"

namespace {

// The empty Update leaves the component with no work of its own, so the timings show what the pool
// and the object tree cost.
struct Spin : Component {
    float speed = 90;
    void Update() override {}
};

// OnSpawned only bumps a counter, so implementing IPoolable adds almost nothing to a spawn beyond
// the hook itself.
struct Value : Component, IPoolable {
    int amount = 10;
    int spawns = 0;
    void OnSpawned() override { ++spawns; }
};

// The engine is created before the scene is loaded, and the pool comes last. Teardown runs the
// other way: the destructor drops the pool, then the engine, and templates goes after both as a
// member, so the registry given to the pool outlives it.
class World {
public:
    World() {
        Debug::SetStderrLevel(LogType::Error);
        engine = std::make_unique<Engine>();
        SceneManager::RegisterScene(0, "Bench", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
        templates.Register("Note", [] {
            GameObject* root = GameObject::Create("note");
            root->AddComponent<Spin>();
            root->AddComponent<Value>()->amount = 10;
            for (const char* part : {"Paper", "Band", "Shadow"}) GameObject::Create(part, root->transform());
            return root;
        });
        pool = std::make_unique<ObjectPool>("Bench", templates);
    }
    ~World() {
        pool.reset();
        engine.reset();
    }

    TemplateRegistry templates;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ObjectPool> pool;
};

void BM_SpawnDespawnWarm(benchmark::State& state) {
    World w;
    GameObject* anchor = GameObject::Create("Anchor");
    w.pool->Prewarm("Note", 1);
    // Taken after the prewarm as a baseline. One object is out at a time, so a warm pool never has
    // to build a second; a changed count at the end marks the run as an error.
    const int created = w.pool->createdCount();
    float x = 0;
    for (auto _ : state) {
        GameObject* g = w.pool->Spawn("Note", {x, 1, 0}, Quaternion::identity(), anchor->transform());
        w.pool->Despawn(g);
        x += 0.5f;
    }
    if (w.pool->createdCount() != created) state.SkipWithError("warm pool built new objects");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnDespawnWarm);

// A level's worth at once: spawn N, then despawn N, per object.
void BM_SpawnDespawnWarmLevel(benchmark::State& state) {
    World w;
    const int n = static_cast<int>(state.range(0));
    w.pool->Prewarm("Note", n);
    std::vector<GameObject*> live(n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            live[i] = w.pool->Spawn("Note", {static_cast<float>(i), 0, 0}, Quaternion::identity());
        // Returns the whole level in one call, so the pointers in live are stale from here until
        // the next round of spawns overwrites them.
        w.pool->DespawnAll();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpawnDespawnWarmLevel)->Arg(100)->Arg(1000);

void BM_SpawnCold(benchmark::State& state) {
    World w;
    // Nothing is despawned here, so no instance comes back for reuse and each spawn has to build
    // one. Every 1024 objects the clock is paused while they are destroyed and a frame is run,
    // which keeps memory bounded and the cleanup out of the result. The reserve avoids vector
    // growth inside the timed part.
    std::vector<GameObject*> built;
    built.reserve(1024);
    for (auto _ : state) {
        built.push_back(w.pool->Spawn("Note", {0, 0, 0}, Quaternion::identity()));
        if (built.size() == 1024) {
            state.PauseTiming();
            for (GameObject* g : built) Destroy(g);
            w.engine->Frame();
            built.clear();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnCold);

}  // namespace
