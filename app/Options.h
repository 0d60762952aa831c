#pragma once
// What the command line asks of one run of the game.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct Script;

struct Options {
    bool headless = false;
    int frames = -1;  // stop after this many frames; -1 runs until the end or the window closes
    std::string report;   // "-" prints to stdout
    uint64_t seed = 1;
    std::string dataDir;
    std::string logFile;
    std::string assetsDir;  // laid over the built-in assets
    std::optional<int> level;
    bool troll = false;
    bool woman = false;
    bool noSplash = false;
    bool untilEnd = false;
    bool autoplay = false;
    std::string screenshot;
    std::optional<bool> adsFill;   // --ads fill|nofill
    std::optional<bool> adReward;  // --ad-reward yes|no
    bool offline = false;
    bool dev = false;  // the menu's developer options
    int windowWidth = 540;
    int windowHeight = 960;
    std::string script;                        // --script FILE
    std::shared_ptr<const Script> scriptData;  // parsed before anything runs
};

// Parses argv. On a bad or unknown flag prints the usage error and returns the exit code
// (2); on --help returns 0; otherwise returns nothing and fills `out`.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);
