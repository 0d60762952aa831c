#pragma once
// The JSON summary of a run, for tests, benchmarks and curious players.
#include <cstdint>
#include <string>
#include <vector>

struct RunReport {
    int level = 0;
    std::string mode = "normal";
    std::string result = "none";  // "win", "lose" or "none" when the run was stopped first
    std::string scene;
    int64_t frames = 0;
    double simulatedSeconds = 0;
    double wallMilliseconds = 0;
    uint64_t seed = 1;
    std::vector<std::string> events;
    // What the publisher SDK stand-in was asked and did.
    std::vector<std::string> sdkCalls;
    struct Sdk {
        bool fill = true, reward = true, offline = false, initialized = false, bannerVisible = false;
        int interstitialsShown = 0, rewardedShown = 0, rewardsPaid = 0, showFailures = 0;
    } sdk;
};

std::string ReportToJson(const RunReport& r);
// "-" writes to stdout. Returns false (and logs) when the file cannot be written.
bool WriteReport(const RunReport& r, const std::string& target);
