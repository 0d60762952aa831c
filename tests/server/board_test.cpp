// The leaderboard's cases, each run against the SQLite and the Redis backend.
#include <algorithm>
#include <string>

#include "server/Ceiling.h"
#include "server/Rivals.h"
#include "tests/server/ServerFixture.h"

namespace {

const char* kBoard = "/api/glintway/leaderboard";
const char* kCountry = "/api/glintway/leaderboard_country";
const char* kSave = "/api/glintway/savedata";

// Repeats a whole string, which a character of several UTF-8 bytes needs; the string constructor
// with a count repeats a single byte.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Zero-pads to three digits so that text order matches number order: 7 becomes "007". Takes 0 to
// 999 only; with four digits the unsigned subtraction wraps round and the string constructor
// throws.
std::string Pad(int i) {
    std::string s = std::to_string(i);
    return std::string(3 - s.size(), '0') + s;
}

// Refusals come back as a JSON error with the HTTP status, and leave a log line.
void ExpectRefused(const Reply& r, int status) {
    EXPECT_EQ(r.status, status) << r.raw;
    // Leaves the helper here when the body is no object, because value() throws on anything else.
    ASSERT_TRUE(r.body.is_object()) << r.raw;
    // A refusal repeats the HTTP status in the body, whereas a successful page carries 0 there.
    // The defaults 0 and "" make a missing member fail the check.
    EXPECT_EQ(r.body.value("status", 0), status);
    EXPECT_FALSE(r.body.value("error", "").empty());
}

// Integer division gives neighbours the same money: p000 and p001 hold 1000, p248 and p249 hold
// 2240. At 100 rows a page, the 250 players fill pages 0 and 1, leave 50 for page 2 and none for
// page 3.
TEST_P(ServerTest, PagesAreSortedByMoneyWithTiesByIdAndCarryPositions) {
    // 250 players; every fifth pair shares its money.
    for (int i = 0; i < 250; ++i)
        Save("p" + Pad(i), "P" + Pad(i), i % 2 ? "us" : "de", 1000 + (i / 2) * 10, 5);
    Reply p0 = Post(kBoard, {{"page", "0"}, {"userid", "p000"}, {"country", "de"}});
    ASSERT_EQ(p0.status, 200) << p0.raw;
    const auto& rows = p0.body["data"];
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows[0]["userId"], "p249");  // money 2240, tied with p248: the larger id first
    EXPECT_EQ(rows[1]["userId"], "p248");
    for (size_t i = 0; i < rows.size(); ++i) {
        // Positions count from 1 and run on across pages, so page 2 begins at 2 * 100 + 1 = 201.
        EXPECT_EQ(rows[i]["top"], static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GE(rows[i - 1]["money"].get<long>(), rows[i]["money"].get<long>());
        }
    }
    EXPECT_EQ(p0.body["top_global"], 250);  // the poorest, and the smaller id of its tie
    // The even numbers are "de", 125 in all, and p000 is the last of them too.
    EXPECT_EQ(p0.body["top_country"], 125);
    EXPECT_EQ(p0.body["status"], 0);

    Reply p2 = Post(kBoard, {{"page", "2"}});
    ASSERT_EQ(p2.body["data"].size(), 50u);
    EXPECT_EQ(p2.body["data"][0]["top"], 201);
    EXPECT_EQ(p2.body["top_global"], -1);  // no userid
    EXPECT_TRUE(Post(kBoard, {{"page", "3"}}).body["data"].empty());
}

