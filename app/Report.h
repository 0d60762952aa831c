#pragma once
// The JSON summary of a run, for tests, benchmarks and curious players.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RunReport {
    int level = 0;
    std::string mode = "normal";
    std::string result = "none";  // "win", "lose" or "none" when the run was stopped first
    std::string scene;
    std::string statusName;
    int statusIndex = 0;
    int money = 0;        // money earned in the level (counted at the finish line when it was crossed)
    int finishCube = -1;  // -1: no finish reached
    std::string ending = "tower";  // "tower", "board", "fight" or "gate"
    int banked = 0;                // the level reward banked by the last results panel (with its bonus)
    int gold = 0;                  // the banked money in the store at the end
    int64_t frames = 0;
    double simulatedSeconds = 0;
    double wallMilliseconds = 0;
    uint64_t seed = 1;
    // The state the run ended in (see engine/core/StateHash.h); equal runs have equal hashes.
    struct StateHash {
        uint64_t all = 0, transforms = 0, bodies = 0, random = 0, game = 0;
    } stateHash;
    // A --side run: the side game played and how it went (its result and banked money are also
    // the report's "result" and "banked").
    struct Side {
        std::string game;
        bool opened = false, ended = false;
        std::string result = "none", reason;
        int banked = 0;
        std::vector<std::pair<std::string, int64_t>> figures;
        std::vector<std::string> log;  // the game's own log, when it keeps one
    };
    std::optional<Side> side;
    std::vector<std::string> events;
    // What the publisher SDK stand-in was asked and did.
    std::vector<std::string> sdkCalls;
    // --script runs: what failed (a click, press, release or screenshot; a wait that timed out).
    bool scripted = false;
    std::vector<std::string> scriptFailures;
    // Whether the store kept this run's progress on disk, and why not.
    bool progressSaved = true;
    std::string storeProblem;
    std::string buildError;  // the level did not build: why
    struct Sdk {
        bool fill = true, reward = true, offline = false, initialized = false, bannerVisible = false;
        int interstitialsShown = 0, rewardedShown = 0, rewardsPaid = 0, showFailures = 0;
        std::string implementation = "native";  // "native" or "engine"
        // The engine side's stand-in files (name, path); empty paths are not reported.
        std::vector<std::pair<std::string, std::string>> files;
    } sdk;
};

std::string ReportToJson(const RunReport& r);
// "-" writes to stdout. Returns false (and logs) when the file cannot be written.
bool WriteReport(const RunReport& r, const std::string& target);
