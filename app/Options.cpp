/*
 * Turns the command line into an Options value and settles which seed a run uses. ParseOptions
 * returns nothing when the program should go on, 0 after printing the help and 2 after a usage
 * error. CLI11 writes simple flags straight into the Options, while values needing stricter or
 * combined checks land in local strings and are handled after the parse. Since fields are filled
 * along the way, the Options may be half set when a code is returned. DrawsFreshSeed, ChooseSeed
 * and FreshSeed are used later, once it is known whether the run has a window.
 */
#include "app/Options.h"

#include "app/Script.h"
#include "autoplay/SideGames.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

namespace {

// Numbers on the command line are plain decimals in range: the parser alone takes "0x10" as 16.
CLI::Validator PlainDecimal(uint64_t max) {
    // CLI11 takes an empty string as acceptance and other text as the error message. The limit is
    // captured by value because the validator outlives this call.
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            auto [at, ec] = std::from_chars(text.data(), end, value);
            // from_chars takes no sign, space or prefix for an unsigned value: "-1" fails at once,
            // and "0x10" stops at the x, leaving at short of end. A number too big for 64 bits is
            // caught by ec.
            if (text.empty() || ec != std::errc() || at != end || value > max)
                return fmt::format("'{}' is not a whole number from 0 to {}", text, max);
            return std::string();
        },
        fmt::format("0..{}", max));
}
}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Note Dash: a runner that flies on the banknotes it carries"};
    app.add_flag("--headless", o.headless, "Run without a window, at full speed on simulated time");
    // PlainDecimal settles the spelling and the upper limit but lets 0 through; the Range check
    // after it sets the lower limit of 1.
    app.add_option("--frames", o.frames, "Stop after N frames")
        ->check(PlainDecimal(1 << 30))
        ->check(CLI::Range(1, 1 << 30));
    app.add_option("--report", o.report, "Write a JSON report of the run to FILE, or - for stdout");
    // Read as text so that the strict check after the parse sees exactly what was typed. The
    // separate flag tells an empty value, which is an error, from an absent option.
    std::string seed;
    bool seedGiven = false;
    app.add_option("--seed", seed, "Seed of the game's random source (0 to 18446744073709551615)")
        ->each([&seedGiven](const std::string&) { seedGiven = true; });
    app.add_option("--data-dir", o.dataDir, "Folder of the stored progress, caches, logs and analytics");
    app.add_option("--log", o.logFile, "Write the debug log to FILE");
    app.add_option("--assets", o.assetsDir, "Folder laid over the built-in assets")
        ->check(CLI::ExistingDirectory);
    app.add_option("--level", o.level, "Play level N")
        ->check(PlainDecimal(1 << 30))
        ->check(CLI::Range(1, 1 << 30));
    app.add_option("--gold", o.gold, "Set the banked money to N before the run (stored)")
        ->check(PlainDecimal(2147483647))
        ->check(CLI::Range(0, 2147483647));
    app.add_flag("--troll", o.troll, "Play the troll-mode level");
    app.add_flag("--woman", o.woman, "Play the woman character");
    app.add_flag("--no-splash", o.noSplash, "Skip the splash screen");
    app.add_flag(
        "--until-end", o.untilEnd,
        "Stop when the level ends (its result panel is up), or with --side when its game was played");
    app.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
    app.add_option("--side", o.side,
                   "Open a side game from the menu and play one game: " + SideGames::Names())
        ->check([](const std::string& name) {
            if (SideGames::Find(name)) return std::string();
            return "one of " + SideGames::Names() + " is wanted";
        });
    app.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame");
    std::string ads, adReward;
    app.add_option("--ads", ads, "Whether ads fill: fill or nofill")
        ->check(CLI::IsMember({"fill", "nofill"}));
    app.add_option("--ad-reward", adReward, "Whether a watched rewarded ad pays: yes or no")
        ->check(CLI::IsMember({"yes", "no"}));
    app.add_flag("--offline", o.offline, "Play as if the device had no network");
    app.add_option("--server", o.server,
                   "Leaderboard server address, e.g. http://127.0.0.1:8080 (default: the built-in one)")
        ->check([](const std::string& url) {
            bool ok = (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) && url.size() > 8 &&
                      url.find_first_of(" \t\r\n") == std::string::npos;
            return ok ? std::string() : std::string("--server needs an http:// or https:// address");
        });
    app.add_flag("--no-rivals", o.noRivals, "The built-in leaderboard server seeds no generated rivals");
    std::string sdkImpl;
    app.add_option("--sdk", sdkImpl, "Publisher services: native (the SDK stand-in, default) or engine")
        ->check(CLI::IsMember({"native", "engine"}));
    app.add_flag("--dev", o.dev, "Offer the developer options in the menu (its DEV button)");
    app.add_option("--script", o.script, "Play the timed presses and clicks of FILE");
    app.add_option("--dump-physics", o.dumpPhysics,
                   "Write the level's colliders and the runner's path to FILE, for bench/floor");
    std::string levels, seeds, reportAs, skill;
    app.add_option("--levels", levels, "Batch: play levels A-B (each seed), a report per run");
    app.add_option("--seeds", seeds, "Batch: play seeds A-B (each level), a report per run");
    app.add_option("--report-as", reportAs, "A batch's reports as JSON lines or one JSON document")
        ->check(CLI::IsMember({"lines", "document"}));
    app.add_option("--skill", skill, "The built-in player: novice (slow, misjudges holds) or decent")
        ->check(CLI::IsMember({"novice", "decent"}));
    std::string window;
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    std::string safeArea;
    app.add_option("--safe-area", safeArea,
                   "Pixels a screen cut-out takes: TOP (a notch) or TOP,BOTTOM (and a bottom bar)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // The help request is itself a kind of ParseError in CLI11, so its handler has to come
        // first or --help would end as a usage error.
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "notedash: %s\nRun with --help for the flags.\n", e.what());
        return 2;
    }
    if (seedGiven) {
        // Whole numbers only: the flag parser would wrap "-1" and clip overflow without a word.
        uint64_t value = 0;
        auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (seed.empty() || ec != std::errc() || end != seed.data() + seed.size()) {
            std::fprintf(stderr,
                         "notedash: --seed wants a whole number from 0 to 18446744073709551615 (got '%s')\n",
                         seed.c_str());
            return 2;
        }
        o.seed = value;
    }
    // A-B with A <= B, or one number; at most a million runs in all.
    auto range = [](const std::string& text, uint64_t lo, uint64_t hi, uint64_t& a, uint64_t& b) {
        // "5" gives a = b = 5, and "3-7" gives 3 and 7. "3-" fails because no digits follow the
        // dash, and "7-3" fails the order test. The outputs may already be changed when false is
        // returned, so callers must not use them then.
        const char* p = text.data();
        const char* end = p + text.size();
        auto [mid, ec] = std::from_chars(p, end, a);
        if (ec != std::errc()) return false;
        b = a;
        if (mid != end) {
            if (*mid != '-') return false;
            auto [last, ec2] = std::from_chars(mid + 1, end, b);
            if (ec2 != std::errc() || last != end) return false;
        }
        return a >= lo && b <= hi && a <= b;
    };
    // Levels have no usable default here, but at least one of the two ranges is given whenever
    // these values are read, and the missing one is filled in below.
    uint64_t l0 = 0, l1 = 0, s0 = 1, s1 = 1;
    if (!levels.empty() && !range(levels, 1, 1 << 30, l0, l1)) {
        std::fprintf(stderr, "notedash: --levels wants A-B, levels 1 to %d with A <= B (got '%s')\n", 1 << 30,
                     levels.c_str());
        return 2;
    }
    if (!seeds.empty() && !range(seeds, 0, UINT64_MAX, s0, s1)) {
        std::fprintf(stderr, "notedash: --seeds wants A-B, whole numbers with A <= B (got '%s')\n",
                     seeds.c_str());
        return 2;
    }
    if (!levels.empty() || !seeds.empty()) {
        // The range left out shrinks to one value: the plain --level or --seed if given, else 1.
        // That is why --seed has to be stored in the options before this point.
        if (levels.empty()) l0 = l1 = o.level.value_or(1);
        if (seeds.empty()) s0 = s1 = o.seed.value_or(1);
        // The seed count is capped before multiplying. For seeds 0 to 18446744073709551615, s1 -
        // s0 + 1 would wrap to 0 and pass the test; capped at 1000001 it is refused even for one
        // level. With at most 2^30 levels, the product still fits in 64 bits. Levels 1-10 with
        // seeds 1-100 make 1000 runs.
        if ((l1 - l0 + 1) * (s1 - s0 > 1000000 ? 1000001 : s1 - s0 + 1) > 1000000) {
            std::fprintf(stderr, "notedash: a batch plays at most a million runs\n");
            return 2;
        }
        // The casts lose nothing, as both sources of a level stop at 2^30.
        o.levelFirst = static_cast<int>(l0);
        o.levelLast = static_cast<int>(l1);
        o.seedRange = true;
        o.seedFirst = s0;
        o.seedLast = s1;
    }
    o.reportDocument = reportAs == "document";
    if (skill == "novice") o.skill = 0;
    // Left alone when the flag is absent, so the field keeps the default set in Options; the same
    // goes for the ad reward.
    if (!ads.empty()) o.adsFill = ads == "fill";
    if (!adReward.empty()) o.adReward = adReward == "yes";
    o.engineSdk = sdkImpl == "engine";
    if (!window.empty()) {
        int w = 0, h = 0;
        char tail = 0;
        // The trailing %c catches leftovers: "540x960" converts 2 items, while "540x960px"
        // converts 3 and is refused.
        if (std::sscanf(window.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 ||
            h > 8192) {
            std::fprintf(stderr, "notedash: --window wants WxH, e.g. 540x960 (got '%s')\n", window.c_str());
            return 2;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    if (!safeArea.empty()) {
        int top = 0, bottom = 0;
        char tail = 0;
        int n = std::sscanf(safeArea.c_str(), "%d,%d%c", &top, &bottom, &tail);
        // One number sets the top only and leaves the bottom at 0. One converted number together
        // with a comma means the second is missing, as in "30,". The sum is held against the
        // window height, so --window has to be handled first: at height 960, "100,860" is refused
        // because nothing would be left to draw in.
        if ((n != 1 && n != 2) || (n == 1 && safeArea.find(',') != std::string::npos) || top < 0 ||
            bottom < 0 || top + bottom >= o.windowHeight) {
            std::fprintf(
                stderr,
                "notedash: --safe-area wants TOP or TOP,BOTTOM in pixels, together less than the window "
                "height %d (got '%s')\n",
                o.windowHeight, safeArea.c_str());
            return 2;
        }
        o.safeTop = top;
        o.safeBottom = bottom;
    }
    if (!o.script.empty()) {
        // Loaded here so that an unreadable script ends the program with code 2 before anything is
        // played. Being held by a shared pointer, the parsed script is shared by copies of the
        // options.
        auto script = std::make_shared<Script>();
        std::string error;
        if (!LoadScriptFile(o.script, *script, error)) {
            std::fprintf(stderr, "notedash: %s\n", error.c_str());
            return 2;
        }
        o.scriptData = std::move(script);
    }
    return std::nullopt;
}

// Only an open-ended game in a window with no seed given gets a random one; headless,
// frame-limited and scripted runs stay repeatable. The headless argument can differ from
// o.headless, because RunGame falls back to headless when it finds no display.
bool DrawsFreshSeed(const Options& o, bool headless) {
    return !o.seed && !headless && o.frames <= 0 && o.script.empty();
}

// A given seed wins, 0 included, since the test is whether it was set and not its value. Without
// one, runs that must repeat get 1 and fresh is ignored.
uint64_t ChooseSeed(const Options& o, bool headless, uint64_t fresh) {
    if (o.seed) return *o.seed;
    return DrawsFreshSeed(o, headless) ? fresh : 1;
}

uint64_t FreshSeed() {
    // Not the game's seeded source: this seed must differ from run to run.
    std::random_device device;
    // Two draws fill the upper and lower halves of the 64 bits, and the clock is mixed in on top.
    uint64_t bits = (static_cast<uint64_t>(device()) << 32) ^ device();
    bits ^= static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The result lies between 1 and 999999999, so it is never 0 and has at most nine digits to
    // type back after --seed.
    return 1 + bits % 999999999ULL;
}
