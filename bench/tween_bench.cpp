// Cost of advancing tweens: one Tick over many running move tweens, and the whole life of a
// burst of short tweens (a coin shower: create, run, complete, free).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenFactories.h"

namespace {

// The engine member is constructed before the constructor body although it is declared below it,
// so it is there when the scene loads.
struct Scene1 {
    Scene1() {
        Debug::SetStderrLevel(LogType::Error);
        SceneManager::RegisterScene(0, "Bench", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
    }
    Engine engine;
};

std::vector<Transform*> MakeTransforms(int n) {
    std::vector<Transform*> out;
    for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("t")->transform());
    return out;
}

void BM_TickRunningMoves(benchmark::State& state) {
    // Endless yoyo loops keep the tweens from finishing, so each Tick advances the full number
    // however many iterations run.
    Scene1 scene;
    for (Transform* t : MakeTransforms(static_cast<int>(state.range(0))))
        DOMove(t, {1, 2, 3}, 1).SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state) Tweens::Tick(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickRunningMoves)->Arg(100)->Arg(1000);

void BM_TickRunningSequences(benchmark::State& state) {
    Scene1 scene;
    for (Transform* t : MakeTransforms(static_cast<int>(state.range(0)))) {
        Sequence s = DOTween::Sequence();
        // One loop lasts 0.25 seconds, about 15 ticks, so the average includes both scales, the
        // step between them and the restart. Items are counted as sequences, not as single scales.
        s.Append(DOScale(t, 1.5f, 0.15f)).Append(DOScale(t, 1, 0.1f)).SetLoops(-1);
    }
    for (auto _ : state) Tweens::Tick(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickRunningSequences)->Arg(100)->Arg(1000);

void BM_BurstOfShortTweens(benchmark::State& state) {
    Scene1 scene;
    std::vector<Transform*> coins = MakeTransforms(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (Transform* t : coins) DOMove(t, {0, 5, 0}, 0.1f).OnComplete([] {});
        // Six ticks add up to about 0.1 seconds, where rounding could leave a tween just short of
        // its end. The seventh passes it, so a burst is over before the next starts on the same
        // transforms.
        for (int frame = 0; frame < 7; ++frame) Tweens::Tick(1.0f / 60, 1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BurstOfShortTweens)->Arg(50)->Arg(500);

}  // namespace
