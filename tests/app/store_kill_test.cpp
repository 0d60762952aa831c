// The real game killed (SIGKILL) at random moments while the built-in player plays level after
// level: each time, the store must open as it is (nothing moved aside) and nothing it had
// committed may have gone backwards: the level counter, the banked money, the stored keys.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "data/GameRes.h"
#include "data/PrefsKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

extern char** environ;

namespace {

struct Committed {
    int level = 1;
    int gold = 0;
    std::set<std::string> keys;
};

Committed Read(const std::string& store) {
    Committed c;
    EXPECT_TRUE(PlayerPrefs::Open(store));
    c.level = GameRes::Level();
    c.gold = GameRes::Gold();
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            c.keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return c;
}

pid_t StartGame(const std::string& dataDir) {
    std::string binary = BuiltBinary("notedash");
    std::vector<std::string> args{binary,   "--headless", "--no-splash", "--autoplay",
                                  "--seed", "7",          "--data-dir",  dataDir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return rc == 0 ? pid : -1;
}

TEST(StoreKill, AKilledGameNeverLosesWhatItCommitted) {
    TempDir dir;
    const std::string store = dir / "prefs.sqlite";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill moments drawn with seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // One level played to its end first: it commits progress to defend, and its length (which a
    // sanitizer build stretches) sets the range of the kill moments, from start-up to a few levels in.
    auto start = std::chrono::steady_clock::now();
    auto first =
        RunCommand(BuiltBinary("notedash") + " --headless --no-splash --autoplay --until-end --seed 7 " +
                   "--data-dir " + dir.path() + " >/dev/null 2>&1");
    ASSERT_EQ(first.exitCode, 0);
    int levelMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
    std::uniform_int_distribution<int> moment(10, std::max(100, 4 * levelMs));

    Committed before = Read(store);
    ASSERT_GT(before.level, 1) << "the first level was not won";
    int kills = 0;
    // Bounded in kills and in time; the time scales with the build's speed so that a slow build
    // (a sanitizer's) still gets its ten kills.
    auto deadline = std::chrono::steady_clock::now() +
                    std::max(std::chrono::milliseconds(30000), std::chrono::milliseconds(40 * levelMs));
    while (kills < 60 && std::chrono::steady_clock::now() < deadline) {
        pid_t pid = StartGame(dir.path());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) continue;  // it ended first (ten simulated minutes): not a kill
        ++kills;

        Committed now = Read(store);
        EXPECT_GE(now.level, before.level) << "after kill " << kills;
        EXPECT_GE(now.gold, before.gold) << "after kill " << kills;
        for (const std::string& k : before.keys) EXPECT_TRUE(now.keys.count(k)) << "lost key " << k;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            ASSERT_EQ(e.path().filename().string().find("prefs.sqlite.corrupt-"), std::string::npos)
                << "after kill " << kills << " the store was moved aside";
        if (HasFailure()) return;
        before = std::move(now);
    }
    std::printf("%d kills; at the end level %d, %d banked, %zu keys\n", kills, before.level, before.gold,
                before.keys.size());
    EXPECT_GE(kills, 10);
}

}  // namespace
