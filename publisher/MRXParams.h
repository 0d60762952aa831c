#pragma once
// Online-parameter keys and their shipped defaults, in table order, plus the publisher layer's constants.
#include <string>
#include <utility>
#include <vector>

#include "publisher/StaticStringsEvent.h"

// The online parameters' keys, as the remote source and the store know them.
namespace OnlineKeys {
inline constexpr const char* kLevelList = "LevelList";
inline constexpr const char* kIsHideLove = "isHideLove";
inline constexpr const char* kIV1PreTimesN = "IV1_PreTimesN";
inline constexpr const char* kIV1PerM = "IV1_PerM";
inline constexpr const char* kIV1MinTimeL = "IV1_MinTimeL";
inline constexpr const char* kIV2PreTimesN = "IV2_PreTimesN";
inline constexpr const char* kIV2PerM = "IV2_PerM";
inline constexpr const char* kIV2MinTimeL = "IV2_MinTimeL";
inline constexpr const char* kNewUserRVCount = "NewUserRVCount";
inline constexpr const char* kNewUserAdsCount = "NewUserAdsCount";
inline constexpr const char* kNewUserPassXLevel = "NewUserPassXLevel";
inline constexpr const char* kIsShowAuthView = "IsShowAuthView";
inline constexpr const char* kAutoShowIVSwitchOnlineParam = "Auto_Show_IVSwitch_OnlineParam";
inline constexpr const char* kAutoShowIVMinTimeOnlineParam = "Auto_Show_IV_MinTime_OnlineParam";
inline constexpr const char* kAutoShowIVCountsOnlineParam = "Auto_Show_IV_Counts_OnlineParam";
}  // namespace OnlineKeys

enum class MRXParamKey { LevelList = 0, isHideLove = 1 };

enum class MirraInnerParamKey {
    IV1_PreTimesN = 0,
    IV1_PerM = 1,
    IV1_MinTimeL = 2,
    IV2_PreTimesN = 3,
    IV2_PerM = 4,
    IV2_MinTimeL = 5,
    NewUserRVCount = 6,
    NewUserAdsCount = 7,
    NewUserPassXLevel = 8,
    IsShowAuthView = 9,
    Auto_Show_IVSwitch_OnlineParam = 10,
    Auto_Show_IV_MinTime_OnlineParam = 11,
    Auto_Show_IV_Counts_OnlineParam = 12,
};

// A default as the SDK receives it: the boxed value's text form ("123", "1", "30").
using OnlineParamTable = std::vector<std::pair<std::string, std::string>>;

struct MRXParams {
    // "LevelList" -> text "123", "isHideLove" -> int 1.
    static const OnlineParamTable& OnlineParamDic();
};

struct MirraInnerParams {
    static const OnlineParamTable& OnlineParamDic();
};

// The values an integer parameter may take; a remote value outside is refused. False for keys that
// are not integer parameters.
bool OnlineParamIntRange(const std::string& key, int& min, int& max);
// An online value read as an integer: decimal text within the key's range. False, with the reason
// in `problem`, for anything else.
bool ParseOnlineInt(const std::string& key, const std::string& text, int& out, std::string& problem);
// A decimal number, finite; false for anything else.
bool ParseOnlineFloat(const std::string& text, float& out);

struct MRXBasicConfig {
    static constexpr const char* age = "8";
    static constexpr const char* content = "休闲跑酷";
    // Page addresses are settings: assets/sdk/pages.json ("privacyUrl", "userAgreementUrl", "moreGamesUrl",
    // "reviewUrl").
    static std::string PrivacyUrl();
    static std::string UserAgreementUrl();
    static std::string MoreGamesUrl();
    // The store's write-review page of the app.
    static std::string ReviewUrl();
    // Forgets the loaded settings (after the asset roots change).
    static void Reload();
};

struct MRXStringEvent {
    // The native SDK's name for the engine side's event; its parameter key is its own.
    static constexpr const char* Event_Sort_MRXInner_ad_button_show =
        StaticStringsEvent::Event_Sort_MXInner_ad_button_show;
    static constexpr const char* Event_Type_MRXInner_ad_position = "ad_position";
};
