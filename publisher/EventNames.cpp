/*
 * Maps analytics event names to the channel they go through, the services they reach and the
 * parameter key they may carry, and checks sent events against that map. The helpers complete a
 * stem with a level, an obstacle or a value, and FindEventRow takes such a name back to its stem's
 * row. CheckEvent builds on that lookup and on ServicesOf. The lookups take the rows as an
 * argument and keep no state, so they work on any span of rows, not just the one Rows returns.
 */
#include "publisher/EventNames.h"

#include <fmt/format.h>

#include <algorithm>

#include "publisher/MRXParams.h"
#include "publisher/StaticStringConst.h"
#include "publisher/StaticStringsEvent.h"

namespace EventNames {

namespace {

namespace C = StaticStringConst;
namespace E = StaticStringsEvent;

constexpr EventRow::Channel kPublisher = EventRow::Channel::Publisher;
constexpr EventRow::Channel kDeveloper = EventRow::Channel::Developer;
constexpr EventRow::Channel kEngine = EventRow::Channel::Engine;
// These two are parameter keys for the param field, not event names, although they come from the
// same set of constants.
constexpr const char* kLevel = E::Event_Sort_stage_level;
constexpr const char* kAd = E::Event_Type_MXInner_ad_position;
constexpr unsigned kUmeng = kServiceUmeng;
constexpr unsigned kTenjin = kServiceTenjin;

// In the short positional rows the third value is the stem flag, so a true there means the sender
// adds something to the name. A row that needs services or a parameter key names its fields. Being
// constexpr, the table is ready before any run-time initialisation, and it accepts only names that
// are compile-time constants.
constexpr EventRow kRows[] = {
    {.name = kLevelEnter, .channel = kPublisher, .param = kLevel},
    {StaticStringConst::Event_Click_Mission, kPublisher},
    {StaticStringConst::Event_Click_Luck, kPublisher},
    {StaticStringConst::Event_Click_Stock, kPublisher},
    {StaticStringConst::Event_Click_Switch, kPublisher},
    {StaticStringConst::Event_Click_Cloth, kPublisher},
    {StaticStringConst::Event_Click_Cross, kPublisher},
    {kReadyGame, kDeveloper},
    {kStartGameLv, kDeveloper, true},
    {kStartGameWith, kDeveloper, true},
    {kWinGameLv, kDeveloper, true},
    {kOverGameLv, kDeveloper, true},
    {kContinueGameLv, kDeveloper, true},
    {kLogin, kDeveloper},
    {kShowAdsFullCall, kDeveloper},
    {kShowAdsFullOpenCall, kDeveloper},
    {kShowAdsFullFailNotCon, kDeveloper},
    {kShowAdsOpenOnAdClose, kDeveloper},
    {kClickPromo, kDeveloper},

    // The side games' and the skin shop's events through the facade.
    {.name = C::Event_Cloth_Unlock, .channel = kPublisher, .param = C::Event_Cloth_Level},
    {C::Event_Stock_Start, kPublisher},
    {C::Event_Stock_End, kPublisher},
    // A rewarded-ad button is shown: "ad_position" for the native SDK, "AD" on the engine side.
    {.name = E::Event_Sort_MXInner_ad_button_show,
     .channel = kPublisher,
     .param = kAd,
     .nativeParam = MRXStringEvent::Event_Type_MRXInner_ad_position},

    // The engine side's own (MirraStageCommonEvent, the ad manager, the milestones).
    {.name = E::Event_Sort_stage_start, .channel = kEngine, .services = kUmeng, .param = kLevel},
    {.name = E::Event_Sort_stage_time, .channel = kEngine, .services = kUmeng, .param = kLevel},
    {.name = E::Event_Sort_stage_failure, .channel = kEngine, .services = kUmeng, .param = kLevel},
    {.name = E::Event_Sort_stage_success, .channel = kEngine, .services = kUmeng, .param = kLevel},
    {.name = E::Event_Sort_MXInner_ad_button_click, .channel = kEngine, .services = kUmeng, .param = kAd},
    {.name = E::Event_Sort_MXInner_isready_rv_success, .channel = kEngine, .services = kUmeng, .param = kAd},
    {.name = E::Event_Sort_MXInner_isready_rv_failure, .channel = kEngine, .services = kUmeng, .param = kAd},
    {.name = E::Event_Sort_MXInner_isready_iv_success, .channel = kEngine, .services = kUmeng},
    {.name = E::Event_Sort_MXInner_isready_iv_failure, .channel = kEngine, .services = kUmeng},
    {.name = E::Event_Sort_MXInner_iv_ad_show, .channel = kEngine, .services = kUmeng, .param = kAd},
    {.name = E::Event_Sort_MXInner_iv_ad_show_failed, .channel = kEngine, .services = kUmeng, .param = kAd},
    {.name = E::Event_Sort_MXInner_rv_ad_show, .channel = kEngine, .services = kUmeng, .param = kAd},
    {.name = E::Event_Sort_MXInner_rv_ad_show_fail, .channel = kEngine, .services = kUmeng, .param = kAd},
    {.name = E::Event_Sort_MXInner_ivrv_ad_show, .channel = kEngine, .services = kUmeng},
    {.name = E::Event_Autoiv, .channel = kEngine, .services = kUmeng, .param = kAd},
    {.name = E::Event_Tenjin_MXInner_NewUserPassLevelX, .channel = kEngine, .services = kTenjin | kUmeng},
    {.name = E::Event_PassLevelCountVideo, .channel = kEngine, .services = kTenjin | kUmeng},
    {.name = E::Event_Tenjin_MXInner_NewUserNextDayLogin, .channel = kEngine, .services = kTenjin},
    {.name = E::Event_Tenjin_MXInner_NewUserAdsCount, .channel = kEngine, .services = kTenjin},
    // LogTrackingEvent: the native SDK's "LogTrackingEvent", the engine side's attribution event.
    {.name = E::Event_GuildStart, .channel = kEngine, .services = kTenjin},
    {.name = E::Event_GuildEnd, .channel = kEngine, .services = kTenjin},
    {.name = E::Event_FirstOperateGame, .channel = kEngine, .services = kTenjin},
    // Defined, never sent.
    {E::Event_Sort_na_ad_show, kEngine},
    {E::Event_Sort_bn_ad_show, kEngine},
    {E::Event_Sort_time_long, kEngine},
    // Remote updates of the online parameters (OnlineParamUpdate): one stem per key.
    {.name = "IV1_PreTimesN_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "IV1_PerM_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "IV1_MinTimeL_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "IV2_PreTimesN_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "IV2_PerM_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "IV2_MinTimeL_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "NewUserRVCount_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "NewUserAdsCount_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "NewUserPassXLevel_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "IsShowAuthView_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "Auto_Show_IVSwitch_OnlineParam_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "Auto_Show_IV_MinTime_OnlineParam_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "Auto_Show_IV_Counts_OnlineParam_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "LevelList_", .channel = kEngine, .stem = true, .services = kUmeng},
    {.name = "isHideLove_", .channel = kEngine, .stem = true, .services = kUmeng},
};

}  // namespace

// Three digits is a minimum width, not a limit: 7 gives "007", 42 gives "042" and 1234 stays
// "1234". The result is longer than its stem, which FindEventRow needs to match it.
std::string StartGameLv(int level) {
    return fmt::format("{}{:03d}", kStartGameLv, level);
}
std::string StartGameWith(bool man) {
    return std::string(kStartGameWith) + (man ? "man" : "woman");
}
std::string WinGameLv(int level) {
    return fmt::format("{}{:03d}", kWinGameLv, level);
}
// The level follows the stem directly and the obstacle comes last, so the row of kOverGameLv
// covers every level and obstacle without rows of their own.
std::string OverGameLvAt(int level, const std::string& obstacle) {
    return fmt::format("{}{:03d}_at_{}", kOverGameLv, level, obstacle);
}
std::string ContinueGameLv(int level) {
    return fmt::format("{}{:03d}", kContinueGameLv, level);
}

// Key "IV1_PerM" with value "30" gives "IV1_PerM_30", which matches the stem "IV1_PerM_" in the
// table. With an empty value the name equals the stem itself, and FindEventRow does not accept a
// bare stem.
std::string OnlineParamUpdate(const std::string& key, const std::string& value) {
    return fmt::format("{0}_{1}", key, value);
}

// The span points into a constant with static storage, so callers may keep it and the row pointers
// found through it for the whole run.
std::span<const EventRow> Rows() {
    return kRows;
}

}  // namespace EventNames

// The services field counts for engine rows alone. Setting it on a publisher or developer row
// changes nothing, because those channels have fixed answers. An engine row that leaves it at 0
// yields no service, and CheckEvent then refuses its event everywhere.
unsigned ServicesOf(const EventRow& row) {
    switch (row.channel) {
        case EventRow::Channel::Publisher:
            return kServiceNative | kServiceUmeng;
        case EventRow::Channel::Developer:
            return kServiceDeveloper;
        default:
            return row.services;
    }
}

// An exact row wins wherever it stands, because a stem match is only remembered and returned after
// the whole pass. Among several matching stems the first in the table wins, not the longest, so a
// stem that begins with another one must come before it.
const EventRow* FindEventRow(std::span<const EventRow> rows, const std::string& name) {
    const EventRow* stem = nullptr;
    for (const EventRow& r : rows) {
        // Copied into a string so that the comparison goes by content and not by pointer; a row's
        // name must therefore not be null.
        const std::string n = r.name;
        if (!r.stem && n == name) return &r;
        // The name has to be longer than the stem: "start_game_lv007" (16 characters) matches
        // "start_game_lv" (13), while "start_game_lv" alone matches nothing.
        if (r.stem && !stem && name.size() > n.size() && name.compare(0, n.size(), n) == 0) stem = &r;
    }
    return stem;
}

// Pass a single service bit. The tests run in order, an unknown name first, then the service, then
// the keys, so the text returned names the first mismatch only.
std::string CheckEvent(std::span<const EventRow> rows, unsigned service, const std::string& name,
                       const std::vector<std::string>& paramKeys) {
    const EventRow* row = FindEventRow(rows, name);
    if (!row) return "\"" + name + "\" is not in the event table";
    if ((ServicesOf(*row) & service) == 0) return "\"" + name + "\" is not sent to this service";
    // The native key applies only when the service is exactly the native one and the row has such
    // a key; otherwise both sides share param. A row with neither key demands an empty key list.
    const char* param = service == kServiceNative && row->nativeParam ? row->nativeParam : row->param;
    // The facade's events carry what the caller gives; those of the table carry exactly their key.
    const bool fits = param ? paramKeys.size() == 1 && paramKeys[0] == param : paramKeys.empty();
    if (!fits) return "\"" + name + "\" is sent with other parameters";
    return {};
}
