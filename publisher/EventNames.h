#pragma once
// The analytics event names the game sends, declared once. They go through the publisher's SDK
// (MRXSDKManager::LogEvent), the developer layer (FIRhelper::logEvent) or the publisher layer's own
// engine-side fan-out. A name made at run time is a stem the sender completes with a helper below (a
// level number, an obstacle). The menu clicks are StaticStringConst's, the engine side's names
// StaticStringsEvent's; each screen declares its own names in its folder, and ui/NameTables.h gathers
// every table, so one table answers "every event name".
#include <span>
#include <string>
#include <vector>

// The services an event reaches (bits).
enum EventService : unsigned {
    kServiceNone = 0,
    kServiceNative = 1,  // the native SDK's "onEvent" (the facade's events with the native SDK in force)
    kServiceUmeng = 2,   // the engine side's counted events with parameters
    kServiceGameAnalytics = 4,  // design events
    kServiceTenjin = 8,         // attribution events
    kServiceDeveloper = 16,     // the developer layer's analytics
};

struct EventRow {
    enum class Channel {
        Publisher,  // MRXSDKManager::LogEvent: the native SDK, or the engine side's counted events
        Developer,  // FIRhelper::logEvent
        Engine,     // the engine-side fan-out itself (ad manager, level events, milestones)
    };
    const char* name;  // the name, or the stem a made name starts with
    Channel channel;
    bool stem = false;
    // Engine rows name their services; the other channels reach theirs (ServicesOf). A row of
    // services 0 on the engine channel is defined and never sent.
    unsigned services = 0;
    const char* param = nullptr;        // the one parameter key it carries, if any
    const char* nativeParam = nullptr;  // the native SDK's key for it, where that differs
};

// What a row's event reaches.
unsigned ServicesOf(const EventRow& row);
// The row an event name as sent belongs to (exact names before stems), or null.
const EventRow* FindEventRow(std::span<const EventRow> rows, const std::string& name);
// Empty when an event `name` sent to `service` with these parameter keys fits its row; else why not.
std::string CheckEvent(std::span<const EventRow> rows, unsigned service, const std::string& name,
                       const std::vector<std::string>& paramKeys);

namespace EventNames {

// The level's loading (game/level/LoadMap), once per level and mode; its parameter "Level".
inline constexpr const char* kLevelEnter = "Level_Enter";

// The run (game/GameManager).
inline constexpr const char* kReadyGame = "ready_game";
inline constexpr const char* kStartGameLv = "start_game_lv";
inline constexpr const char* kStartGameWith = "start_game_with_";
inline constexpr const char* kWinGameLv = "win_game_lv";
inline constexpr const char* kOverGameLv = "over_game_lv";
inline constexpr const char* kContinueGameLv = "continue_game_lv";
std::string StartGameLv(int level);                                // "start_game_lv007"
std::string StartGameWith(bool man);                               // "start_game_with_man" / "_woman"
std::string WinGameLv(int level);                                  // "win_game_lv007"
std::string OverGameLvAt(int level, const std::string& obstacle);  // "over_game_lv007_at_Spikes"
std::string ContinueGameLv(int level);                             // "continue_game_lv007"

// The service layer (services/).
inline constexpr const char* kLogin = "Login";
inline constexpr const char* kShowAdsFullCall = "show_ads_full_call";
inline constexpr const char* kShowAdsFullOpenCall = "show_ads_full_open_call";
inline constexpr const char* kShowAdsFullFailNotCon = "show_ads_full_fail_not_con";
inline constexpr const char* kShowAdsOpenOnAdClose = "show_ads_open_onAdClose";
inline constexpr const char* kClickPromo = "click_promo";  // the menu's promotion tile

// An online parameter's remote update (publisher/StaticOnlineParams): key + "_" + the new value.
std::string OnlineParamUpdate(const std::string& key, const std::string& value);

// This file's rows of the event table, with StaticStringConst's and StaticStringsEvent's names.
std::span<const EventRow> Rows();

}  // namespace EventNames
