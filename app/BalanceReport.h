#pragma once
// The balance report for level designers: batch run reports (JSON lines, one a run) summed per
// level, mode and skill of the built-in player, as a terminal table and a small SVG chart.
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct BalanceCell {
    int runs = 0;
    int wins = 0;
    std::map<std::string, int> statuses;  // by status name, losses as "lost"
    std::map<int, int> cubes;             // finish cube of each win
    std::map<std::string, int> endings;   // the report's "ending", where it names one
    long long money = 0;                  // summed over every run
    double finishSeconds = 0;             // summed over the wins
};

struct BalanceReport {
    // Level, mode ("normal" or "troll") and skill ("novice" or "decent").
    using Key = std::tuple<int, std::string, std::string>;
    std::map<Key, BalanceCell> cells;
    int skipped = 0;  // lines that were not a run's report
};

// Adds the runs of `lines` (one JSON report a line) to `report`.
void AddBalanceRuns(std::string_view lines, BalanceReport& report);
std::string BalanceTable(const BalanceReport& report);
// Win rate per level, one bar per skill, normal and troll side by side.
std::string BalanceSvg(const BalanceReport& report);
