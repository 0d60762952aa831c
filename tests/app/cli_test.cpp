/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its JSON
 * report and what it prints on stderr. The expected codes are 0 for a run that worked, 1 for a
 * level that did not build and 2 for a usage error. Where a data folder is given it lies in a
 * temporary folder, so gold and free plays stored by one test cannot change another. Small helpers
 * start a side game, search a list in the report and split a batch's output into one JSON value a
 * line.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace {

TEST(NotedashCli, HeadlessRunReportsItsFrames) {
    TempDir dir;
    // With "--report -" the report goes to stdout, which must then hold nothing but JSON, so
    // stderr is dropped.
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --frames 600 --report - --data-dir " +
                        dir.path() + " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The last argument turns exceptions off: bad JSON gives a discarded value, and the check
    // below can print the raw output.
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    EXPECT_EQ(j["frames"], 600);
    EXPECT_EQ(j["scene"], "Game");
    // 600 frames in 10 simulated seconds means a fixed step of 1/60 s, whatever the machine's
    // speed; the tolerance covers rounding in the sum.
    EXPECT_NEAR(j["simulated_seconds"].get<double>(), 10.0, 1e-3);
}

TEST(NotedashCli, HeadlessRunsKeepSeedOneAndSayNothingOfIt) {
    TempDir dir;
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --frames 30 --report - --data-dir " +
                        dir.path() + " 2>" + (dir / "err.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(nlohmann::json::parse(r.out)["seed"], 1);
    // The count is compared as text because grep exits with 1 when it finds no match, which is the
    // result wanted here.
    EXPECT_EQ(RunCommand("grep -c '^seed ' " + (dir / "err.txt")).out, "0\n");
}

// A headless run, promotion pictures and all, opens none of the window's, sound's or network's
// libraries: they stay in the desktop module and libcurl until a window or a request needs them.
TEST(NotedashCli, HeadlessRunsLoadNoWindowSoundOrNetworkLibraries) {
    TempDir dir;
    // LD_DEBUG=files makes the dynamic loader trace each library it opens on stderr. The order of
    // the redirections matters: stderr is first pointed at the pipe, then stdout is thrown away.
    // The sed step keeps the library's name and sort -u drops repeats.
    auto r = RunCommand("LD_DEBUG=files " + BuiltBinary("notedash") +
                        " --headless --no-splash --frames 300 --report /dev/null --data-dir " + dir.path() +
                        " 2>&1 >/dev/null | grep 'file=' | sed 's/.*file=\\([^ ]*\\).*/\\1/' | sort -u");
    ASSERT_EQ(r.exitCode, 0);
    // The exit code above is that of sort, the last command in the pipe. Finding Bullet, which a
    // headless run does load, proves that the trace was captured; an empty list would pass all the
    // checks below.
    EXPECT_NE(r.out.find("libBulletCollision"), std::string::npos) << r.out;
    for (const char* lib : {"libnotedash_desktop", "libSDL2", "libGL", "libepoxy", "libasound", "libpulse",
                            "libcurl", "libssl", "libcrypto", "libcpp-httplib", "libhiredis"})
        EXPECT_EQ(r.out.find(lib), std::string::npos) << lib << " was loaded:\n" << r.out;
#if NOTEDASH_STATIC_C_LIBS
    // SQLite, stb and zlib are linked in: three libraries fewer to map and resolve at start-up (the
    // sanitizer and fuzz builds, and machines without the archives, load them).
    for (const char* lib : {"libsqlite3", "libstb", "libz.so"})
        EXPECT_EQ(r.out.find(lib), std::string::npos) << lib << " was loaded:\n" << r.out;
#endif
}

TEST(NotedashCli, BadFlagsAreUsageErrors) {
    // Seeds past 2^64 - 1 or below 0 once became 2^64 - 1, and "0x10" was level 16.
    for (const char* args : {"--bogus", "--frames abc", "--frames 0", "--level -3", "--window 12",
                             "--assets /no/such", "--seed 18446744073709551616", "--seed -1", "--seed 1e3",
                             "--level 0x10", "--frames 0x10", "--level 1073741825", "--safe-area 960",
                             "--safe-area 10,x", "--safe-area -5", "--window 1080x2400 --safe-area 2400,0"}) {
        // The arguments go in unquoted, so the shell splits each case into separate flags and
        // values.
        auto r = RunCommand(BuiltBinary("notedash") + " --headless " + args + " 2>&1");
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.out;
        // A shell can also answer 2 for an error of its own, so the prefix shows that the game
        // itself refused the flags.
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
    // Either result is accepted, so a change of balance does not break this test; what it fixes is
    // that the report agrees with itself.
    ASSERT_TRUE(j["result"] == "win" || j["result"] == "lose") << j["result"];
    for (const char* key :
         {"status", "status_index", "money", "cube", "banked", "simulated_seconds", "wall_ms"})
        EXPECT_TRUE(j.contains(key)) << key;
    auto events = j["events"].get<std::vector<std::string>>();
    // The level is padded to three digits in event names: level 1 gives lv001.
    EXPECT_NE(std::find(events.begin(), events.end(), "start_game_lv001"), events.end());
    if (j["result"] == "win") {
        EXPECT_NE(std::find(events.begin(), events.end(), "win_game_lv001"), events.end());
        EXPECT_GE(j["cube"].get<int>(), 0);
        EXPECT_GT(j["banked"].get<int>(), 0);
    }
}

}  // namespace

namespace {

TEST(NotedashCli, ALevelWhoseMapDoesNotBuildIsNotPlayedAndTheRunEndsAtOnceAndFails) {
    TempDir dir;
    // The map is cut off on purpose: its array is opened and never closed. The path is quoted
    // because the file name has a space in it.
    RunCommand("mkdir -p " + (dir / "assets/Map") + " && printf '{\"m_ListObjects\": [ ' > '" +
               (dir / "assets/Map/Map 2.json") + "'");
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --no-splash --level 2 --autoplay --until-end" +
                        " --report - --assets " + (dir / "assets") + " --data-dir " + (dir / "data") + " 2>" +
                        (dir / "err.txt"));
    // Until the end of a level that has none: the run fails, so a check in CI can, and says why.
    ASSERT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(RunCommand("cat " + (dir / "err.txt"))
                  .out.find("notedash: level 2 did not build: the map 'Map/Map 2' is malformed"),
              std::string::npos);
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    EXPECT_EQ(j["result"], "none");
    // At 60 frames a second this is less than one simulated second, so the run stopped by itself
    // and did not wait for an end that cannot come.
    EXPECT_LT(j["frames"].get<int>(), 60);
    auto events = j["events"].get<std::vector<std::string>>();
    // The start event must be absent, or a level that was never played would count as started.
    EXPECT_EQ(std::find(events.begin(), events.end(), "start_game_lv002"), events.end());
    EXPECT_NE(j["build_error"].get<std::string>().find("malformed"), std::string::npos);
}

TEST(NotedashCli, TheLargestSeedIsTaken) {
    TempDir dir;
    auto r = RunCommand(BuiltBinary("notedash") +
                        " --headless --frames 2 --seed 18446744073709551615 --report - " + "--data-dir " +
                        dir.path() + " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // This is 2^64 - 1, which fits neither a signed 64-bit integer nor a double exactly, so it is
    // read and compared as unsigned. One more is refused in the bad flags test.
    EXPECT_EQ(nlohmann::json::parse(r.out)["seed"].get<uint64_t>(), 18446744073709551615ull);
}

TEST(NotedashCli, ARunThatCannotSaveSaysSoOnStderrAndInTheReport) {
    TempDir dir;
    std::string file = dir / "not-a-folder";
    // A plain file stands where the data folder should be, so creating the folder fails whatever
    // rights the user has.
    RunCommand("echo x > " + file);
    // Here stderr is merged into the captured output to be searched, so the report goes to a file
    // where the message cannot mix with the JSON.
    auto r = RunCommand(BuiltBinary("notedash") + " --headless --frames 5 --report " + (dir / "r.json") +
                        " --data-dir " + file + " 2>&1");
    // A run that cannot save still succeeds; the loss is told only by the message and the report.
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("notedash: progress of this run was not saved: cannot create the folder of"),
              std::string::npos)
        << r.out;
    auto j = nlohmann::json::parse(RunCommand("cat " + (dir / "r.json")).out, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["progress_saved"], false);
    EXPECT_NE(j["store_problem"].get<std::string>().find("not-a-folder"), std::string::npos);

    // The counterpart with a usable folder shows that progress_saved is not simply false every
    // time.
    TempDir fine;
    auto ok = RunCommand(BuiltBinary("notedash") + " --headless --frames 5 --report - --data-dir " +
                         fine.path() + " 2>/dev/null");
    EXPECT_EQ(nlohmann::json::parse(ok.out)["progress_saved"], true);
}

// Plays one stock side game and returns its report. The store stays in dir, so a second call with
// the same folder carries on from the first one's gold and free runs. The exit code is checked
// with EXPECT because ASSERT cannot be used in a function that returns a value; callers test for a
// discarded result where they need to.
nlohmann::json Side(const TempDir& dir, const std::string& args) {
    auto r =
        RunCommand(BuiltBinary("notedash") + " --headless --no-splash --side stock --autoplay --until-end " +
                   "--report - --data-dir " + dir.path() + " " + args + " 2>/dev/null");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return nlohmann::json::parse(r.out, nullptr, false);
}

// Matches whole elements, not parts of them. A key missing from the report reads as null, which
// has no elements, so the answer is false and nothing is thrown.
bool Has(const nlohmann::json& list, const std::string& item) {
    for (const auto& e : list)
        if (e == item) return true;
    return false;
}

TEST(NotedashCli, SideStockOpensTheGameFromTheMenuPlaysOneGameAndReportsIt) {
    TempDir dir;
    nlohmann::json j = Side(dir, "--gold 5000 --seed 3");
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["mode"], "stock");
    ASSERT_TRUE(j["result"] == "win" || j["result"] == "lose") << j["result"];
    const nlohmann::json& side = j["side"];
    EXPECT_EQ(side["game"], "stock");
    EXPECT_EQ(side["ended"], true);
    EXPECT_EQ(side["result"], j["result"]);
    EXPECT_EQ(side["banked"], j["banked"]);
    // The money must balance: with 1000 bought and 1200 sold, banked is 200 and the gold ends at
    // 5000 + 200 = 5200.
    EXPECT_EQ(side["sold"].get<int>() - side["bought"].get<int>(), j["banked"].get<int>());
    EXPECT_EQ(j["gold"].get<int>(), 5000 + j["banked"].get<int>());
    EXPECT_EQ(side["free_runs_left"], 0);
    EXPECT_TRUE(Has(j["events"], "Click_Stock"));
    EXPECT_TRUE(Has(j["events"], "Stock_Start"));
    EXPECT_TRUE(Has(j["sdk_calls"], "showInterstitialAd(IV_Stock_Succ,1)"));
    // About ten seconds of trading and the moments around it.
    EXPECT_LT(j["simulated_seconds"].get<double>(), 30);

    // The next run that day is paid with a rewarded ad.
    nlohmann::json k = Side(dir, "--seed 3");
    // The second run passes no --gold and so plays with what the first one stored. The count goes
    // from 0 to -1, so runs paid with an ad are counted as well.
    EXPECT_EQ(k["side"]["free_runs_left"], -1);
    EXPECT_TRUE(Has(k["events"], "on_ad_stock"));
    EXPECT_TRUE(Has(k["sdk_calls"], "showRewardAd(on_ad_stock,-1)"));

    // The same seed and store give the same game.
    TempDir again;
    // A fresh folder is needed, because the first one now holds other gold and has no free run
    // left.
    nlohmann::json a = Side(again, "--gold 5000 --seed 3");
    EXPECT_EQ(a["state_hash"], j["state_hash"]);
    EXPECT_EQ(a["side"], j["side"]);
}

TEST(NotedashCli, SideStockWithoutTheStakePlaysNothingAndSaysWhy) {
    TempDir dir;
    // 499 is one short of the stake. Side still expects exit code 0, so a refused game is a normal
    // outcome explained in the report, and the gold stays untouched.
    nlohmann::json j = Side(dir, "--gold 499");
    EXPECT_EQ(j["result"], "none");
    EXPECT_EQ(j["side"]["reason"], "fewer than 500 banked");
    EXPECT_EQ(j["gold"], 499);
}

TEST(NotedashCli, SideAndGoldFlagsAreChecked) {
    // Each case pairs the arguments with a piece of the message they must bring. "Stock" shows
    // that the names are case-sensitive, and 2147483648 is 2^31, one more than a 32-bit int can
    // hold.
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {{"--side spin", "one of arena|stock is wanted"},
                 {"--side Stock", "one of arena|stock is wanted"},
                 {"--side", "notedash:"},
                 {"--gold -1", "notedash:"},
                 {"--gold 2147483648", "notedash:"},
                 {"--gold lots", "notedash:"}};
    for (const Case& c : cases) {
        auto r = RunCommand(BuiltBinary("notedash") + " --headless " + c.args + " 2>&1");
        EXPECT_EQ(r.exitCode, 2) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    }
}

}  // namespace