// The token from ann's first write is kept because the later move to another country is an update,
// which needs it.
TEST_P(ServerTest, CountryBoardsHoldTheirCountryAndFollowAMove) {
    std::string token = Save("ann", "Ann", "US", 900, 3);  // upper case is taken as the code
    Save("bob", "Bob", "fr", 800, 3);
    Save("cid", "Cid", "", 700, 3);  // no country: "default"
    Reply us = Post(kCountry, {{"country", "us"}, {"page", "0"}, {"userid", "ann"}});
    ASSERT_EQ(us.body["data"].size(), 1u);
    EXPECT_EQ(us.body["data"][0]["country"], "us");
    EXPECT_EQ(us.body["top_country"], 1);
    EXPECT_EQ(us.body["top_global"], 1);
    EXPECT_EQ(Post(kCountry, {{"country", "default"}}).body["data"][0]["userId"], "cid");
    // A valid country with no players gives an empty page, not an error.
    EXPECT_EQ(Post(kCountry, {{"country", "jp"}}).body["data"].size(), 0u);

    // The same id is written with a new country. It has to leave the "us" board and enter "fr",
    // where 950 ranks above bob's 800.
    Reply moved = Post(kSave, {{"userid", "ann"},
                               {"name", "Ann"},
                               {"country", "fr"},
                               {"money", "950"},
                               {"level", "3"},
                               {"token", token}});
    ASSERT_EQ(moved.status, 200) << moved.raw;
    EXPECT_EQ(Post(kCountry, {{"country", "us"}}).body["data"].size(), 0u);
    Reply fr = Post(kCountry, {{"country", "fr"}, {"userid", "ann"}});
    ASSERT_EQ(fr.body["data"].size(), 2u);
    EXPECT_EQ(fr.body["data"][0]["userId"], "ann");
    EXPECT_EQ(fr.body["top_country"], 1);
    // The global board's position for a country the player is not in.
    EXPECT_EQ(Post(kBoard, {{"userid", "ann"}, {"country", "us"}}).body["top_country"], -1);
}

// The space in the id also checks that an encoded id reaches the store and is found again under
// the same key.
TEST_P(ServerTest, WritesNeedTheTokenOfTheirId) {
    std::string token = Save("ann 1", "Ann", "us", 100, 2);
    ASSERT_EQ(token.size(), 32u);
    Query base{{"userid", "ann 1"}, {"name", "Ann"}, {"country", "us"}, {"money", "150"}, {"level", "2"}};
    // The id already exists, so a write without a token is refused even though each field is
    // valid.
    ExpectRefused(Post(kSave, base), 403);
    Query wrong = base;
    // This has the length of a real token, so it gets as far as the comparison and earns 403; a
    // malformed token is answered with 400 instead.
    wrong.push_back({"token", std::string(32, 'a')});
    ExpectRefused(Post(kSave, wrong), 403);
    Query right = base;
    right.push_back({"token", token});
    Reply ok = Post(kSave, right);
    ASSERT_EQ(ok.status, 200) << ok.raw;
    EXPECT_FALSE(ok.body.contains("token"));  // handed out once
    EXPECT_EQ(ok.body["data"][0]["money"], 150);
    // Generated rivals have no token at all, so their records cannot be taken over either.
    std::string error;
    // Import puts the records straight into the store, past the endpoint that hands out tokens.
    ASSERT_TRUE(m_server->store().Import(server::GenerateRivals(5, 1), error)) << error;
    ExpectRefused(Post(kSave, {{"userid", "rival:1"},
                               {"name", "Me"},
                               {"country", "us"},
                               {"money", "1"},
                               {"level", "1"},
                               {"token", std::string(32, '0')}}),
                  403);
}

