#pragma once
// Sends the player's record to the leaderboard server with PushPlayerInfo, so the server has
// something to rank: after a won level and when the ranking opens (at most once a minute), and
// at once on a name change. Keeps the write token the server hands the id at its first write.
#include <cstdint>
#include <functional>
#include <string>

class LeaderboardSync {
public:
    enum class Reason { LevelWon, PanelOpened, NameChanged };

    static constexpr std::int64_t kMinIntervalMs = 60'000;

    // False when nothing was sent (no id or name yet, no server, or too soon).
    static bool Push(Reason reason, std::function<void()> listArrived = nullptr);
    // "userid={0}&name={1}&country={2}&money={3}&level={4}", values percent-encoded, plus the
    // token when the store holds one for this id.
    static std::string Query();
    // A won level: the record goes out (once a minute at most), then the global list is fetched
    // into the game manager's cache, so the results panel ranks on current data.
    static void OnLevelWon(std::function<void()> listArrived = nullptr);
    // Fetches page 0 of the global list into the game manager's cache; the rank it reports is
    // stored as the player's global rank. `arrived` runs when a list came.
    static void FetchGlobal(std::function<void()> arrived = nullptr);
    // Tests: forget when the last record went out.
    static void ResetThrottle();
};
