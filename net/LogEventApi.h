#pragma once
// The event-log client: formats each record as JSON (through the JSON library, so any text is
// escaped) and writes the label and the record to the debug log. Nothing is sent. The last
// records are kept, a bounded number of them, for tests and the run report.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

enum class MyEventLog : int {
    login = 0,
    logLevel = 1,
    logInApp = 2,
    logResource = 3,
    logSessionMode = 4,
    logAd = 5,
    logDie = 6
};
enum class TypeDif : int { Easy = 0, Normal = 1, Hard = 2 };
enum class LevelPassStatus : int {
    Play = 0,
    PlayBonus = 1,
    PlayAgain = 2,
    Skip = 3,
    Win = 4,
    Lose = 5,
    EndBonus = 6,
    Die = 7,
    Skin = 8,
};
enum class AdsTypeLog : int { Interstitial = 0, Reward = 1 };

class LogEventApi {
public:
    static constexpr std::size_t kKeptRecords = 64;

    static LogEventApi& Instance();
    // Points the progress store's and the service layer's log seams at this client.
    static void Install();

    std::string platform = "ANDROID";

    void logLogin();
    void logLevel(int lv, TypeDif typeDif, LevelPassStatus passLevelStatus, const std::string& where);
    void logResource(int lv, const std::string& flowtype, const std::string& itemtype, int itemid,
                     const std::string& currency, int amount, int vaB, int vaA, const std::string& des);
    void logSessionMode(int lv, const std::string& mode, std::int64_t startTime, std::int64_t endTime,
                        std::int64_t duration);

    // The JSON text of the last kKeptRecords records, oldest first.
    std::deque<std::string> records;

private:
    void Write(const char* label, std::string record);
};