TEST_P(ServerTest, LevelNeverGoesDownAndMoneyStaysUnderTheCeiling) {
    // Default rules; the amounts below hold only while the server under test works with the same
    // ones.
    server::CeilingRules rules;
    // The arguments are the old money, the old level, the new level and the elapsed milliseconds,
    // with -1 for a first write. The result is the highest amount still accepted: first + 1 is
    // refused and first itself is stored.
    long first = server::MoneyCeiling(rules, 0, 1, 3, -1);
    ExpectRefused(Post(kSave, {{"userid", "x"},
                               {"name", "X"},
                               {"country", "us"},
                               {"money", std::to_string(first + 1)},
                               {"level", "3"}}),
                  422);
    std::string token = Save("x", "X", "us", first, 3);
    auto write = [&](long money, int level) {
        return Post(kSave, {{"userid", "x"},
                            {"name", "X"},
                            {"country", "us"},
                            {"money", std::to_string(money)},
                            {"level", std::to_string(level)},
                            {"token", token}});
    };
    // The money is unchanged, so the drop from level 3 to 2 is the only reason for the 409.
    ExpectRefused(write(first, 2), 409);
    // Right after the first write: the level climb 3 -> 10 and the slack, a second at most.
    long climb = first + server::LevelPayBound(3, 10) + rules.slack;
    // Two seconds of pay are added on top, so the amount is still too high if the requests take a
    // moment.
    ExpectRefused(write(climb + 2 * rules.perSecond + 1, 10), 422);
    // Passes only if the refused write left the record alone: the climb must still count from
    // level 3 for its pay to be allowed.
    EXPECT_EQ(write(climb, 10).status, 200);
    EXPECT_EQ(write(0, 10).status, 200);  // spending is always plausible
    bool logged = false;
    // Both words have to stand in the same line, so a 422 logged under another event does not
    // count.
    for (const std::string& line : LogLines())
        logged |=
            line.find("event=refused") != std::string::npos && line.find("status=422") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Every case spoils one field of an otherwise valid write, so a 400 can be put down to that field.
// Several values sit just past a limit: 2147483648 is one more than a signed 32-bit integer holds,
// and 1000001 is one above the highest level. None of the cases may be stored, or the later ones
// would meet an existing u1 and get 403 instead.
TEST_P(ServerTest, BadParametersAreRefusedWithAReason) {
    Query ok{{"userid", "u1"}, {"name", "Ann"}, {"country", "us"}, {"money", "10"}, {"level", "1"}};
    struct Case {
        const char* key;
        std::string value;
    } cases[] = {
        {"userid", ""},
        {"userid", std::string(97, 'a')},
        {"userid", "a\nb"},
        {"userid", "\xff\xfe"},
        {"name", ""},
        {"name", "abcdefghijkl"},              // 12 characters
        {"name", Repeat("\xe5\x90\x8d", 12)},  // 12 CJK characters
        {"name", "a\tb"},
        {"name", "a\xc2\x85"},  // a C1 control
        {"name", "\xc0\xaf"},   // an overlong slash
        {"country", "usa"},
        {"country", "u1"},
        {"country", "us' --"},
        {"money", "-1"},
        {"money", "2147483648"},
        {"money", "1e3"},
        {"money", "10 OR 1=1"},
        {"money", ""},
        {"level", "0"},
        {"level", "1000001"},
        {"level", "1;DROP TABLE players"},
        {"token", "not-a-token"},
    };
    for (const Case& c : cases) {
        Query q = ok;
        bool replaced = false;
        // The pairs are bound by reference, so the assignment changes q itself.
        for (auto& [k, v] : q)
            if (k == c.key) v = c.value, replaced = true;
        // The base write has no token, so that case adds a field instead of replacing one.
        if (!replaced) q.push_back({c.key, c.value});
        Reply r = Post(kSave, q);
        EXPECT_EQ(r.status, 400) << c.key << "=" << c.value << " -> " << r.raw;
    }
    for (const char* page : {"-1", "10001", "x", "0 OR 1=1"})
        EXPECT_EQ(Post(kBoard, {{"page", page}}).status, 400) << page;
    EXPECT_EQ(Post(kCountry, {{"country", "zz'; DROP TABLE players; --"}}).status, 400);
    // A repeated field is refused rather than one copy picked.
    EXPECT_EQ(PostRaw(std::string(kSave) + "?userid=a&userid=b&name=A&country=us&money=1&level=1").status,
              400);
    // 11 characters, and 11 CJK characters, are names.
    EXPECT_EQ(
        Post(kSave,
             {{"userid", "u2"}, {"name", "abcdefghijk"}, {"country", "us"}, {"money", "1"}, {"level", "1"}})
            .status,
        200);
    // Eleven of these characters are 33 bytes and still accepted, so the limit counts characters
    // and not bytes.
    EXPECT_EQ(Post(kSave, {{"userid", "u3"},
                           {"name", Repeat("\xe5\x90\x8d", 11)},
                           {"country", "us"},
                           {"money", "1"},
                           {"level", "1"}})
                  .status,
              200);
    // An unknown path answers with the same JSON shape as the other refusals.
    ExpectRefused(Post("/api/glintway/nothing", {}), 404);
}

// The ids and the name carry quotes, semicolons, braces and an asterisk, and both backends get all
// of them. They must come back byte for byte, and looking up a position by such an id must find
// exactly that record: 20 ranks above 10, so the id with 10 is second.
TEST_P(ServerTest, InjectionAttemptsAreStoredAsPlainText) {
    const std::string id = "x'); DROP TABLE players;--";
    const std::string name = "a' OR '1'=";  // 10 characters
    const std::string braces = "}{nd:{b:global}} *";
    Save(id, name, "us", 10, 1);
    Save(braces, "EVAL", "us", 20, 1);
    Reply page = Post(kBoard, {{"userid", id}});
    ASSERT_EQ(page.status, 200) << page.raw;
    ASSERT_EQ(page.body["data"].size(), 2u);
    EXPECT_EQ(page.body["data"][0]["userId"], braces);
    EXPECT_EQ(page.body["data"][1]["userId"], id);
    EXPECT_EQ(page.body["data"][1]["name"], name);
    EXPECT_EQ(page.body["top_global"], 2);
    // The board is still there and whole.
    Save("after", "After", "us", 5, 1);
    EXPECT_EQ(Post(kBoard, {}).body["data"].size(), 3u);
}

// The first request is too long in its body and the second in its target, which have separate
// limits and separate statuses.
TEST_P(ServerTest, OversizedRequestsAreRefused) {
    ExpectRefused(PostRaw(std::string(kBoard) + "?page=0", std::string(5000, 'a')), 413);
    ExpectRefused(PostRaw(std::string(kBoard) + "?page=0&userid=" + std::string(3000, 'a')), 414);
    EXPECT_EQ(Post(kBoard, {}).status, 200);  // and the server goes on
}

TEST_P(ServerTest, RateLimitsAnswer429WithRetryAfter) {
    server::ServerConfig c;
    // Half a request per second with a burst of 3: three calls pass at once, and the next is
    // earned only after two seconds, so the fourth is refused.
    c.options.clientPerSecond = 0.5;
    c.options.clientBurst = 3;
    StartServer(c);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Post(kBoard, {}).status, 200);
    Reply limited = Post(kBoard, {});
    ExpectRefused(limited, 429);
    // stoi throws on an empty string, so a missing header is read as 0, which fails the check.
    EXPECT_GE(std::stoi(limited.retryAfter.empty() ? "0" : limited.retryAfter), 1);

    server::ServerConfig perId;
    // One write a minute with a burst of 2: Save takes the first, the update the second, and the
    // third is refused although its token is right.
    perId.options.idWritesPerMinute = 1;
    perId.options.idBurst = 2;
    // The new server starts with fresh limits on the same store.
    StartServer(perId);
    std::string token = Save("w", "W", "us", 1, 1);
    Query again{{"userid", "w"}, {"name", "W"},  {"country", "us"},
                {"money", "2"},  {"level", "1"}, {"token", token}};
    EXPECT_EQ(Post(kSave, again).status, 200);
    ExpectRefused(Post(kSave, again), 429);
    EXPECT_EQ(Post(kSave, {{"userid", "v"}, {"name", "V"}, {"country", "us"}, {"money", "1"}, {"level", "1"}})
                  .status,
              200);  // another id is not held back
}

