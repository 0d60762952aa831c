#pragma once
// The leaderboard's rules, apart from HTTP: which query is valid, who may write a record and
// what it may say, and the replies in the client's wire format.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/Ceiling.h"
#include "server/Log.h"
#include "server/Store.h"

namespace server {

struct LeaderboardOptions {
    CeilingRules ceiling;
    double clientPerSecond = 20;  // requests a second per client address; 0 = no limit
    double clientBurst = 40;
    double idWritesPerMinute = 6;  // writes a minute per player id; 0 = no limit
    double idBurst = 6;
    int pageCacheMs = 1000;  // how long a page may be served from memory; 0 = never
    std::size_t maxTargetBytes = 2048;
    bool logReads = false;
};

struct ApiRequest {
    std::string path;
    std::vector<std::pair<std::string, std::string>> params;  // decoded query (and form) fields
    std::string client;                                       // peer address
    std::size_t targetBytes = 0;                              // length of the request target
    std::int64_t nowMs = 0;                                   // wall clock
};

struct ApiResponse {
    int status = 200;
    std::string body;
    int retryAfter = 0;  // seconds, with a 429
};

class Leaderboard {
public:
    Leaderboard(Store& store, LeaderboardOptions options, LogSink log);
    ~Leaderboard();

    ApiResponse Handle(const ApiRequest& request);
    Store& store() { return m_store; }

private:
    struct Impl;
    Store& m_store;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace server
