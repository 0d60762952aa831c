// Fills a leaderboard store with generated players for the load benchmark, and times how long
// the embedded server takes to open a store of that size (the rank index is rebuilt at start).
//   server_seed --store sqlite:PATH|redis://HOST:PORT --players N     fill (ids b000000000000...)
//   server_seed --store sqlite:PATH --startup                           time Start() and Stop()
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "server/HttpServer.h"

namespace {
// Zero-padded to twelve digits, so 42 becomes b000000000042.
std::string Id(long i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "b%012ld", i);  // redis-benchmark's __rand_int__ form
    return buf;
}
}  // namespace

// Returns 2 when no store is named, 1 when the store or server fails, and 0 otherwise. Unknown
// arguments are ignored, and --startup wins over --players, in which case nothing is filled.
int main(int argc, char** argv) {
    std::string store;
    long players = 0;
    bool startup = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--store") && i + 1 < argc)
            store = argv[++i];
        else if (!std::strcmp(argv[i], "--players") && i + 1 < argc)
            players = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--startup"))
            startup = true;
    }
    if (store.empty()) {
        std::fprintf(stderr, "usage: server_seed --store SPEC (--players N | --startup)\n");
        return 2;
    }
    std::string error;
    if (startup) {
        server::ServerConfig config;
        config.store = store;
        config.rivals = 0;
        config.log = [](const std::string&) {};
        // The two clock readings enclose Start alone; counting the players and stopping the server
        // come after t1 and are not in startup_ms.
        auto t0 = std::chrono::steady_clock::now();
        auto srv = server::LeaderboardServer::Start(config, error);
        auto t1 = std::chrono::steady_clock::now();
        if (!srv) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        long n = static_cast<long>(srv->store().Count());
        srv->Stop();
        std::printf("startup_ms=%.0f players=%ld\n",
                    std::chrono::duration<double, std::milli>(t1 - t0).count(), n);
        return 0;
    }
    auto s = server::OpenStore(store, error);
    if (!s) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    static const char* countries[] = {"us", "gb", "de", "fr", "br", "jp", "in", "cn", "ru", "mx"};
    // The fixed seed gives the same players on each run. Country, money and level draw from it in
    // that order, so adding or moving a draw changes all the data after it.
    std::mt19937_64 rng(7);
    std::vector<server::PlayerRecord> batch;
    auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < players; ++i) {
        server::PlayerRecord r;
        r.userId = Id(i);
        // Names repeat every 100,000 players; the ids do not.
        r.name = "Bench" + std::to_string(i % 100000);
        r.country = countries[rng() % 10];
        r.money = static_cast<long>(rng() % 5000000);
        r.level = 1 + static_cast<int>(rng() % 500);
        r.tokenHash = "";
        r.version = 1;
        batch.push_back(std::move(r));
        // Imports full batches plus whatever is left at the last player: 120,000 players go in as
        // 50,000, 50,000 and 20,000. This bounds memory, but a failure part way leaves the earlier
        // batches already imported.
        if (batch.size() == 50000 || i + 1 == players) {
            if (!s->Import(batch, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
            batch.clear();
        }
    }
    auto t1 = std::chrono::steady_clock::now();
    // The count covers the whole store, so it can exceed the seeded number if the store already
    // held other players.
    std::printf("seeded=%ld count=%ld seconds=%.1f\n", players, static_cast<long>(s->Count()),
                std::chrono::duration<double>(t1 - t0).count());
    return 0;
}