namespace {

// A line that is not JSON stays in the list as a discarded value, so the size is the number of
// lines and a stray message on stdout shows up as a wrong count.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

// One process plays every pair, and each ends where a run of its own ends.
TEST(NotedashCli, ABatchPlaysEveryPairAsItsOwnRunWould) {
    TempDir dir;
    const std::string bin = BuiltBinary("notedash");
    auto batch = RunCommand(bin + " --levels 2-3 --seeds 4-5 --troll 2>/dev/null");
    ASSERT_EQ(batch.exitCode, 0) << batch.out;
    std::vector<nlohmann::json> runs = JsonLines(batch.out);
    ASSERT_EQ(runs.size(), 4u) << batch.out;
    // The runs are expected with the level outside and the seed inside: 2/4, 2/5, 3/4, 3/5. The
    // index i follows the two loops in that order.
    size_t i = 0;
    for (int level : {2, 3})
        for (int seed : {4, 5}) {
            const nlohmann::json& r = runs[i++];
            ASSERT_FALSE(r.is_discarded());
            EXPECT_EQ(r["level"], level);
            EXPECT_EQ(r["seed"], seed);
            EXPECT_EQ(r["mode"], "troll");
            EXPECT_EQ(r["exit_code"], 0);
            // Each single run gets a folder of its own, such as 2-4 for level 2 and seed 4, so no
            // progress passes from one pair to the next.
            auto own =
                RunCommand(fmt::format("{} --headless --troll --level {} --seed {} --autoplay --until-end "
                                       "--report - --data-dir {}/{}-{} 2>/dev/null",
                                       bin, level, seed, dir.path(), level, seed));
            auto alone = nlohmann::json::parse(own.out, nullptr, false);
            ASSERT_FALSE(alone.is_discarded()) << own.out;
            // Equal hashes and frame counts show that nothing left over from an earlier pair in
            // the process changes a later one.
            EXPECT_EQ(r["state_hash"], alone["state_hash"]) << level << " " << seed;
            EXPECT_EQ(r["frames"], alone["frames"]);
        }
    // The same as one document, written to a file.
    auto doc = RunCommand(bin + " --levels 2 --seeds 4-5 --troll --report-as document --report " +
                          (dir / "b.json") + " 2>/dev/null");
    ASSERT_EQ(doc.exitCode, 0);
    auto j = nlohmann::json::parse(RunCommand("cat " + (dir / "b.json")).out, nullptr, false);
    ASSERT_EQ(j["runs"].size(), 2u);
    // Index 1 is level 2 with seed 5 in both batches, so the two reports can be compared directly.
    EXPECT_EQ(j["runs"][1]["state_hash"], runs[1]["state_hash"]);
}

TEST(NotedashCli, ABatchRangeOutOfOrderOrOfRangeIsAUsageError) {
    for (const char* args :
         {"--levels 5-3", "--levels 0-2", "--levels 1-", "--levels x", "--seeds 3-2", "--seeds -1-2",
          "--seeds 1-18446744073709551616", "--levels 1-1000 --seeds 1-2000", "--report-as xml --levels 1",
          "--skill expert --levels 1"}) {
        // The cases cover reversed, open-ended and non-numeric ranges, level 0 and a seed of 2^64.
        // In "--levels 1-1000 --seeds 1-2000" both ranges are in order, but together they ask for
        // 2,000,000 runs, which is refused too.
        auto r = RunCommand(BuiltBinary("notedash") + " " + args + " 2>&1");
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.out;
        EXPECT_NE(r.out.find("notedash:"), std::string::npos) << args;
    }
}

}  // namespace