TEST_P(ServerTest, RecordsSurviveARestartAndRivalsSeedOnlyAnEmptyStore) {
    std::string token = Save("keep", "Keep", "gb", 42, 2);
    server::ServerConfig withRivals;
    withRivals.rivals = 300;
    StartServer(withRivals);  // the store is not empty: no rivals
    Reply r = Post(kBoard, {{"userid", "keep"}});
    ASSERT_EQ(r.body["data"].size(), 1u);
    EXPECT_EQ(r.body["data"][0]["name"], "Keep");
    // The old token is still accepted, so what it is checked against lives in the store and not in
    // the memory of the server that issued it.
    EXPECT_EQ(Post(kSave, {{"userid", "keep"},
                           {"name", "Keep"},
                           {"country", "gb"},
                           {"money", "43"},
                           {"level", "2"},
                           {"token", token}})
                  .status,
              200);

    // A second server on a store of its own. It is started without the fixture, so its config
    // arrives unchanged, with rivals at 300. The directory is declared before the server and so
    // outlives it.
    TempDir other;
    server::ServerConfig fresh = withRivals;
    fresh.store = "sqlite:" + other / "fresh.db";
    fresh.log = [](const std::string&) {};
    std::string error;
    auto seeded = server::LeaderboardServer::Start(fresh, error);
    ASSERT_TRUE(seeded) << error;
    EXPECT_EQ(seeded->store().Count(), 300);
    std::vector<wire::Infor> top;
    ASSERT_TRUE(seeded->store().Page("", 0, 100, top, error));
    for (const wire::Infor& row : top) {
        // rfind with start 0 looks only at the beginning, so a result of 0 means that the text has
        // this prefix.
        EXPECT_EQ(row.name.rfind("Bot ", 0), 0u) << row.name;
        EXPECT_TRUE(wire::IsValidName(row.name));
        EXPECT_EQ(row.userId.rfind("rival:", 0), 0u);
    }
}

