#pragma once
// Online-parameter keys and their shipped defaults, in table order, plus the publisher layer's constants.
#include <string>
#include <utility>
#include <vector>

enum class MRXParamKey { LevelList = 0, isHideLove = 1 };

// A default as the SDK receives it: the boxed value's text form ("123", "1", "30").
using OnlineParamTable = std::vector<std::pair<std::string, std::string>>;

struct MRXParams {
    // "LevelList" -> text "123", "isHideLove" -> int 1.
    static const OnlineParamTable& OnlineParamDic();
};

struct MirraInnerParams {
    static const OnlineParamTable& OnlineParamDic();
};

struct MRXBasicConfig {
    static constexpr const char* age = "8";
    static constexpr const char* content = "休闲跑酷";
    // Page addresses are settings: assets/sdk/pages.json ("privacyUrl", "userAgreementUrl", "moreGamesUrl").
    static std::string PrivacyUrl();
    static std::string UserAgreementUrl();
    static std::string MoreGamesUrl();
    // Forgets the loaded settings (after the asset roots change).
    static void Reload();
};

struct MRXStringEvent {
    static constexpr const char* Event_Sort_MRXInner_ad_button_show = "ad_button_show";
    static constexpr const char* Event_Type_MRXInner_ad_position = "ad_position";
};
