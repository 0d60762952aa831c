// The building hub on the real game scene, headless. Entry: the pooled hub ("Building") spawned
// from a warm pool, with everything its components do when shown; exit: its despawn. Counters: new
// objects per entry or exit (warm: 0). A frame with the hub up: median and 99th percentile in
// microseconds, from each frame timed on its own.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchGame.h"
#include "data/GameRes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/PoolNames.h"
#include "publisher/DesktopSdkConfig.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"

namespace {

// The game scene past the hub's first visit, with money enough that the hub offers nothing for an
// ad.
class Game : public BenchGame {
public:
    Game() : BenchGame(6, false, 1, 1000000) { GameRes::SetFirstBuilding(1); }
};

const char* HubTemplate() {
    return SideScreens::Get(SideScreenId::Building).setPiece;
}

// The id the next object made would get: the difference of two is the objects made between.
uint64_t NextObjectId() {
    struct Probe : Object {};
    Probe p;
    return p.GetInstanceID() + 1;
}

// Times `timed` alone; `setUp` runs untimed before it each time. The counter: new objects per run.
template <class SetUp, class Timed>
void TimeAlone(benchmark::State& state, SetUp setUp, Timed timed) {
    double made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setUp();
        const uint64_t before = NextObjectId();
        state.ResumeTiming();
        timed();
        state.PauseTiming();
        made += static_cast<double>(NextObjectId() - before - 1);
        state.ResumeTiming();
    }
    state.counters["new_objects"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}

void BM_HubEntryWarm(benchmark::State& state) {
    Game game;
    GameObject* hub = BoardPool().Spawn(HubTemplate());  // built once: the pool is warm
    TimeAlone(
        state,
        [&] {
            BoardPool().Despawn(hub);
            game.engine->RunFrames(1);
        },
        [&] { hub = BoardPool().Spawn(HubTemplate()); });
}
BENCHMARK(BM_HubEntryWarm)->Unit(benchmark::kMicrosecond);

void BM_HubExitWarm(benchmark::State& state) {
    Game game;
    GameObject* hub = nullptr;
    TimeAlone(
        state,
        [&] {
            hub = BoardPool().Spawn(HubTemplate());
            game.engine->RunFrames(1);
        },
        [&] { BoardPool().Despawn(hub); });
}
BENCHMARK(BM_HubExitWarm)->Unit(benchmark::kMicrosecond);

// The first entry of a session builds the town (for comparison).
void BM_HubEntryCold(benchmark::State& state) {
    Game game;
    GameObject* hub = nullptr;
    TimeAlone(
        state,
        [&] {
            if (hub) BoardPool().Despawn(hub);
            BoardPool().Clear();
            game.engine->RunFrames(1);
        },
        [&] { hub = BoardPool().Spawn(HubTemplate()); });
}
BENCHMARK(BM_HubEntryCold)->Unit(benchmark::kMillisecond)->Iterations(5);

// Whole frames with the hub up, entered through its button, each timed on its own.
void BM_FrameWithHubUp(benchmark::State& state) {
    Game game;
    UIController::Instance()->onclickBtnBuilding();
    game.engine->RunFrames(120);  // the menu's clouds, then the hub's
    std::vector<double> us;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        game.engine->RunFrames(1);
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    if (us.empty()) return;
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}
BENCHMARK(BM_FrameWithHubUp)->Unit(benchmark::kMicrosecond);

}  // namespace
