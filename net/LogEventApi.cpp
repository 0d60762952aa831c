/*
 * Turns game events into one-line JSON records that share a single writer. Install points the
 * login and resource hooks at the process-wide instance, so code that fires them needs no
 * reference to this client. Each log method builds an object, Dump makes it text, and Write logs
 * it and keeps it in a bounded queue. The ordered JSON type keeps fields in the order they are
 * listed here.
 */
#include "net/LogEventApi.h"

#include <nlohmann/json.hpp>

#include "common/EventLogHooks.h"
#include "data/GameRes.h"
#include "engine/log/Debug.h"
#include "net/PlayerInfoApi.h"

namespace {
using nlohmann::ordered_json;

const char* Name(TypeDif t) {
    switch (t) {
        case TypeDif::Easy:
            return "Easy";
        case TypeDif::Normal:
            return "Normal";
        case TypeDif::Hard:
            return "Hard";
    }
    return "Normal";
}
// The table follows the numeric order of LevelPassStatus, so a new status needs its name at the
// same position and a higher bound. A value outside 0 to 8 reads as "Play".
const char* Name(LevelPassStatus s) {
    static const char* names[] = {"Play", "PlayBonus", "PlayAgain", "Skip", "Win",
                                  "Lose", "EndBonus",  "Die",       "Skin"};
    int i = static_cast<int>(s);
    return i >= 0 && i < 9 ? names[i] : "Play";
}
// Invalid UTF-8 in a name or description becomes the replacement character; with the library's
// default handler dump would throw. An indent of -1 keeps the record on one line.
std::string Dump(const ordered_json& j) {
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}
}  // namespace

LogEventApi& LogEventApi::Instance() {
    static LogEventApi instance;
    return instance;
}

void LogEventApi::Install() {
    EventLogHooks::logLogin = [] { Instance().logLogin(); };
    EventLogHooks::logResource = [](const ResourceLogRecord& r) {
        Instance().logResource(r.level, r.flowType, r.itemType, r.itemId, r.currency, r.amount, r.before,
                               r.after, r.description);
    };
}

void LogEventApi::Write(const char* label, std::string record) {
    Debug::Log(label + record);
    // Must follow the log call, because the move gives up the text. With 64 records kept, the 65th
    // drops the oldest.
    records.push_back(std::move(record));
    while (records.size() > kKeptRecords) records.pop_front();
}

void LogEventApi::logLogin() {
    std::string country = LeaderboardCountry();
    // The fallback code is logged as an empty country, so it can't be mistaken for a real one.
    if (country == wire::kDefaultCountry) country.clear();
    Write("logLogin:=", Dump(ordered_json{{"country", country}}));
}

void LogEventApi::logLevel(int lv, TypeDif typeDif, LevelPassStatus passLevelStatus,
                           const std::string& where) {
    Write("loglevel:=",
          Dump(ordered_json{{"level", lv},
                            {"levelDifficulty", Name(typeDif)},
                            {"duration", std::to_string(static_cast<int>(GameRes::duarationPlayLv))},
                            {"passLevelStatus", Name(passLevelStatus)},
                            {"where", where}}));
}

void LogEventApi::logResource(int lv, const std::string& flowtype, const std::string& itemtype, int itemid,
                              const std::string& currency, int amount, int vaB, int vaA,
                              const std::string& des) {
    Write("logresource:=", Dump(ordered_json{{"level", lv},
                                             {"flowType", flowtype},
                                             {"itemType", itemtype},
                                             {"itemId", itemid},
                                             {"currency", currency},
                                             {"amount", amount},
                                             {"valueBefore", vaB},
                                             {"valueAfter", vaA},
                                             {"dictionaryDetail", des}}));
}

void LogEventApi::logSessionMode(int lv, const std::string& mode, std::int64_t startTime,
                                 std::int64_t endTime, std::int64_t duration) {
    Write("logsession:=", Dump(ordered_json{{"level", lv},
                                            {"mode", mode},
                                            {"startTime", startTime},
                                            {"endTime", endTime},
                                            {"duration", duration}}));
}
