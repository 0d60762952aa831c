// The game server client against real HTTP servers on loopback: a scripted peer for the error
// paths and the exact requests, and the real leaderboard server for the whole round trip.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include <httplib.h>
#include "data/GameRes.h"
#include "data/PrefsKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/web/WebRequest.h"
#include "net/ApiManager.h"
#include "net/LogEventApi.h"
#include "net/PlayerInfoApi.h"
#include "net/ranking/LeaderboardSync.h"
#include "server/HttpServer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

// Runs the client through whole requests, from the call through the engine's frames to the
// callback or the saved preferences. Each test starts a server on a loopback port, hands its
// address to ApiManager, makes a call and steps frames with Until, because answers to requests on
// the wire arrive while frames run. Results are then read from three places: the callback's
// Answer, what the peer recorded or stored, and PlayerPrefs or the log. Preferences, the server
// address and the push throttle are shared state, so SetUp and TearDown reset them around each
// test.
class ClientTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = std::make_unique<TempDir>();
        // A fresh folder for each test means no player name, country or token is left over from
        // another one; several checks below rely on starting without them.
        ASSERT_TRUE(PlayerPrefs::Open(*dir / "prefs.sqlite"));
        LeaderboardSync::ResetThrottle();
    }
    void TearDown() override {
        ApiManager::SetServerUrl("");
        EngineTest::TearDown();
        // Closed last, after the engine's own teardown, and before the fixture destroys `dir`,
        // which holds the database file.
        PlayerPrefs::Close();
    }
    // Frames (with a little real time for the loopback peer) until `done`.
    bool Until(const std::function<bool()>& done) {
        // With a 1 ms sleep per frame, a condition that stays false gives up after at least 3
        // seconds. One frame runs before the first check, even when `done` already holds.
        for (int i = 0; i < 3000; ++i) {
            Step(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // `called` and `hasData` are kept apart so that a null answer can be told from no answer yet.
    struct Answer {
        bool called = false;
        bool hasData = false;
        PlayerData data;
    };
    // The callback keeps a reference, so the Answer must outlive the request. The data is copied
    // out, so nothing depends on the pointer after the callback returns.
    GetPlayerInfo::Callback Into(Answer& a) {
        return [&a](const PlayerData* d) {
            a.called = true;
            a.hasData = d != nullptr;
            if (d) a.data = *d;
        };
    }

    std::unique_ptr<TempDir> dir;
};

TEST_F(ClientTest, ErrorStatusesAndUndecodableBodiesGiveNull) {
    LoopbackServer peer;
    // The handler reads `mode` by reference when a request arrives. The loop below waits for each
    // answer before moving on, so a reply belongs to the mode being checked.
    int mode = 0;
    peer.Post(".*", [&](const LoopbackRequest&) {
        switch (mode) {
            case 0:
                // The body here is good JSON; the status alone must make the answer null.
                return LoopbackReply{500, R"({"top_global":1})", "application/json"};
            case 1:
                return LoopbackReply{200, "<html>busy</html>", "text/html"};
            case 2:
                // Valid JSON with text where a number belongs: one bad field drops the whole
                // answer, not just its row.
                return LoopbackReply{200, R"({"data":[{"money":"lots"}]})", "application/json"};
            default:
                // An empty list is still an answer, so this is the one mode with data.
                return LoopbackReply{200, R"({"top_global":4,"top_country":2,"status":0,"data":[]})",
                                     "application/json"};
        }
    });
    ASSERT_TRUE(peer.Start());
    ApiManager::SetServerUrl(peer.Url(""));
    for (mode = 0; mode < 4; ++mode) {
        Answer a;
        GetPlayerInfo::Instance()->check(0, 0, Into(a));
        ASSERT_TRUE(Until([&] { return a.called; })) << mode;
        EXPECT_EQ(a.hasData, mode == 3) << mode;
    }
    EXPECT_TRUE(log->Contains("Form upload complete!"));
    EXPECT_TRUE(log->Contains("mysdk: postRequest=" + peer.Url("") + "/api/glintway/leaderboard?page=0"));
    // No server at all: the same error path, at once.
    ApiManager::SetServerUrl("");
    Answer none;
    GetPlayerInfo::Instance()->check(0, 1, Into(none));
    // No Until here: the callback must have run before `check` returned.
    EXPECT_TRUE(none.called);
    EXPECT_FALSE(none.hasData);
}

TEST_F(ClientTest, QueriesArePercentEncodedAndAnEmptyCountrySendsDefault) {
    LoopbackServer peer;
    peer.Post(".*", [](const LoopbackRequest&) { return LoopbackReply{200, "{}", "application/json"}; });
    ASSERT_TRUE(peer.Start());
    ApiManager::SetServerUrl(peer.Url(""));
    PlayerPrefs::SetString(PrefKeys::kPlayerId.name, "Ann & Co=1?x");
    Answer global, country;
    GetPlayerInfo::Instance()->check(2, 0, Into(global));
    // Set after the first `check` but before any frame runs. The first request must still carry
    // "default", so its query has to be built inside `check`, not when it is sent.
    PlayerPrefs::SetString(PrefKeys::kCountryCode.name, "vn");
    GetPlayerInfo::Instance()->check(0, 1, Into(country));
    ASSERT_TRUE(Until([&] { return global.called && country.called; }));
    auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The two requests started in the same (frozen) millisecond and both got their answer.
    EXPECT_TRUE(global.hasData && country.hasData);
    const LoopbackRequest* g = &requests[0];
    const LoopbackRequest* c = &requests[1];
    // Either request may reach the peer first, so they are told apart by path.
    if (g->path != "/api/glintway/leaderboard") std::swap(g, c);
    EXPECT_EQ(g->path, "/api/glintway/leaderboard");
    EXPECT_EQ(g->Param("userid"), "Ann & Co=1?x");  // one value, not split at & = ?
    EXPECT_EQ(g->Param("country"), "default");
    EXPECT_EQ(g->Param("page"), "2");
    EXPECT_EQ(g->Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(c->path, "/api/glintway/leaderboard_country");
    EXPECT_EQ(c->Param("country"), "vn");
    EXPECT_EQ(c->Param("page"), "0");
}

TEST_F(ClientTest, RequestIdsStayUniqueWithinOneMillisecond) {
    // With the clock held still, the time alone would give three equal ids; each must still be
    // larger than the one before.
    Clock::SetFixed(1'700'000'000'000);
    std::int64_t a = ApiManager::NewRequestId(), b = ApiManager::NewRequestId(),
                 c = ApiManager::NewRequestId();
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    Clock::UseSystem();
}

TEST_F(ClientTest, TheThreePostFormsAndGet) {
    LoopbackServer peer;
    peer.Post(".*", [](const LoopbackRequest&) { return LoopbackReply{200, "ok"}; });
    peer.Get(".*", [](const LoopbackRequest&) { return LoopbackReply{404, "no"}; });
    ASSERT_TRUE(peer.Start());
    // The multipart form is read by httplib's own parser, which the scripted peer does not expose.
    httplib::Server multipart;
    std::string user, fileName, fileBytes;
    multipart.Post("/multi", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.has_file("user")) user = req.get_file_value("user").content;
        if (req.has_file("save")) {
            fileName = req.get_file_value("save").filename;
            fileBytes = req.get_file_value("save").content;
        }
        res.set_content("ok", "text/plain");
    });
    multipart.set_keep_alive_timeout(1);
    int mport = multipart.bind_to_any_port("127.0.0.1");
    std::thread mthread([&] { multipart.listen_after_bind(); });
    while (!multipart.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ApiManager* api = ApiManager::Instance();
    ASSERT_NE(api, nullptr);
    std::string file = *dir / "save.bin";
    {
        // The inner block closes the stream, so the bytes are on disk before the upload reads the
        // file.
        std::ofstream out(file, std::ios::binary);
        out << "SAVE\x01\x02";
    }
    // Counts expected outcomes: three posts that succeed and one GET that fails on its 404. Any
    // wrong outcome leaves it below 4 and the wait runs out.
    int done = 0;
    std::string getError;
    api->postRequest(peer.Url("/form"), "a=1&b=2", [&](bool ok, const std::string&) { done += ok; });
    api->postRequest(peer.Url("/json"), std::vector<std::uint8_t>{'{', '}'},
                     [&](bool ok, const std::string&) { done += ok; });
    api->postRequest("http://127.0.0.1:" + std::to_string(mport) + "/multi", {{"user", "Ann"}},
                     {{"save", file}}, [&](bool ok, const std::string&) { done += ok; });
    api->getRequest(peer.Url("/get"), [&](bool ok, const std::string& text) {
        done += !ok;
        getError = text;
    });
    ASSERT_TRUE(Until([&] { return done == 4; }));
    std::map<std::string, LoopbackRequest> byPath;
    for (const LoopbackRequest& r : peer.Requests()) byPath[r.path] = r;
    EXPECT_EQ(byPath["/form"].Param("b"), "2");
    EXPECT_EQ(byPath["/json"].Header("Content-Type"), "application/json");
    EXPECT_EQ(byPath["/json"].body, "{}");
    multipart.stop();
    // Joined before the captured strings are read, since the server's threads write them.
    mthread.join();
    EXPECT_EQ(user, "Ann");
    EXPECT_EQ(fileName, "save.bin");
    EXPECT_EQ(fileBytes, "SAVE\x01\x02");
    EXPECT_TRUE(log->Contains("mysdk: get request=" + peer.Url("/get")));
    EXPECT_FALSE(getError.empty());
}

TEST_F(ClientTest, TheRecordGoesToTheRealServerWithItsTokenAndOnceAMinute) {
    server::ServerConfig config;
    config.store = "sqlite:" + *dir / "board.db";
    config.rivals = 0;
    config.keepAliveSeconds = 1;
    config.options.clientPerSecond = 0;
    config.log = [](const std::string&) {};
    std::string error;
    auto srv = server::LeaderboardServer::Start(config, error);
    ASSERT_TRUE(srv) << error;
    ApiManager::SetServerUrl(srv->Url());

    EXPECT_FALSE(LeaderboardSync::Push(LeaderboardSync::Reason::PanelOpened));  // no name yet
    GameRes::SetPlayerName("Ann & Co");
    GameRes::SetPlayerId("Ann & Co");
    GameRes::SetGold(300);
    ASSERT_TRUE(LeaderboardSync::Push(LeaderboardSync::Reason::PanelOpened));
    ASSERT_TRUE(Until([] { return !PlayerPrefs::GetString(PrefKeys::kPlayerToken.name, "").empty(); }));
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::kPlayerTokenId.name, ""), GameRes::PlayerId());
    EXPECT_EQ(GameRes::PlayerTopGlobal(), 1);
    EXPECT_NE(LeaderboardSync::Query().find("&token="), std::string::npos);

    // Within the minute only a name change goes out; it is a new id, so it gets its own token.
    GameRes::SetGold(400);
    // Refused, so the 400 stays local for now; the name change below carries it to the server.
    EXPECT_FALSE(LeaderboardSync::Push(LeaderboardSync::Reason::LevelWon));
    std::string firstId = GameRes::PlayerId();
    GameRes::SetPlayerName("Bea");
    GameRes::SetPlayerId("Bea");
    // The saved token belongs to the first id, so the query leaves it out once the id changes.
    EXPECT_EQ(LeaderboardSync::Query().find("&token="), std::string::npos);
    ASSERT_TRUE(LeaderboardSync::Push(LeaderboardSync::Reason::NameChanged));
    // Waits on the token's id, because the token itself is already set from the first push and
    // would end the wait at once.
    ASSERT_TRUE(Until(
        [&] { return PlayerPrefs::GetString(PrefKeys::kPlayerTokenId.name, "") == GameRes::PlayerId(); }));
    std::vector<wire::Infor> rows;
    ASSERT_TRUE(srv->store().Page("", 0, 10, rows, error));
    ASSERT_EQ(rows.size(), 2u);
    // Highest balance first: Bea's 400, then the 300 sent under the first id, whose row stays.
    EXPECT_EQ(rows[0].name, "Bea");
    EXPECT_EQ(rows[0].money, 400);
    EXPECT_EQ(rows[1].userId, firstId);
    EXPECT_EQ(rows[1].name, "Ann & Co");

    // A refused write (the balance rose past what the game can pay) changes nothing here.
    std::string token = PlayerPrefs::GetString(PrefKeys::kPlayerToken.name, "");
    GameRes::SetGold(2'000'000'000);
    // Without the reset the throttle would refuse this push, as it did above, and the server would
    // never judge the balance.
    LeaderboardSync::ResetThrottle();
    ASSERT_TRUE(LeaderboardSync::Push(LeaderboardSync::Reason::LevelWon));
    ASSERT_TRUE(Until([&] { return log->Contains("HTTP 422"); }));
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::kPlayerToken.name, ""), token);
    ASSERT_TRUE(srv->store().Page("", 0, 10, rows, error));
    EXPECT_EQ(rows[0].money, 400);
}

