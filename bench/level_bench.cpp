// Level building on the real game scene and assets. Cold: the pool is empty, every object of the
// level is built. Warm: the same level again, everything comes back from the pool (no new object).
// Counters: objects per build, new objects per build, time per object. Also a whole level
// played by the built-in player, in simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "autoplay/RunDriver.h"
#include "bench/BenchGame.h"
#include "engine/pool/PoolManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/PoolNames.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"

namespace {

// The level benchmarks also empty the pool and build again.
class Game : public BenchGame {
public:
    using BenchGame::BenchGame;
    void Build() { LoadMap::Instance()->Load(true, false); }
    // Everything of the level back in the pool, and the pool emptied.
    void EmptyPool() {
        LoadMap::Instance()->ResetMap();
        BoardPool().Clear();
        engine->RunFrames(1);
    }
};

void BuildLevel(benchmark::State& state, bool warm) {
    const int level = static_cast<int>(state.range(0));
    Game game(level);
    double objects = 0, created = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) game.EmptyPool();
        int before = BoardPool().createdCount();
        state.ResumeTiming();
        game.Build();
        state.PauseTiming();
        objects += LoadMap::Instance()->ListOb4Pool.size();
        created += BoardPool().createdCount() - before;
        game.engine->RunFrames(1);
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["objects"] = objects / n;
    state.counters["new_objects"] = created / n;
    // Seconds per object (printed with its SI prefix: "21u" is 21 microseconds).
    state.counters["per_object"] =
        benchmark::Counter(objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(level >= 21 ? "random level" : "fixed level");
}

void BM_LevelBuildCold(benchmark::State& state) {
    BuildLevel(state, false);
}
void BM_LevelBuildWarm(benchmark::State& state) {
    BuildLevel(state, true);
}

void BM_AutoplayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double simulated = 0, wall = 0;
    std::string ending;
    for (auto _ : state) {
        Game game(level, true);
        auto start = std::chrono::steady_clock::now();
        double t0 = Time::unscaledTimeAsDouble();
        for (int i = 0; i < 60 * 600 && !RunDriver::Read().ended; ++i) game.engine->Frame(1.0f / 60);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += Time::unscaledTimeAsDouble() - t0;
        wall += seconds;
        state.SetIterationTime(seconds);
        ending = RunDriver::Read().ending;
    }
    // Levels 11 and 13 end in a fight and on the building board, 8 at the status gate.
    state.SetLabel(ending);
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
}

}  // namespace

// One frame of the game scene with the main menu up (arg 0) or the results panel up (arg 1): the
// interface's share of a frame when nothing runs.
void BM_InterfaceFrame(benchmark::State& state) {
    Game game(3);
    if (state.range(0) == 1) {
        GameManager::Instance()->WinGame(0);
        game.engine->RunFrames(5);
    }
    for (auto _ : state) game.engine->RunFrames(1);
}

// A map of N copies of one item at one spot (a broken map at the record limit): the build and the
// first physics step after it, whose trigger pass once cost the square of the pile.
void BM_PileOfCopies(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    auto overlay = std::filesystem::temp_directory_path() / ("notedash-pile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(overlay / "Map");
    {
        std::string record = R"("{\"nameObject\":\"Money10\",\"posX\":0,\"posY\":1,\"posZ\":10,\"rotX\":0,)"
                             R"(\"rotY\":0,\"rotZ\":0,\"scaX\":1,\"scaY\":1,\"scaZ\":1}")";
        std::ofstream out(overlay / "Map/Map 1.json");
        out << "{\"m_ListObjects\": [";
        for (int i = 0; i < copies; ++i) out << (i ? "," : "") << record;
        out << "], \"m_ListDoor\": [], \"m_ListTrollItem\": []}";
    }
    Resources::SetRoots({Resources::DefaultAssetsDir(), overlay.string()});
    {
        Game game(1);
        for (auto _ : state) {
            game.Build();
            game.engine->RunFrames(2);
        }
    }
    Resources::SetRoots({Resources::DefaultAssetsDir()});
    std::error_code ec;
    std::filesystem::remove_all(overlay, ec);
}

BENCHMARK(BM_PileOfCopies)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK(BM_InterfaceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelBuildCold)->Arg(10)->Arg(23)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelBuildWarm)->Arg(10)->Arg(23)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplayLevel)
    ->Arg(10)
    ->Arg(23)
    ->Arg(11)
    ->Arg(13)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
