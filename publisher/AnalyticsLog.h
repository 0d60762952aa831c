#pragma once
// The desktop record of analytics: every event the game sends through the publisher SDK stand-in or
// the developer layer's event call, kept in order for the run report and appended as one JSON line
// per event to <data dir>/analytics.jsonl.
#include <map>
#include <string>
#include <vector>

struct AnalyticsEntry {
    std::string source;  // "sdk" (publisher SDK) or "fir" (developer layer)
    std::string kind;    // "event", "level_start", "level_end", "tracking"
    std::string name;
    std::map<std::string, std::string> params;
    long long frame = 0;
};

namespace AnalyticsLog {

// Main thread (the frame number is read from the game clock).
void Record(const std::string& source, const std::string& kind, const std::string& name,
            const std::map<std::string, std::string>& params = {});
std::vector<AnalyticsEntry> Entries();
// One text per entry: the event name; level and tracking entries read "level_start:normal_3",
// "level_end:normal_3:win", "tracking:GuildStart".
std::vector<std::string> EventNames();
// Forgets the entries of this run (the file is kept).
void Clear();
std::string FilePath();

}  // namespace AnalyticsLog
