// A leaderboard request as the server sees it after HTTP: a path chosen by the first byte and
// query fields split from the rest ("k=v&k=v", bytes as they come). What must hold: nothing
// crashes; every reply is a JSON object; a refusal carries its status; an accepted write stored a
// record that follows the name, country and number rules.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <memory>
#include <nlohmann/json.hpp>

#include "server/Leaderboard.h"
#include "server/SqliteStore.h"
#include "wire/Leaderboard.h"

// Stands alone (no game library): a broken promise aborts, which libFuzzer records with the input.
#define FUZZ_CHECK(cond, what)                                       \
    do {                                                             \
        if (!(cond)) {                                               \
            std::fprintf(stderr, "%s\n", std::string(what).c_str()); \
            std::abort();                                            \
        }                                                            \
    } while (0)

[[noreturn]] inline void FuzzFail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

namespace {

server::Store& TheStore() {
    static std::unique_ptr<server::Store> store = [] {
        std::string error;
        auto s = server::OpenSqliteStore(":memory:", error);
        if (!s) FuzzFail("cannot open an in-memory store: " + error);
        return s;
    }();
    return *store;
}

server::Leaderboard& Board() {
    static server::Leaderboard board(
        TheStore(),
        [] {
            server::LeaderboardOptions o;
            o.clientPerSecond = 0;
            o.idWritesPerMinute = 0;
            return o;
        }(),
        nullptr);
    return board;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* paths[] = {wire::kPathLeaderboard, wire::kPathLeaderboardCountry, wire::kPathSaveData,
                                  wire::kPathHealth, "/api/glintway/other"};
    server::ApiRequest req;
    req.path = paths[data[0] % 5];
    std::string text = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    req.targetBytes = req.path.size() + 1 + text.size();
    req.client = "127.0.0.1";
    req.nowMs = 1'700'000'000'000;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string field = text.substr(start, end - start);
        std::size_t eq = field.find('=');
        if (!field.empty())
            req.params.emplace_back(field.substr(0, eq), eq == std::string::npos ? "" : field.substr(eq + 1));
        start = end + 1;
    }

    server::ApiResponse res = Board().Handle(req);
    nlohmann::json body = nlohmann::json::parse(res.body, nullptr, false);
    FUZZ_CHECK(body.is_object(), "a reply that is not a JSON object: " + res.body);
    if (res.status != 200) {
        FUZZ_CHECK(body.value("status", 0) == res.status, "a refusal without its status");
        return 0;
    }
    if (req.path == wire::kPathSaveData) {
        wire::PlayerData reply;
        std::string error;
        FUZZ_CHECK(wire::DecodePlayerData(res.body, reply, error),
                   "an accepted write's reply does not decode");
        FUZZ_CHECK(reply.data.size() == 1, "an accepted write without its row");
        const wire::Infor& row = reply.data[0];
        FUZZ_CHECK(wire::IsValidName(row.name) && wire::IsValidCountry(row.country) &&
                       wire::IsValidUserId(row.userId),
                   "a stored record breaks the rules");
        FUZZ_CHECK(row.money >= 0 && row.money <= wire::kMaxMoney && row.level >= 1,
                   "stored numbers out of range");
        std::string loadError;
        FUZZ_CHECK(TheStore().Load(row.userId, loadError).has_value(), "an accepted write was not stored");
    }
    return 0;
}