TEST_F(ClientTest, EventRecordsAreJsonAndBounded) {
    LogEventApi& api = LogEventApi::Instance();
    api.records.clear();
    api.logLevel(3, TypeDif::Normal, LevelPassStatus::Win, "win \"quoted\" \\ and\nnew line");
    // Parsing without exceptions lets a badly escaped record fail the assertion and be printed.
    auto level = nlohmann::json::parse(api.records.back(), nullptr, false);
    ASSERT_FALSE(level.is_discarded()) << api.records.back();
    EXPECT_EQ(level["where"], "win \"quoted\" \\ and\nnew line");
    EXPECT_EQ(level["passLevelStatus"], "Win");
    EXPECT_EQ(level["level"], 3);
    api.logResource(2, "source", "gold", 1, "gold", 35, 10, 45, "Add Gold: 35");
    auto res = nlohmann::json::parse(api.records.back());
    EXPECT_EQ(res["valueAfter"], 45);
    EXPECT_EQ(res["dictionaryDetail"], "Add Gold: 35");
    EXPECT_TRUE(log->Contains("logresource:={\"level\":2,\"flowType\":\"source\""));
    api.logSessionMode(1, "normal", 5, 9, 4);
    EXPECT_EQ(nlohmann::json::parse(api.records.back())["duration"], 4);
    // Levels 0 to 4999 overfill the list; the newest record must survive, so room is made by
    // dropping others.
    for (int i = 0; i < 5000; ++i) api.logLevel(i, TypeDif::Normal, LevelPassStatus::Play, "start_game");
    EXPECT_LE(api.records.size(), LogEventApi::kKeptRecords);
    EXPECT_EQ(nlohmann::json::parse(api.records.back())["level"], 4999);
}

}  // namespace
