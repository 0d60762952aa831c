// `notedash --side arena`: the arena opened from the menu's hub button, one game played by the
// built-in player (or by the keys of a script), and the report's side block.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace {

nlohmann::json Notedash(const TempDir& dir, const std::string& args) {
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --no-splash --report - --data-dir " +
                        dir.path() + " " + args + " 2>/dev/null");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return nlohmann::json::parse(r.out, nullptr, false);
}

bool Has(const nlohmann::json& list, const std::string& item) {
    for (const auto& e : list)
        if (e == item) return true;
    return false;
}

bool Logged(const nlohmann::json& log, const std::string& what) {
    for (const auto& line : log)
        if (line.get<std::string>().find(what) != std::string::npos) return true;
    return false;
}

TEST(NotedashSideArena, PlaysOneGameFromTheMenuAndReportsIt) {
    TempDir dir;
    nlohmann::json j = Notedash(dir, "--side arena --autoplay --until-end --seed 2");
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["mode"], "arena");
    const nlohmann::json& side = j["side"];
    EXPECT_EQ(side["game"], "arena");
    EXPECT_EQ(side["opened"], true);
    EXPECT_EQ(side["ended"], true);
    ASSERT_TRUE(j["result"] == "win" || j["result"] == "lose") << j["result"];
    EXPECT_EQ(side["result"], j["result"]);
    const int units = side["units_banked"];
    EXPECT_GT(units, 0);
    EXPECT_EQ(side["reward"], units * 30);
    EXPECT_EQ(side["bonus"], 1);  // the ad pays: three times the reward in all
    EXPECT_EQ(j["banked"], units * 90);
    EXPECT_EQ(j["gold"], j["banked"]);
    EXPECT_TRUE(Has(j["events"], "click_x2_money"));
    EXPECT_TRUE(Logged(side["log"], " go"));
    EXPECT_TRUE(Logged(side["log"], "end reward " + std::to_string(units * 30)));
    // A countdown, a minute and the result: about seventy seconds.
    EXPECT_GT(j["simulated_seconds"].get<double>(), 64);
    EXPECT_LT(j["simulated_seconds"].get<double>(), 90);

    // The same seed gives the same game.
    TempDir again;
    nlohmann::json a = Notedash(again, "--side arena --autoplay --until-end --seed 2");
    EXPECT_EQ(a["side"], j["side"]);
    EXPECT_EQ(a["state_hash"], j["state_hash"]);
}

TEST(NotedashSideArena, ABonusAdThatDoesNotPayLeavesTheRewardAsItWas) {
    TempDir dir;
    nlohmann::json j = Notedash(dir, "--side arena --autoplay --until-end --ad-reward no --gold 100");
    EXPECT_EQ(j["side"]["bonus"], 0);
    EXPECT_EQ(j["banked"], j["side"]["reward"]);
    EXPECT_EQ(j["gold"].get<int>(), 100 + j["banked"].get<int>());
}

// The script opens the arena itself, plays by the keys, takes the bonus, plays again and leaves.
TEST(NotedashSideArena, TheKeysScriptPlaysToTheResultAndBack) {
    TempDir dir;
    nlohmann::json j = Notedash(dir, std::string("--script ") + NOTEDASH_SOURCE_DIR +
                                         "/scripts/arena.txt --log " + (dir / "log.txt"));
    EXPECT_TRUE(Has(j["events"], "click_x2_money"));
    EXPECT_GT(j["gold"].get<int>(), 0);
    EXPECT_EQ(j["gold"].get<int>() % 90, 0);  // banked units, 30 each, tripled
    const std::string log = RunCommand("grep -c 'arena: .* bank player' " + (dir / "log.txt")).out;
    EXPECT_NE(log, "0\n");
    EXPECT_EQ(RunCommand("grep -c 'timed out' " + (dir / "log.txt")).out, "0\n");
    EXPECT_EQ(j["scene"], "Game");
}

}  // namespace
