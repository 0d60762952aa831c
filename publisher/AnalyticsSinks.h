#pragma once
// Stand-ins for the three outside analytics services of the engine-side fan-out (counted events,
// design events, attribution events). None is on this machine: each records exactly what it would
// send, one JSON line per record, in its own file in the data dir:
//   analytics_umeng.jsonl, analytics_gameanalytics.jsonl, analytics_tenjin.jsonl
// Events also join the run's analytics record (publisher/AnalyticsLog) under the service's name.
#include <map>
#include <string>

enum class AnalyticsService { Umeng, GameAnalytics, Tenjin };

namespace AnalyticsSinks {

using Fields = std::map<std::string, std::string>;

// "umeng", "gameanalytics", "tenjin".
const char* ServiceName(AnalyticsService service);
std::string FilePath(AnalyticsService service);

// One record: `kind` is "init", "connect" or "event"; `event` what the service gets as the name;
// `params` the event's parameters; `extra` further top-level fields (the name and label an event
// was built from, the channel of an init ...). Main thread. A file that cannot be written is
// reported once per path; the record is then kept in the run's analytics record only.
void Send(AnalyticsService service, const std::string& kind, const std::string& event,
          const Fields& params = {}, const Fields& extra = {});

// Forgets which paths failed (tests).
void Reset();

}  // namespace AnalyticsSinks
