/*
 * Checks the language of input scripts in two stages. The ScriptParse tests hand text straight to
 * the parser and look at the commands or the error message it gives, without starting the game.
 * The ScriptRun tests start the built game as a separate process with a script and a fresh data
 * directory, then judge the run by its exit code and the JSON report on standard output. Events in
 * that report are compared by position, which shows the order in which things happened, and some
 * sessions are played twice to show that they repeat.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "game/GameManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace {

// One script line and the command it must become. The path field also carries a screenshot's file
// name and stays empty for commands that name no object.
struct GoodLine {
    const char* text;
    ScriptAction action;
    bool relative;
    double time;
    std::string path;
};

TEST(ScriptParse, GoodLines) {
    // "at" gives an absolute time, "after" a relative one, and a line without either is relative
    // with time 0. So "at 1.5 click ..." expects relative false and 1.5, while a bare "release"
    // expects true and 0.
    const GoodLine cases[] = {
        {"at 1.5 click Canvas/PanelWin/BtnContinue", ScriptAction::Click, false, 1.5,
         "Canvas/PanelWin/BtnContinue"},
        {"after 0.5 press", ScriptAction::Press, true, 0.5, ""},
        {"release", ScriptAction::Release, true, 0, ""},
        {"at 2 press Canvas/HoldArea", ScriptAction::Press, false, 2, "Canvas/HoldArea"},
        {"release Canvas/HoldArea   # let go", ScriptAction::Release, true, 0, "Canvas/HoldArea"},
        {"at 4.0 hold 1.5", ScriptAction::Hold, false, 4, ""},
        {"at 9 key space down", ScriptAction::KeyDown, false, 9, ""},
        {"key Escape up", ScriptAction::KeyUp, true, 0, ""},
        {"after 1 scroll -3", ScriptAction::Scroll, true, 1, ""},
        {"wait-until-state GameOver", ScriptAction::WaitUntilState, true, 0, ""},
        {"wait-until-active Canvas/PanelLose timeout 6", ScriptAction::WaitUntilActive, true, 0,
         "Canvas/PanelLose"},
        {"at 10 screenshot menu.png", ScriptAction::Screenshot, false, 10, "menu.png"},
        {"  at 12   quit  ", ScriptAction::Quit, false, 12, ""},
    };
    // Each text is parsed as a script of its own, so the line number is 1 throughout. The ASSERTs
    // must come first: without a script or a command, the accesses below them would be invalid.
    for (const GoodLine& g : cases) {
        std::string error;
        auto s = ParseScript(g.text, "s.txt", error);
        ASSERT_TRUE(s) << g.text << ": " << error;
        ASSERT_EQ(s->commands.size(), 1u) << g.text;
        const ScriptCommand& c = s->commands[0];
        EXPECT_EQ(c.action, g.action) << g.text;
        EXPECT_EQ(c.relative, g.relative) << g.text;
        EXPECT_DOUBLE_EQ(c.time, g.time) << g.text;
        EXPECT_EQ(c.path, g.path) << g.text;
        EXPECT_EQ(c.line, 1) << g.text;
    }
}

// Covers the fields that GoodLines leaves out: hold length, key, state, timeout and wheel notches.
// The commands are indexed in script order, so a line added in the middle of the text shifts the
// numbers below.
TEST(ScriptParse, ArgumentsOfHoldsKeysAndWaits) {
    std::string error;
    auto s = ParseScript(
        "hold 1.25 Canvas/HoldArea\nkey a down\nkey F12 up\nwait-until-state GameContinue timeout 3\n"
        "wait-until-state Ready\nscroll -2.5\n",
        "s.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->commands.size(), 6u);
    EXPECT_DOUBLE_EQ(s->commands[5].notches, -2.5);
    EXPECT_DOUBLE_EQ(s->commands[0].holdSeconds, 1.25);
    EXPECT_EQ(s->commands[0].path, "Canvas/HoldArea");
    EXPECT_EQ(s->commands[1].key, KeyCode::A);
    EXPECT_EQ(s->commands[2].key, KeyCode::F12);
    EXPECT_EQ(s->commands[3].state, static_cast<int>(StateGame::GameContinue));
    EXPECT_DOUBLE_EQ(s->commands[3].timeout, 3);
    EXPECT_EQ(s->commands[4].state, static_cast<int>(StateGame::Ready));
    // A wait without a timeout is marked by a negative value, which keeps it apart from any
    // timeout given in seconds.
    EXPECT_LT(s->commands[4].timeout, 0);
}

TEST(ScriptParse, CommentsAndBlankLinesKeepTheLineNumbers) {
    std::string error;
    auto s = ParseScript("# header\n\n   \nat 1 press\n# note\nafter 0.2 release # up\n", "s.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->commands.size(), 2u);
    EXPECT_EQ(s->commands[0].line, 4);
    EXPECT_EQ(s->commands[1].line, 6);
    EXPECT_EQ(s->fileName, "s.txt");
}

TEST(ScriptParse, MalformedLinesNameFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"at 1 press\nat 2 clik Canvas/X\n", "script.txt:2: unknown command 'clik'"},
        {"at\n", "script.txt:1: 'at' needs a time in seconds"},
        {"\n\nat soon press\n", "script.txt:3: 'soon' is not a time in seconds"},
        {"after -1 press\n", "script.txt:1: '-1' is not a time in seconds"},
        {"at 1.5x press\n", "script.txt:1: '1.5x' is not a time in seconds"},
        {"at 3\n", "script.txt:1: a time but no command"},
        {"click\n", "script.txt:1: click needs an object path"},
        {"hold\n", "script.txt:1: hold needs a duration"},
        {"hold 0\n", "script.txt:1: '0' is not a hold duration"},
        {"hold long\n", "script.txt:1: 'long' is not a hold duration"},
        {"key space\n", "script.txt:1: key wants a key name and down or up"},
        {"key space sideways\n", "script.txt:1: key wants"},
        {"key hyper down\n", "script.txt:1: unknown key 'hyper'"},
        {"wait-until-state Paused\n", "script.txt:1: unknown state 'Paused'"},
        {"wait-until-state\n", "script.txt:1: wait-until-state wants one state name"},
        {"wait-until-active Canvas/X timeout never\n", "script.txt:1: 'never' is not a timeout"},
        {"screenshot\n", "script.txt:1: screenshot wants one file name"},
        {"scroll\n", "script.txt:1: scroll wants a number of wheel notches"},
        {"scroll 0\n", "script.txt:1: scroll wants"},
        {"scroll far\n", "script.txt:1: scroll wants"},
        {"scroll 1e9\n", "script.txt:1: scroll wants"},
        {"quit now\n", "script.txt:1: quit takes nothing"},
    };
    for (const auto& [text, want] : cases) {
        std::string error;
        EXPECT_FALSE(ParseScript(text, "script.txt", error)) << text;
        // rfind with position 0 tests for a prefix, so an entry may give just the start of the
        // message, as "script.txt:1: key wants" does.
        EXPECT_EQ(error.rfind(want, 0), 0u) << "got: " << error << "\nwant: " << want;
    }
}

TEST(ScriptParse, MissingFileIsAnError) {
    Script s;
    std::string error;
    EXPECT_FALSE(LoadScriptFile("/no/such/dir/s.txt", s, error));
    EXPECT_NE(error.find("/no/such/dir/s.txt"), std::string::npos) << error;
}

// --- the real game, headless ------------------------------------------------------------------

std::string WriteFile(const TempDir& dir, const std::string& name, const std::string& text) {
    std::string path = dir / name;
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path goes to another process.
    std::ofstream(path) << text;
    return path;
}

// Plays a script at a fixed seed and returns the report. A different exit code is recorded as a
// failure but doesn't stop the test, and text that isn't JSON comes back as a discarded value
// instead of an exception, so callers check is_discarded before reading fields.
nlohmann::json RunScript(const TempDir& dir, const std::string& script, int exitCode = 0, int level = 1) {
    auto r =
        RunCommand(BuiltBinary("notedash") + " --headless --no-splash --level " + std::to_string(level) +
                   " --seed 1 --script " + script + " --report - --data-dir " + dir.path() + " 2>/dev/null");
    EXPECT_EQ(r.exitCode, exitCode) << r.out;
    return nlohmann::json::parse(r.out, nullptr, false);
}

TEST(ScriptRun, PressingTheHoldControlStartsTheRunAndQuitEndsIt) {
    TempDir dir;
    std::string script = WriteFile(dir, "start.txt",
                                   "wait-until-state Ready\n"
                                   "after 0.5 press\n"
                                   "after 0.1 release\n"
                                   "click Canvas/NoSuchPanel/BtnNothing   # counted, and the script goes on\n"
                                   "wait-until-state InGame timeout 5\n"
                                   "wait-until-state GameWin timeout 0.5   # counted too\n"
                                   "after 1.5 quit\n");
    // The failed click and the timed-out wait are listed and fail the run, so a check in CI can.
    nlohmann::json j = RunScript(dir, script, 1);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["script_failures"],
              (std::vector<std::string>{
                  script + ":4: click Canvas/NoSuchPanel/BtnNothing failed",
                  script + ":6: 'wait-until-state GameWin timeout 0.5' timed out after 0.5 s"}));
    auto events = j["events"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(events.begin(), events.end(), "start_game_lv001"), events.end());
    // The quit stops the run about 2 s after the start, far short of the headless limit.
    EXPECT_LT(j["frames"].get<int>(), 60 * 10);

    // The same script and seed give the same run.
    TempDir again;
    // A second data directory keeps progress saved by the first run from changing this one.
    nlohmann::json k = RunScript(again, script, 1);
    EXPECT_EQ(k["frames"], j["frames"]);
    EXPECT_EQ(k["events"], j["events"]);
}

// The committed session: menu, a side screen, level 1 lost at its trap, continued for an ad, won,
// its reward tripled for an ad, and level 2 started.
TEST(ScriptRun, WholeSessionLosesContinuesWinsTriplesAndGoesOn) {
    TempDir dir;
    nlohmann::json j = RunScript(dir, std::string(NOTEDASH_SOURCE_DIR) + "/scripts/session.txt");
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["script_failures"], nlohmann::json::array());
    auto events = j["events"].get<std::vector<std::string>>();
    // Gives the position of the first such event, or the size of the list when there is none.
    auto at = [&](const char* e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
    const char* order[] = {"Click_Luck",          "start_game_lv001", "level_end:normal_1:lose",
                           "continue_game_lv001", "win_game_lv001",   "level_end:normal_1:win",
                           "click_x2_money",      "start_game_lv002"};
    for (size_t i = 0; i < std::size(order); ++i) {
        // The bound check is needed beside the order check: a missing event gets the list's size
        // as its position, which would otherwise pass as coming after the one before it.
        EXPECT_LT(at(order[i]), static_cast<long>(events.size())) << order[i];
        if (i > 0) EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("click_x2_money")), 1);
    // R banked when the results showed, 2R more for the ad: all of it is in the store.
    int banked = j["banked"].get<int>();
    EXPECT_GT(banked, 0);
    // R plus 2R is 3R, so a reward of 50 would bank 150. A total that doesn't divide by 3 means
    // the ad's share was not twice the reward.
    EXPECT_EQ(banked % 3, 0);
    EXPECT_EQ(j["gold"].get<int>(), banked);
    // One reward is for the ad that continues the lost level, the other for the ad that triples
    // the money.
    EXPECT_EQ(j["sdk"]["rewards_paid"].get<int>(), 2);
}

// The committed stock session: the free run of the day played through its buttons, then a run
// for a rewarded ad, each result closed through its interstitial, and back to the menu.
TEST(ScriptRun, StockSessionPlaysTheFreeRunThenOneForAnAd) {
    TempDir dir;
    // Builds its own command because RunScript has no way to pass --gold. No level or seed is
    // given, so the game's defaults apply.
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --no-splash --gold 5000 --script " +
                        std::string(NOTEDASH_SOURCE_DIR) + "/scripts/stock.txt --report - --data-dir " +
                        dir.path() + " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    auto events = j["events"].get<std::vector<std::string>>();
    auto calls = j["sdk_calls"].get<std::vector<std::string>>();
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("Stock_Start")), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("on_ad_stock")), 1);
    // One interstitial for each of the two runs, the free one and the one paid for with an ad.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("showInterstitialAd(IV_Stock_Succ,1)")), 2);
    EXPECT_NE(j["gold"].get<int>(), 5000);
    EXPECT_LT(j["frames"].get<int>(), 60 * 120) << "the script ran to its quit";
}

// scripts/hub.txt from level 6: the building hub's first visit with an upgrade, the free spin, the
// level won as a billionaire, the castle mission it completes claimed, 1000 for an ad in the skin
// shop, a skin bought and worn, level 7 started in it; the same report twice.
TEST(ScriptRun, HubSessionUpgradesSpinsClaimsBuysASkinAndRepeats) {
    TempDir dir, again;
    const std::string script = std::string(NOTEDASH_SOURCE_DIR) + "/scripts/hub.txt";
    nlohmann::json j = RunScript(dir, script, 0, 6);
    ASSERT_FALSE(j.is_discarded());
    auto events = j["events"].get<std::vector<std::string>>();
    auto at = [&](const char* e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
    const char* order[] = {"click_building",   "upgrade_item_building_success",
                           "Luck_Start",       "Luck_End",
                           "win_game_lv006",   "spin_on_1",
                           "mission_normal_6", "Click_Cloth",
                           "click_ad_on_shop", "Cloth_Unlock",
                           "start_game_lv007"};
    for (size_t i = 0; i < std::size(order); ++i) {
        EXPECT_LT(at(order[i]), static_cast<long>(events.size())) << order[i];
        if (i > 0) EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
    }
    // The first visit tops the money up to 1238 and building 1 costs 618; the wheel gives an item;
    // then the level's reward, the mission's 1000 and the ad's 1000, less the skin's 1000.
    EXPECT_EQ(j["gold"].get<int>(), 1238 - 618 + j["banked"].get<int>() + 1000);

    nlohmann::json k = RunScript(again, script, 0, 6);
    // wall_ms is measured in real time and differs between runs, so it is removed from both
    // reports before they are compared whole.
    for (nlohmann::json* r : {&j, &k}) r->erase("wall_ms");
    EXPECT_EQ(j, k);
}

TEST(ScriptRun, BadScriptsStopBeforeTheRunWithExitCode2) {
    TempDir dir;
    std::string bad = WriteFile(dir, "bad.txt", "# fine\nat 1 press\nat 2 clik Canvas/X\n");
    // Standard error is merged into the output here, unlike in RunScript, because the test looks
    // for the message as well as for the absence of a report.
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --report - --script " + bad + " --data-dir " +
                        dir.path() + " 2>&1");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find(bad + ":3: unknown command 'clik'"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"frames\""), std::string::npos) << "no run, no report: " << r.out;

    // A script that can't be opened ends the same way as one that can't be parsed, with exit code
    // 2 and the file named.
    auto missing =
        RunCommand(BuiltBinary("notedash") + " --headless --script " + (dir / "none.txt") + " 2>&1");
    EXPECT_EQ(missing.exitCode, 2) << missing.out;
    EXPECT_NE(missing.out.find("none.txt"), std::string::npos) << missing.out;
}

}  // namespace
