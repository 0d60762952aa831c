#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace {

TEST(NotedashCli, HeadlessRunReportsItsFrames) {
    TempDir dir;
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --frames 600 --report - --data-dir " +
                        dir.path() + " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    EXPECT_EQ(j["frames"], 600);
    EXPECT_EQ(j["scene"], "Game");
    EXPECT_NEAR(j["simulated_seconds"].get<double>(), 10.0, 1e-3);
}

TEST(NotedashCli, HeadlessRunsKeepSeedOneAndSayNothingOfIt) {
    TempDir dir;
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --frames 30 --report - --data-dir " +
                        dir.path() + " 2>" + (dir / "err.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(nlohmann::json::parse(r.out)["seed"], 1);
    EXPECT_EQ(RunCommand("grep -c '^seed ' " + (dir / "err.txt")).out, "0\n");
}

TEST(NotedashCli, BadFlagsAreUsageErrors) {
    for (const char* args : {"--bogus", "--frames abc", "--frames 0", "--level -3", "--window 12",
                             "--assets /no/such", "--seed -1", "--safe-area 960", "--safe-area 10,x",
                             "--safe-area -5", "--window 1080x2400 --safe-area 2400,0"}) {
        auto r = RunCommand(BuiltBinary("notedash") + " --headless " + args + " 2>&1");
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.out;
        EXPECT_NE(r.out.find("notedash:"), std::string::npos) << args;
    }
}

TEST(NotedashCli, ReportFileIsWritten) {
    TempDir dir;
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --frames 5 --report " + (dir / "r.json") +
                        " --data-dir " + dir.path() + " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0);
    auto text = RunCommand("cat " + (dir / "r.json")).out;
    EXPECT_EQ(nlohmann::json::parse(text)["frames"], 5);
}

}  // namespace

namespace {

TEST(NotedashCli, AutoplayedLevelReportsHowItEnded) {
    TempDir dir;
    auto r = RunCommand(
        BuiltBinary("notedash") +
        " --headless --no-splash --level 1 --seed 1 --autoplay --until-end --report - --data-dir " +
        dir.path() + " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    EXPECT_EQ(j["level"], 1);
    EXPECT_EQ(j["mode"], "normal");
    ASSERT_TRUE(j["result"] == "win" || j["result"] == "lose") << j["result"];
    for (const char* key :
         {"status", "status_index", "money", "cube", "banked", "simulated_seconds", "wall_ms"})
        EXPECT_TRUE(j.contains(key)) << key;
    auto events = j["events"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(events.begin(), events.end(), "start_game_lv001"), events.end());
    if (j["result"] == "win") {
        EXPECT_NE(std::find(events.begin(), events.end(), "win_game_lv001"), events.end());
        EXPECT_GE(j["cube"].get<int>(), 0);
        EXPECT_GT(j["banked"].get<int>(), 0);
    }
}

}  // namespace

namespace {

TEST(NotedashCli, ALevelWhoseMapDoesNotBuildIsNotPlayedAndTheRunEndsAtOnce) {
    TempDir dir;
    RunCommand("mkdir -p " + (dir / "assets/Map") + " && printf '{\"m_ListObjects\": [ ' > '" +
               (dir / "assets/Map/Map 2.json") + "'");
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --no-splash --level 2 --autoplay --until-end" +
                        " --report - --assets " + (dir / "assets") + " --data-dir " + (dir / "data") +
                        " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    EXPECT_EQ(j["result"], "none");
    EXPECT_LT(j["frames"].get<int>(), 60);
    auto events = j["events"].get<std::vector<std::string>>();
    EXPECT_EQ(std::find(events.begin(), events.end(), "start_game_lv002"), events.end());
}

}  // namespace
