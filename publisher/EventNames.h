#pragma once
// The analytics event names the game sends, declared once. They go through the publisher's SDK
// (MRXSDKManager::LogEvent) or the developer layer (FIRhelper::logEvent). A name made at run time
// is a stem the sender completes with a helper below (a level number, an obstacle). The menu
// clicks are StaticStringConst's; each screen declares its own names in its folder, and
// ui/NameTables.h gathers every table, so one table answers "every event name".
#include <span>
#include <string>

struct EventRow {
    enum class Channel {
        Publisher,  // MRXSDKManager::LogEvent
        Developer,  // FIRhelper::logEvent
    };
    const char* name;  // the name, or the stem a made name starts with
    Channel channel;
    bool stem = false;
};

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

// This file's rows of the event table, with StaticStringConst's names.
std::span<const EventRow> Rows();

}  // namespace EventNames
