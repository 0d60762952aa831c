#pragma once
// What the command line asks of one run of the game.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct Script;

struct Options {
    bool headless = false;
    int frames = -1;               // stop after this many frames; -1 runs until the end or the window closes
    std::string report;            // "-" prints to stdout
    std::optional<uint64_t> seed;  // --seed; ChooseSeed decides without it
    std::string dataDir;
    std::string logFile;
    std::string assetsDir;  // laid over the built-in assets
    std::optional<int> level;
    std::optional<int> gold;  // --gold N: the banked money, stored like a player's own
    bool troll = false;
    bool woman = false;
    bool noSplash = false;
    bool untilEnd = false;
    bool autoplay = false;
    std::string side;  // --side NAME: open that side game from the menu and play one game
    std::string screenshot;
    std::optional<bool> adsFill;   // --ads fill|nofill
    std::optional<bool> adReward;  // --ad-reward yes|no
    bool offline = false;
    bool engineSdk = false;  // --sdk engine
    bool dev = false;       // the menu's developer options
    std::string server;     // --server URL: the leaderboard server; empty: stored value, else built-in
    bool noRivals = false;  // the built-in server seeds no generated rivals
    int windowWidth = 540;
    int windowHeight = 960;
    // --safe-area TOP[,BOTTOM]: pixels of the screen taken by a notch and by a bottom bar.
    int safeTop = 0;
    int safeBottom = 0;
    std::string dumpPhysics;  // --dump-physics FILE, for bench/floor
    // Batch: --levels A-B and --seeds A-B play every pair in one process, a report each.
    int levelFirst = 0, levelLast = 0;  // 0: no --levels
    bool seedRange = false;
    uint64_t seedFirst = 1, seedLast = 1;
    bool reportDocument = false;               // --report-as document: one JSON document, else JSON lines
    int skill = 1;                             // --skill: 0 a first-time player, 1 the decent one
    std::string script;                        // --script FILE
    std::shared_ptr<const Script> scriptData;  // parsed before anything runs
};

// Parses argv. On a bad or unknown flag prints the usage error and returns the exit code
// (2); on --help returns 0; otherwise returns nothing and fills `out`.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

// Whether a run draws a fresh seed: windowed play without --seed, so that two evenings of play
// differ. Runs that must repeat keep seed 1: headless runs, and windowed runs counted in frames
// or played from a script (their frames are all 1/60 s).
bool DrawsFreshSeed(const Options& o, bool headless);
// Which seed a run plays: the one given on the command line, a fresh one where DrawsFreshSeed
// holds, or 1.
uint64_t ChooseSeed(const Options& o, bool headless, uint64_t fresh);
// Drawn from the machine's entropy and the clock; 1 to 999999999, short enough to type back.
uint64_t FreshSeed();
// Whether the command line asked for a batch of runs (--levels or --seeds).
inline bool IsBatch(const Options& o) {
    return o.levelFirst > 0 || o.seedRange;
}
