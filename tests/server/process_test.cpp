// The notedash-server executable: flags, a clean SIGTERM, a killed process restarted with nothing
// lost, and two processes sharing one Redis.
#include <signal.h>

#include <fstream>
#include <sstream>

#include "tests/server/ServerFixture.h"
#include "tests/support/Process.h"

namespace {

// Gives an empty string when the file cannot be opened, so a search for a log line then fails in
// the test itself.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One run of the executable, with its own port; a restart in a test is a second object given the
// same store.
struct ServerProcess {
    Daemon daemon;
    int port = 0;
    // Returns true only once the port answers, within 5000 ms, so requests can follow straight
    // away. If the process does not start, the wait is skipped.
    bool Start(const std::string& store, const std::string& log) {
        port = FreeLoopbackPort();
        return daemon.Start({BuiltBinary("notedash-server"), "--port", std::to_string(port), "--store", store,
                             "--no-rivals", "--threads", "4"},
                            log) &&
               WaitForPort(port, 5000);
    }
    httplib::Result Post(const std::string& target) {
        httplib::Client client("127.0.0.1", port);
        return client.Post(target.c_str(), "", "application/x-www-form-urlencoded");
    }
};

// Name, country and level are fixed, so only the id, the money and the token vary. Without a token
// the parameter is left out altogether, as in a first write.
std::string SaveTarget(const std::string& id, long money, const std::string& token = "") {
    std::string t = "/api/glintway/savedata?userid=" + Encode(id) +
                    "&name=N&country=us&money=" + std::to_string(money) + "&level=1";
    if (!token.empty()) t += "&token=" + token;
    return t;
}

TEST(ServerProcessTest, HelpListsTheFlags) {
    ProcessResult r = RunCommand(BuiltBinary("notedash-server") + " --help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--port", "--store", "--bind", "--no-rivals", "--rate-client", "--rate-id"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
    // An unknown kind of store has to end the program with an error code instead of leaving a
    // server running.
    EXPECT_NE(RunCommand(BuiltBinary("notedash-server") + " --store nosuch:x --port 0 2>&1").exitCode, 0);
}

// An empty subclass makes a suite of its own, so these cases get their own instantiation and the
// board cases are not run again here.
class ServerProcessBackends : public ServerTest {};

TEST_P(ServerProcessBackends, KilledServerRestartsWithEveryAcceptedWrite) {
    StopServer();  // this test runs the executable instead
    std::string log = *m_dir / "server.log";
    ServerProcess a;
    ASSERT_TRUE(a.Start(StoreSpec(), log));
    auto first = a.Post(SaveTarget("k1", 10));
    // The result is tested before it is dereferenced, as it holds no response when the connection
    // failed.
    ASSERT_TRUE(first && first->status == 200);
    std::string token = nlohmann::json::parse(first->body)["token"];
    // k2 to k20 get 20 to 200, so the later 500 lifts k1 from last place to first.
    for (int i = 2; i <= 20; ++i) ASSERT_EQ(a.Post(SaveTarget("k" + std::to_string(i), i * 10))->status, 200);
    ASSERT_EQ(a.Post(SaveTarget("k1", 500, token))->status, 200);
    // A process ended by a signal reports 128 plus its number, here 128 + 9 = 137. SIGKILL cannot
    // be handled, so nothing is flushed on the way out: a write answered with 200 must already be
    // in the store.
    EXPECT_EQ(a.daemon.Stop(SIGKILL), 128 + SIGKILL);

    // A new process on a new port with the same store; in the Redis case redis-server itself has
    // kept running.
    ServerProcess b;
    ASSERT_TRUE(b.Start(StoreSpec(), log));
    auto page = b.Post("/api/glintway/leaderboard?page=0&userid=k1");
    ASSERT_TRUE(page);
    auto body = nlohmann::json::parse(page->body);
    // Twenty rows for twenty ids: the update of k1 replaced its record and did not add another.
    EXPECT_EQ(body["data"].size(), 20u);
    EXPECT_EQ(body["data"][0]["userId"], "k1");
    EXPECT_EQ(body["data"][0]["money"], 500);
    EXPECT_EQ(body["top_global"], 1);
    EXPECT_EQ(b.Post(SaveTarget("k1", 600, token))->status, 200);  // the token still holds

    // SIGTERM: a clean exit with its log lines.
    EXPECT_EQ(b.daemon.Stop(SIGTERM), 0);
    // Read after Stop has returned the exit code, because the last lines are written during the
    // shutdown.
    std::string text = ReadFile(log);
    EXPECT_NE(text.find("event=shutdown signal=SIGTERM"), std::string::npos);
    EXPECT_NE(text.find("event=stopped"), std::string::npos);
    EXPECT_NE(text.find("event=write"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerProcessBackends, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return info.param; });

// Kept apart so that it can run with Redis alone.
class SharedRedis : public ServerTest {};

TEST_P(SharedRedis, TwoServersShareOneBoard) {
    std::string log = *m_dir / "second.log";
    ServerProcess second;
    ASSERT_TRUE(second.Start(StoreSpec(), log));
    // Written through the fixture's server and then read through the separate process, so the
    // record can only have travelled by way of Redis.
    std::string token = Save("shared", "Shared", "us", 70, 1);
    auto page = second.Post("/api/glintway/leaderboard?page=0&userid=shared");
    ASSERT_TRUE(page);
    EXPECT_EQ(nlohmann::json::parse(page->body)["top_global"], 1);
    // The token written through one server is checked by the other.
    EXPECT_EQ(second.Post(SaveTarget("shared", 80, "0123456789abcdef0123456789abcdef"))->status, 403);
    // Spelled out by hand because SaveTarget would change the name to N.
    auto ok = second.Post(
        "/api/glintway/savedata?userid=shared&name=Shared&country=us&money=80&level=1&token=" + token);
    EXPECT_EQ(ok->status, 200);
    // The way back: the fixture's server has to show the money that the other process wrote.
    Reply mine = Post("/api/glintway/leaderboard", {{"userid", "shared"}});
    EXPECT_EQ(mine.body["data"][0]["money"], 80);
}

INSTANTIATE_TEST_SUITE_P(Redis, SharedRedis, ::testing::Values("redis"),
                         [](const auto& info) { return info.param; });

}  // namespace
