#pragma once
// Event names and parameter keys of the engine-side analytics. The table of every event, its
// parameter and the services it reaches is publisher/EventNames.
namespace StaticStringsEvent {

inline constexpr const char* Event_Tenjin_MXInner_NewUserNextDayLogin = "next_day_login";
inline constexpr const char* Event_Tenjin_MXInner_NewUserPassLevelX = "new_user_pass_level";
inline constexpr const char* Event_Tenjin_MXInner_NewUserAdsCount = "new_user_ads_count";
inline constexpr const char* Event_Sort_MXInner_iv_ad_show = "Iv_Show";
inline constexpr const char* Event_Sort_MXInner_iv_ad_show_failed = "iv_ad_show_failed";
inline constexpr const char* Event_Sort_MXInner_rv_ad_show = "Rv_Show";
inline constexpr const char* Event_Sort_MXInner_rv_ad_show_fail = "rv_ad_show_fail";
inline constexpr const char* Event_Type_MXInner_ad_position = "AD";
inline constexpr const char* Event_Sort_MXInner_ad_button_show = "ad_button_show";
inline constexpr const char* Event_Sort_MXInner_ad_button_click = "ad_button_click";
inline constexpr const char* Event_Sort_MXInner_isready_rv_failure = "isready_rv_failure";
inline constexpr const char* Event_Sort_MXInner_isready_rv_success = "isready_rv_success";
inline constexpr const char* Event_Sort_MXInner_isready_iv_failure = "isready_iv_failure";
inline constexpr const char* Event_Sort_MXInner_isready_iv_success = "isready_iv_success";
inline constexpr const char* Event_Sort_MXInner_ivrv_ad_show = "ivrv_ad_show";
inline constexpr const char* Event_Sort_na_ad_show = "na_ad_show";  // defined, not sent
inline constexpr const char* Event_Sort_bn_ad_show = "bn_ad_show";  // defined, not sent
inline constexpr const char* Event_Sort_stage_start = "Level_Start";
inline constexpr const char* Event_Sort_stage_time = "Level_Time";
inline constexpr const char* Event_Sort_stage_failure = "Level_Fail";
inline constexpr const char* Event_Sort_stage_success = "Level_Success";
inline constexpr const char* Event_Sort_stage_level = "Level";
inline constexpr const char* Event_Sort_time_long = "time_long";  // defined, not sent

// Sent by the publisher layer without a constant of its own.
inline constexpr const char* Event_Autoiv = "Autoiv";
inline constexpr const char* Event_PassLevelCountVideo = "Passlevel&Count_Video";
// The attribution events named after TrackingEventType.
inline constexpr const char* Event_GuildStart = "GuildStart";
inline constexpr const char* Event_GuildEnd = "GuildEnd";
inline constexpr const char* Event_FirstOperateGame = "FirstOperateGame";

}  // namespace StaticStringsEvent
