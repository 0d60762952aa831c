// The money-grab arena on the real game scene, opened from the menu: a whole game (countdown, the
// minute, the result) played by the built-in player, in simulated seconds per wall second; and one
// frame of play with two bots, five cars and every pile out, its median and 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "autoplay/ArenaPlayer.h"
#include "bench/BenchGame.h"
#include "engine/core/GameObject.h"
#include "engine/gui/EventSystem.h"
#include "publisher/MRXSDKManager.h"
#include "ui/arena/BoardMinigame.h"
#include "ui/arena/CarController.h"
#include "ui/arena/EarnPlayer.h"
#include "ui/arena/EnemyBot.h"
#include "ui/arena/MoneyAutoGen.h"

namespace {

using Clock = std::chrono::steady_clock;

// The game scene headless on a throwaway store, the arena opened from the menu's hub button.
class Arena : public BenchGame {
public:
    Arena() : BenchGame(3) {
        MRXSDKManager::Instance()->InitSDK(nullptr);
        EventSystem::Click("Canvas/MainPanel/NormalBlock/BtnMiniGame");
        engine->RunFrames(45);
        board = BoardMinigame::Instance();
    }
    BoardMinigame* board = nullptr;
};

void BM_ArenaGameByTheBuiltInPlayer(benchmark::State& state) {
    Arena arena;
    if (!arena.board) {
        state.SkipWithError("the arena did not open");
        return;
    }
    GameObject::Create("ArenaPlayer")->AddComponent<ArenaPlayer>()->seed = 1;
    double simulated = 0, wall = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        arena.board->GameStart();
        state.ResumeTiming();
        auto t0 = Clock::now();
        int n = 0;
        while (!arena.board->popupShown() && n < 60 * 90) {
            arena.engine->Frame();
            ++n;
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += n / 60.0;
        frames += n;
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["frames_per_game"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    state.counters["us_per_frame"] = frames > 0 ? wall * 1e6 / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_ArenaGameByTheBuiltInPlayer)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_ArenaFrame(benchmark::State& state) {
    Arena arena;
    BoardMinigame* board = arena.board;
    if (!board) {
        state.SkipWithError("the arena did not open");
        return;
    }
    arena.engine->RunFrames(60 * 5);  // through the countdown
    for (MoneyAutoGen* pile : board->m_ListMoney) {
        pile->gameObject->SetActive(false);
        pile->gameObject->SetActive(true);
    }
    std::vector<double> us;
    for (auto _ : state) {
        state.PauseTiming();
        // Two bots walking, five cars, every pile out; the clock held off its end. The bots' hands
        // are kept full, so that they walk without emptying the board.
        while (board->road->cars().size() < 5) board->road->SpawnCar();
        for (EnemyBot* bot : board->m_Enemys) bot->m_MoneyEarn = 15;
        board->m_EarnPlayer->m_CurrentTime = EarnPlayer::kStartTime;
        state.ResumeTiming();
        auto t0 = Clock::now();
        arena.engine->Frame();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
