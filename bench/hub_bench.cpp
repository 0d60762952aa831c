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

#include "content/Scenes.h"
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

// The game scene headless on a throwaway store, past the hub's first visit, with money enough that
// the hub offers nothing for an ad.
class Game {
public:
    Game() {
        Debug::SetStderrLevel(LogType::Error);
        m_dir = std::filesystem::temp_directory_path() / ("notedash-hub-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        Application::SetPersistentDataPath(m_dir.string());
        Application::SetHeadless(true);
        PlayerPrefs::Open((m_dir / "prefs.sqlite").string());
        ConfigureDesktopSdk({});
        GameRes::SetLevel(6);
        GameRes::SetFirstBuilding(1);
        GameRes::SetGold(1000000);
        Content::SetSceneOptions({.showSplash = false});
        engine = std::make_unique<Engine>(EngineOptions{.seed = 1});
        SceneManager::RegisterScene(0, "Game", Content::BuildGameScene);
        SceneManager::LoadSceneNow(0);
        engine->RunFrames(2);
    }
    ~Game() {
        engine.reset();
        ShutdownDesktopSdk();
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        Content::SetSceneOptions({});
    }
    std::unique_ptr<Engine> engine;

private:
    std::filesystem::path m_dir;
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

void BM_HubEntryWarm(benchmark::State& state) {
    Game game;
    BoardPool().Despawn(BoardPool().Spawn(HubTemplate()));  // built once: the pool is warm
    game.engine->RunFrames(1);
    double made = 0;
    for (auto _ : state) {
        const uint64_t before = NextObjectId();
        GameObject* hub = BoardPool().Spawn(HubTemplate());
        state.PauseTiming();
        made += static_cast<double>(NextObjectId() - before - 1);
        BoardPool().Despawn(hub);
        state.ResumeTiming();
    }
    state.counters["new_objects"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HubEntryWarm)->Unit(benchmark::kMicrosecond);

void BM_HubExitWarm(benchmark::State& state) {
    Game game;
    BoardPool().Despawn(BoardPool().Spawn(HubTemplate()));
    game.engine->RunFrames(1);
    double made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* hub = BoardPool().Spawn(HubTemplate());
        state.ResumeTiming();
        const uint64_t before = NextObjectId();
        BoardPool().Despawn(hub);
        state.PauseTiming();
        made += static_cast<double>(NextObjectId() - before - 1);
        state.ResumeTiming();
    }
    state.counters["new_objects"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HubExitWarm)->Unit(benchmark::kMicrosecond);

// The first entry of a session builds the town (for comparison).
void BM_HubEntryCold(benchmark::State& state) {
    Game game;
    double made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BoardPool().Clear();
        game.engine->RunFrames(1);
        state.ResumeTiming();
        const uint64_t before = NextObjectId();
        GameObject* hub = BoardPool().Spawn(HubTemplate());
        state.PauseTiming();
        made += static_cast<double>(NextObjectId() - before - 1);
        BoardPool().Despawn(hub);
        state.ResumeTiming();
    }
    state.counters["new_objects"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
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