namespace {

// The first-time player plays to an end, the same way for the same seed, and no better than the
// decent one.
TEST(NotedashCli, TheNovicePlaysWorseAndTheSameForTheSameSeed) {
    // One seed on six levels gives six runs a batch. Without --skill the player is the decent one,
    // as the check on the skill field confirms.
    const std::string batch = BuiltBinary("notedash") + " --levels 1-6 --seeds 1";
    auto novice = JsonLines(RunCommand(batch + " --skill novice 2>/dev/null").out);
    auto again = JsonLines(RunCommand(batch + " --skill novice 2>/dev/null").out);
    auto decent = JsonLines(RunCommand(batch + " 2>/dev/null").out);
    ASSERT_EQ(novice.size(), 6u);
    ASSERT_EQ(decent.size(), 6u);
    int noviceWins = 0, decentWins = 0, differ = 0;
    for (size_t i = 0; i < novice.size(); ++i) {
        EXPECT_EQ(novice[i]["skill"], "novice");
        EXPECT_EQ(decent[i]["skill"], "decent");
        EXPECT_NE(novice[i]["result"], "none") << i;
        EXPECT_EQ(novice[i]["state_hash"], again[i]["state_hash"]) << i;
        // The comparison adds 1 or 0, so differ counts the levels on which the two skills ended in
        // different states.
        differ += novice[i]["state_hash"] != decent[i]["state_hash"];
        noviceWins += novice[i]["result"] == "win";
        decentWins += decent[i]["result"] == "win";
    }
    // All six must differ, which shows that the skill reaches the play of each level and not just
    // the report.
    EXPECT_EQ(differ, 6);
    // The comparison is strict: equal numbers of wins fail. A change to these levels or to either
    // player can therefore break this test without any fault in the command line.
    EXPECT_LT(noviceWins, decentWins);
}

}  // namespace