// Uses its own client because the endpoint is read with GET, while the fixture's helpers send
// POST.
TEST_P(ServerTest, HealthNamesTheStore) {
    Save("h", "H", "us", 1, 1);
    httplib::Client client("127.0.0.1", m_server->Port());
    auto res = client.Get("/health");
    ASSERT_TRUE(res);
    auto body = nlohmann::json::parse(res->body);
    EXPECT_EQ(body["status"], "ok");
    EXPECT_EQ(body["players"], 1);
    EXPECT_EQ(body["store"], IsRedis() ? "redis" : "sqlite");
}

// Runs each case once per backend and names it after the parameter. GoogleTest pairs cases and
// parameters when the program starts, so a TEST_P of this suite further down is included too.
INSTANTIATE_TEST_SUITE_P(Backends, ServerTest, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return info.param; });

}  // namespace

namespace {

TEST_P(ServerTest, CachedPagesFollowWritesThroughThisServer) {
    server::ServerConfig cached;
    // A minute is far longer than the test takes, so a stale page could not expire by chance and
    // hide a missed update.
    cached.options.pageCacheMs = 60000;
    StartServer(cached);
    Save("a", "A", "us", 10, 1);
    EXPECT_EQ(Post("/api/glintway/leaderboard", {}).body["data"].size(), 1u);
    EXPECT_EQ(Post("/api/glintway/leaderboard", {}).body["data"].size(), 1u);  // from memory
    // This write has to displace the page held in memory; otherwise the next read would still show
    // one row.
    Save("b", "B", "us", 20, 1);
    Reply after = Post("/api/glintway/leaderboard", {{"userid", "a"}});
    ASSERT_EQ(after.body["data"].size(), 2u);
    EXPECT_EQ(after.body["data"][0]["userId"], "b");
    EXPECT_EQ(after.body["top_global"], 2);  // positions are never cached
}

}  // namespace
