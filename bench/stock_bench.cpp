// The stock game played headless by its built-in player, from the start of a launch (the menu of
// level 1) to its result closed, on an installation that has run before (its picture cache made):
// simulated seconds per wall second. And one frame of the game while its line is drawn.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "autoplay/SideGames.h"
#include "bench/BenchGame.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "publisher/MRXSDKManager.h"
#include "ui/menu/UIController.h"
#include "ui/stock/UpdateStock.h"

namespace {

SideGameDriver* AddDriver(uint64_t seed, bool autoplay) {
    MRXSDKManager::Instance()->InitSDK(nullptr);
    auto* driver = GameObject::Create("SideGameDriver")->AddComponent<SideGameDriver>();
    driver->game = SideGames::Find("stock");
    driver->autoplay = autoplay;
    driver->seed = seed;
    return driver;
}

// Plays one game; seconds of wall time, and of simulated time in `simulated`.
double PlayOnce(const std::filesystem::path& installation, uint64_t seed, double& simulated) {
    BenchGame game(1, false, seed, 5000, installation);
    PlayerPrefsUtil::SetCountXnStock(1);
    SideGameDriver* driver = AddDriver(seed, true);
    auto start = std::chrono::steady_clock::now();
    double t0 = Time::unscaledTimeAsDouble();
    for (int i = 0; i < 60 * 120 && !driver->game->ended(); ++i) game.engine->Frame(1.0f / 60);
    simulated = Time::unscaledTimeAsDouble() - t0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StockRun(benchmark::State& state) {
    const auto installation =
        std::filesystem::temp_directory_path() / ("notedash-bench-stock-" + std::to_string(::getpid()));
    double simulated = 0, wall = 0, once = 0;
    PlayOnce(installation, 99, once);  // the first launch
    uint64_t seed = 1;
    for (auto _ : state) {
        double sim = 0;
        double seconds = PlayOnce(installation, seed++, sim);
        simulated += sim;
        wall += seconds;
        state.SetIterationTime(seconds);
    }
    std::error_code ec;
    std::filesystem::remove_all(installation, ec);
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
}

// A frame with the line being drawn (the run is started again whenever it ends).
void BM_StockFrame(benchmark::State& state) {
    BenchGame game(1, false, 1, 1 << 30);
    AddDriver(1, false);
    game.engine->RunFrames(60);
    UpdateStock* stock = UIController::Instance()->stockPanel->GetComponent<UpdateStock>();
    for (auto _ : state) {
        if (!stock->m_IsStart) {
            state.PauseTiming();
            stock->m_BtnFreeStock->SetActive(true);
            stock->OnClickFree();
            state.ResumeTiming();
        }
        game.engine->RunFrames(1);
    }
}

}  // namespace

BENCHMARK(BM_StockRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_StockFrame)->Unit(benchmark::kMicrosecond);
