#pragma once
// notedash-server as a library: a store, the leaderboard rules and an HTTP front on cpp-httplib.
// The game starts one in-process on a loopback port when no server address is given.
#include <cstdint>
#include <memory>
#include <string>

#include "server/Leaderboard.h"

namespace server {

struct ServerConfig {
    std::string store = "sqlite:leaderboard.db";  // "sqlite:PATH" or "redis://HOST:PORT"
    std::string bind = "127.0.0.1";
    int port = 0;      // 0: a free port chosen by the system
    int threads = 64;  // one per open keep-alive connection
    std::size_t maxBodyBytes = 4096;
    // An idle keep-alive connection holds a worker this long, and Stop() waits for it.
    int keepAliveSeconds = 5;
    int rivals = 300;  // generated rivals seeded into an empty store; 0 for none
    LeaderboardOptions options;
    LogSink log;  // empty: stderr
};

class LeaderboardServer {
public:
    // Opens the store, seeds rivals into an empty one, binds and serves from its own threads.
    // nullptr with a reason in `error` when any of that fails.
    static std::unique_ptr<LeaderboardServer> Start(const ServerConfig& config, std::string& error);
    ~LeaderboardServer();  // Stop()

    int Port() const;
    std::string Url() const;  // "http://ADDR:PORT"
    // Stops accepting, lets requests in progress finish, then closes the store.
    void Stop();
    Store& store();

private:
    LeaderboardServer();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace server
