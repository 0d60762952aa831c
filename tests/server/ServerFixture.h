/*
 * Runs a leaderboard server inside the test process and sends it requests over real HTTP. SetUp
 * prepares the store named by the test parameter and starts the server, and a test may call
 * StartServer again with other options: StoreSpec still names the same store, so the records carry
 * over. Requests carry their parameters in the target and come back as a Reply. The server's log
 * callback gathers lines in m_log under m_logMutex, and they pile up across restarts.
 */
#pragma once
// A leaderboard server on loopback over a real store: SQLite in a temp dir, or a real
// redis-server started for the test. Suites run the same cases against both.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>

#include <cctype>
#include <cstdio>

#include "server/HttpServer.h"
#include "tests/support/Daemon.h"
#include "tests/support/EngineFixture.h"

// Status 0 means that no HTTP answer came back at all; the other members are then left empty.
struct Reply {
    int status = 0;
    nlohmann::json body;
    std::string raw;
    std::string retryAfter;
};

using Query = std::vector<std::pair<std::string, std::string>>;

class ServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    bool IsRedis() const { return GetParam() == "redis"; }
    std::string StoreSpec() const;
    // (Re)starts the in-process server with `config` (store and log filled in).
    void StartServer(server::ServerConfig config = {});
    void StopServer();

    Reply Post(const std::string& path, const Query& q);
    Reply PostRaw(const std::string& target, const std::string& body = "");
    // A first write; returns the token the server handed out.
    std::string Save(const std::string& id, const std::string& name, const std::string& country, long money,
                     int level);
    std::vector<std::string> LogLines();

    // Declared before the Redis process and the server, so it is destroyed after both of them.
    std::unique_ptr<TempDir> m_dir;
    RedisProcess m_redis;
    std::unique_ptr<server::LeaderboardServer> m_server;
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

// Percent-encodes every byte outside the kept set, so a space becomes %20 and not a plus: "ann 1"
// gives "ann%201". The loop variable is unsigned because isalnum is undefined for negative values
// and %02X would print a negative char with extra digits.
inline std::string Encode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
            out.push_back(static_cast<char>(c));
        } else {
            // Room for the percent sign, two hex digits and the terminating null.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Keeps the order and any repeated keys, since a Query is a list of pairs and not a map.
inline std::string QueryText(const Query& q) {
    std::string out;
    for (const auto& [k, v] : q) {
        if (!out.empty()) out += '&';
        out += Encode(k) + "=" + Encode(v);
    }
    return out;
}

inline void ServerTest::SetUp() {
    m_dir = std::make_unique<TempDir>();
    if (IsRedis()) {
        ASSERT_TRUE(m_redis.Start(m_dir->path())) << "redis-server did not start";
    }
    StartServer();
}

// The server must stop here: m_log and m_logMutex are declared after m_server and so are destroyed
// before it, while the log callback still uses them.
inline void ServerTest::TearDown() {
    StopServer();
}

inline std::string ServerTest::StoreSpec() const {
    return IsRedis() ? m_redis.Url() : "sqlite:" + (*m_dir / "board.db");
}

inline void ServerTest::StartServer(server::ServerConfig config) {
    // The old server goes first, so two servers of this fixture never hold the store at once.
    StopServer();
    config.store = StoreSpec();
    // Each of these four settings becomes 0 when it holds exactly the number compared; other
    // values pass through, such as a clientPerSecond of 0.5 or a pageCacheMs of 60000.
    if (config.rivals == 300) config.rivals = 0;
    if (config.options.pageCacheMs == 1000) config.options.pageCacheMs = 0;
    if (config.options.clientPerSecond == 20) config.options.clientPerSecond = 0;
    if (config.options.idWritesPerMinute == 6) config.options.idWritesPerMinute = 0;
    config.threads = 8;
    config.keepAliveSeconds = 1;
    config.log = [this](const std::string& line) {
        std::lock_guard lock(m_logMutex);
        m_log.push_back(line);
    };
    std::string error;
    m_server = server::LeaderboardServer::Start(config, error);
    ASSERT_TRUE(m_server) << error;
}

// Does nothing when no server runs, so it can be called before the first start or twice in a row.
inline void ServerTest::StopServer() {
    if (m_server) m_server->Stop();
    m_server.reset();
}

// Each request opens its own client on the current server's port, so nothing is left over from
// before a restart.
inline Reply ServerTest::PostRaw(const std::string& target, const std::string& body) {
    httplib::Client client("127.0.0.1", m_server->Port());
    auto res = client.Post(target.c_str(), body, "application/x-www-form-urlencoded");
    Reply r;
    if (!res) return r;
    r.status = res->status;
    r.raw = res->body;
    r.retryAfter = res->get_header_value("Retry-After");
    // With exceptions switched off, a body that is not JSON gives a discarded value, for which
    // is_object() is false.
    r.body = nlohmann::json::parse(res->body, nullptr, false);
    return r;
}

inline Reply ServerTest::Post(const std::string& path, const Query& q) {
    return PostRaw(path + "?" + QueryText(q));
}

// Meant for an id that is not stored yet: no token is sent, so a second call for the same id would
// be refused. Yields an empty string when the reply has no token.
inline std::string ServerTest::Save(const std::string& id, const std::string& name,
                                    const std::string& country, long money, int level) {
    Reply r = Post("/api/glintway/savedata", {{"userid", id},
                                              {"name", name},
                                              {"country", country},
                                              {"money", std::to_string(money)},
                                              {"level", std::to_string(level)}});
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body.is_object() ? r.body.value("token", "") : "";
}

// Returns a copy made under the lock, so a test can walk it while the server goes on logging.
inline std::vector<std::string> ServerTest::LogLines() {
    std::lock_guard lock(m_logMutex);
    return m_log;
}
