/*
 * Keeps each analytics event twice: in a list in memory, which answers the queries, and as a line
 * appended to a file that is never read back here. Record changes both under one mutex, so they
 * have the same order even if calls overlap. When the file cannot be opened, the entry still stays
 * in the list.
 */
#include "publisher/AnalyticsLog.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/log/Debug.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<AnalyticsEntry> entries;
    std::string failedPath;  // reported once per path
};

LogState& State() {
    // Never deleted, so code that runs during static destruction at exit can still use the mutex
    // and the list.
    static LogState* state = new LogState();
    return *state;
}

// Plain events keep their bare name. Other kinds get a prefix, so kind "level_end" with name
// "normal_3:win" reads "level_end:normal_3:win".
std::string DisplayName(const AnalyticsEntry& e) {
    if (e.kind == "event") return e.name;
    return e.kind + ":" + e.name;
}

}  // namespace

namespace AnalyticsLog {

std::string FilePath() {
    return Application::persistentDataPath() + "/analytics.jsonl";
}

void Record(const std::string& source, const std::string& kind, const std::string& name,
            const std::map<std::string, std::string>& params) {
    AnalyticsEntry entry{source, kind, name, params, static_cast<long long>(Time::frameCount())};
    nlohmann::json line = {{"frame", entry.frame}, {"time", Clock::NowMillis()},
                           {"source", source},     {"kind", kind},
                           {"name", name},         {"params", params}};
    const std::string path = FilePath();
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.push_back(entry);
    std::ofstream out(path, std::ios::app);
    if (out) {
        // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
        // would throw.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } else if (s.failedPath != path) {
        s.failedPath = path;
        Debug::LogError("AnalyticsLog: cannot append to " + path + "; events are kept in memory only");
    }
}

std::vector<AnalyticsEntry> Entries() {
    std::lock_guard lock(State().mutex);
    // The copy is made while the lock is held, so callers can walk it while Record goes on adding.
    return State().entries;
}

std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    std::lock_guard lock(State().mutex);
    for (const AnalyticsEntry& e : State().entries) names.push_back(DisplayName(e));
    return names;
}

void Clear() {
    std::lock_guard lock(State().mutex);
    State().entries.clear();
}

}  // namespace AnalyticsLog
