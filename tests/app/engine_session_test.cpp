// The scripted session with the facade's engine side in force: test ads from the engine-side stack,
// the three analytics stand-ins' files, the reminders file, and every event against the table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "publisher/EventNames.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"
#include "ui/NameTables.h"

namespace {

nlohmann::json RunSession(const TempDir& dir, const std::string& flags) {
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --no-splash --level 1 --seed 1 --report - " +
                        flags + " --data-dir " + dir.path() + " --script " + NOTEDASH_SOURCE_DIR +
                        "/scripts/session.txt 2>/dev/null");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return nlohmann::json::parse(r.out, nullptr, false);
}

std::vector<nlohmann::json> Lines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

std::vector<std::string> Keys(const nlohmann::json& params) {
    std::vector<std::string> keys;
    if (params.is_object())
        for (auto it = params.begin(); it != params.end(); ++it) keys.push_back(it.key());
    return keys;
}

// The game's one event table.
std::vector<EventRow> Table() {
    std::vector<EventRow> rows;
    for (const EventTableEntry& e : EventNameTable()) rows.push_back(e.row);
    return rows;
}

// Every event line of a stand-in's file fits the table; returns how many there were.
int CheckSink(const std::string& path, unsigned service) {
    static const std::vector<EventRow> table = Table();
    int events = 0;
    for (const nlohmann::json& j : Lines(path)) {
        EXPECT_TRUE(j.is_object()) << path;
        if (!j.is_object() || j["kind"] != "event") continue;
        ++events;
        // The design and attribution services get names built from an event name and a label.
        std::string name = j.contains("name") ? j["name"].get<std::string>() : j["event"].get<std::string>();
        std::string why = CheckEvent(table, service, name, Keys(j.value("params", nlohmann::json::object())));
        EXPECT_EQ(why, "") << path << ": " << j.dump();
    }
    return events;
}

TEST(EngineSession, PlaysWithTheEngineSideStackAndEveryEventIsDeclared) {
    TempDir dir;
    nlohmann::json j = RunSession(dir, "--sdk engine");
    ASSERT_FALSE(j.is_discarded());
    const nlohmann::json& sdk = j["sdk"];
    EXPECT_EQ(sdk["implementation"], "engine");
    EXPECT_TRUE(sdk["initialized"].get<bool>());
    EXPECT_EQ(sdk["rewarded_shown"], 2);
    EXPECT_EQ(sdk["rewards_paid"], 2);
    EXPECT_EQ(sdk["interstitials_shown"], 0);  // the first reach of the level-end point shows nothing
    int banked = j["banked"].get<int>();
    EXPECT_GT(banked, 0);
    EXPECT_EQ(j["gold"].get<int>(), banked);
    for (const char* name : {"umeng", "gameanalytics", "tenjin", "reminders"}) {
        ASSERT_TRUE(sdk["files"].contains(name)) << name;
        EXPECT_TRUE(std::filesystem::exists(sdk["files"][name].get<std::string>())) << name;
    }
    EXPECT_GT(CheckSink(sdk["files"]["umeng"], kServiceUmeng), 10);
    CheckSink(sdk["files"]["gameanalytics"], kServiceGameAnalytics);
    CheckSink(sdk["files"]["tenjin"], kServiceTenjin);
    auto events = j["events"].get<std::vector<std::string>>();
    for (const char* e : {"Level_Start", "Level_Fail", "Rv_Show", "Level_Success", "Level_Enter"})
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
    std::ifstream reminders(sdk["files"]["reminders"].get<std::string>());
    EXPECT_EQ(nlohmann::json::parse(reminders, nullptr, false)["reminders"].size(), 7u);

    // The next session on the same install: the level-end point has been reached before. The script
    // presses "continue" 2.98 s of game time after the x3 ad closed, within the shipped 3 s minimum,
    // so a remote value of 2 s lets its interstitial show.
    TempDir assets;
    std::filesystem::create_directories(assets / "sdk");
    std::ofstream(assets / "sdk/remote_config.json") << R"({"IV1_MinTimeL": 2})";
    nlohmann::json again = RunSession(dir, "--sdk engine --assets " + assets.path());
    ASSERT_FALSE(again.is_discarded());
    EXPECT_EQ(again["sdk"]["interstitials_shown"], 1);
    CheckSink(again["sdk"]["files"]["umeng"], kServiceUmeng);
}

TEST(EngineSession, TheNativeSideSendsOnlyDeclaredEventsAndNoStandInFiles) {
    TempDir dir;
    nlohmann::json j = RunSession(dir, "--sdk native");
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["sdk"]["implementation"], "native");
    EXPECT_FALSE(j["sdk"].contains("files"));
    EXPECT_EQ(j["sdk"]["interstitials_shown"], 1);
    int events = 0;
    for (const nlohmann::json& line : Lines(dir / "analytics.jsonl")) {
        if (line["source"] != "sdk" || line["kind"] != "event") continue;
        ++events;
        EXPECT_EQ(CheckEvent(Table(), kServiceNative, line["name"], Keys(line["params"])), "") << line.dump();
    }
    EXPECT_GT(events, 3);
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics_umeng.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "reminders.json"));
}

TEST(EngineSession, AnUnknownImplementationIsAUsageError) {
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --sdk unity 2>&1");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("--sdk"), std::string::npos) << r.out;
}

}  // namespace
