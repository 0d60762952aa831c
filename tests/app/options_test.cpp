// Which seed a run plays with: windowed play draws a fresh one, runs that must repeat keep 1.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// ParseOptions on a command line given as words.
std::optional<int> Parse(std::vector<std::string> words, Options& o) {
    words.insert(words.begin(), "notedash");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
}

TEST(SeedChoice, WindowedPlayDrawsAFreshSeedAndRunsThatRepeatKeepOne) {
    const uint64_t fresh = 4242;
    struct Case {
        std::vector<std::string> args;
        bool headless;
        uint64_t want;
    } cases[] = {
        {{}, false, fresh},               // an evening of play
        {{}, true, 1},                    // headless: reports repeat
        {{"--seed", "7"}, false, 7},      // asked for: replays that evening
        {{"--seed", "7"}, true, 7},       //
        {{"--seed", "1"}, false, 1},      //
        {{"--frames", "120"}, false, 1},  // counted windowed runs (screenshots) repeat
        {{"--script", NOTEDASH_SOURCE_DIR "/scripts/session.txt"}, false, 1},  // scripted sessions too
        {{"--autoplay"}, false, fresh},  // the built-in player in a window
    };
    for (const Case& c : cases) {
        Options o;
        ASSERT_FALSE(Parse(c.args, o).has_value());
        std::string what =
            (c.args.empty() ? "(no flags)" : c.args[0]) + (c.headless ? " headless" : " windowed");
        EXPECT_EQ(ChooseSeed(o, c.headless, fresh), c.want) << what;
        EXPECT_EQ(DrawsFreshSeed(o, c.headless), c.want == fresh && !o.seed) << what;
    }
}

TEST(SeedChoice, FreshSeedsDifferAndAreShort) {
    std::set<uint64_t> seen;
    for (int i = 0; i < 20; ++i) {
        uint64_t s = FreshSeed();
        EXPECT_GE(s, 1u);
        EXPECT_LE(s, 999999999u);
        seen.insert(s);
    }
    EXPECT_GT(seen.size(), 15u);
}

TEST(SeedChoice, BadSeedsAreUsageErrors) {
    for (const char* bad : {"abc", "-1", "+3", "1.5", "", "18446744073709551616", "7 "}) {
        Options o;
        EXPECT_EQ(Parse({"--seed", bad}, o), 2) << bad;
    }
}

TEST(SeedChoice, TheWholeSeedRangeParses) {
    Options o;
    ASSERT_FALSE(Parse({"--seed", "18446744073709551615"}, o).has_value());
    EXPECT_EQ(o.seed, 18446744073709551615ULL);
    Options zero;
    ASSERT_FALSE(Parse({"--seed", "0"}, zero).has_value());
    EXPECT_EQ(zero.seed, 0u);
    Options none;
    ASSERT_FALSE(Parse({}, none).has_value());
    EXPECT_FALSE(none.seed.has_value());
}

}  // namespace
