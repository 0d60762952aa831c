/*
 * Writes each record as one JSON line to a file of its service, and passes records of kind "event"
 * on to AnalyticsLog as well. One mutex guards the file writes and the set of failed paths. A
 * path's first failure is logged and later ones are silent until Reset empties the set.
 */
#include "publisher/AnalyticsSinks.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <set>

#include "engine/core/Application.h"
#include "engine/log/Debug.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "publisher/AnalyticsLog.h"

namespace {

std::mutex g_mutex;
std::set<std::string> g_failedPaths;

}  // namespace

namespace AnalyticsSinks {

const char* ServiceName(AnalyticsService service) {
    switch (service) {
        case AnalyticsService::Umeng:
            return "umeng";
        case AnalyticsService::GameAnalytics:
            return "gameanalytics";
        default:
            return "tenjin";
    }
}

std::string FilePath(AnalyticsService service) {
    return Application::persistentDataPath() + "/analytics_" + ServiceName(service) + ".jsonl";
}

void Send(AnalyticsService service, const std::string& kind, const std::string& event, const Fields& params,
          const Fields& extra) {
    nlohmann::json line = {{"frame", Time::frameCount()},
                           {"time", Clock::NowMillis()},
                           {"service", ServiceName(service)},
                           {"kind", kind},
                           {"event", event}};
    if (!params.empty()) line["params"] = params;
    // Written last, so an extra field with the name of an earlier one, such as "time" or "params",
    // replaces it.
    for (const auto& [key, value] : extra) line[key] = value;
    // Done before g_mutex is taken, so the log's own lock is never held inside this one, and the
    // event is recorded there whether or not the file can be written.
    if (kind == "event") AnalyticsLog::Record(ServiceName(service), "event", event, params);

    const std::string path = FilePath(service);
    std::lock_guard lock(g_mutex);
    std::ofstream out(path, std::ios::app);
    // A stream that did not open, or that went bad during the write, tests false and falls through
    // to the report.
    if (out && (out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n')) return;
    if (g_failedPaths.insert(path).second)
        Debug::LogError("AnalyticsSinks: cannot append to " + path + "; " + ServiceName(service) +
                        " records are kept in the run's analytics record only");
}

void Reset() {
    std::lock_guard lock(g_mutex);
    g_failedPaths.clear();
}

}  // namespace AnalyticsSinks
