#include "publisher/MRXParams.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "publisher/MRXTypes.h"

const OnlineParamTable& MRXParams::OnlineParamDic() {
    static const OnlineParamTable table = {{"LevelList", "123"}, {"isHideLove", "1"}};
    return table;
}

const OnlineParamTable& MirraInnerParams::OnlineParamDic() {
    static const OnlineParamTable table = {
        {"IV1_PreTimesN", "1"},
        {"IV1_PerM", "1"},
        {"IV1_MinTimeL", "3"},
        {"IV2_PreTimesN", "1"},
        {"IV2_PerM", "2"},
        {"IV2_MinTimeL", "3"},
        {"NewUserRVCount", "6"},
        {"NewUserAdsCount", "10"},
        {"NewUserPassXLevel", "15"},
        {"IsShowAuthView", "1"},
        {"Auto_Show_IVSwitch_OnlineParam", "0"},
        {"Auto_Show_IV_MinTime_OnlineParam", "30"},
        {"Auto_Show_IV_Counts_OnlineParam", "1"},
    };
    return table;
}

bool OnlineParamIntRange(const std::string& key, int& min, int& max) {
    // Counts of reaches, ads and levels; seconds up to a day; switches 0/1.
    constexpr int kCounts = 100000;
    constexpr int kDaySeconds = 86400;
    struct Range {
        const char* key;
        int min, max;
    };
    static const Range ranges[] = {
        {"isHideLove", 0, 1},
        {"IV1_PreTimesN", 0, kCounts},
        {"IV1_PerM", 0, kCounts},
        {"IV1_MinTimeL", 0, kDaySeconds},
        {"IV2_PreTimesN", 0, kCounts},
        {"IV2_PerM", 0, kCounts},
        {"IV2_MinTimeL", 0, kDaySeconds},
        {"NewUserRVCount", 0, kCounts},
        {"NewUserAdsCount", 0, kCounts},
        {"NewUserPassXLevel", 0, kCounts},
        {"IsShowAuthView", 0, 1},
        {"Auto_Show_IVSwitch_OnlineParam", 0, 1},
        {"Auto_Show_IV_MinTime_OnlineParam", 0, kDaySeconds},
        {"Auto_Show_IV_Counts_OnlineParam", 0, kCounts},
    };
    for (const Range& r : ranges) {
        if (key != r.key) continue;
        min = r.min;
        max = r.max;
        return true;
    }
    return false;
}

bool ParseOnlineInt(const std::string& key, const std::string& text, int& out, std::string& problem) {
    int value = 0;
    if (!ParseDecimalInt(text, value)) {
        problem = "is not a decimal integer";
        return false;
    }
    int min = 0, max = 0;
    if (OnlineParamIntRange(key, min, max) && (value < min || value > max)) {
        problem = fmt::format("is outside {}..{}", min, max);
        return false;
    }
    out = value;
    return true;
}

bool ParseOnlineFloat(const std::string& text, float& out) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

namespace {

struct Pages {
    std::string privacy, agreement, moreGames, review;
};

std::mutex g_pagesMutex;
std::optional<Pages> g_pages;

std::string Field(const nlohmann::json& doc, const char* name) {
    auto it = doc.find(name);
    if (it == doc.end()) return {};
    if (!it->is_string()) {
        Debug::LogError(fmt::format("MRXBasicConfig: sdk/pages \"{}\" is not text; leaving it empty", name));
        return {};
    }
    return it->get<std::string>();
}

Pages LoadedPages() {
    std::lock_guard lock(g_pagesMutex);
    if (g_pages) return *g_pages;
    g_pages.emplace();
    std::optional<std::string> text = Resources::LoadText("sdk/pages");
    if (!text) return *g_pages;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError("MRXBasicConfig: sdk/pages is not a JSON object; page addresses stay empty");
        return *g_pages;
    }
    g_pages->privacy = Field(doc, "privacyUrl");
    g_pages->agreement = Field(doc, "userAgreementUrl");
    g_pages->moreGames = Field(doc, "moreGamesUrl");
    g_pages->review = Field(doc, "reviewUrl");
    return *g_pages;
}

}  // namespace

std::string MRXBasicConfig::PrivacyUrl() {
    return LoadedPages().privacy;
}
std::string MRXBasicConfig::UserAgreementUrl() {
    return LoadedPages().agreement;
}
std::string MRXBasicConfig::MoreGamesUrl() {
    return LoadedPages().moreGames;
}

std::string MRXBasicConfig::ReviewUrl() {
    return LoadedPages().review;
}

void MRXBasicConfig::Reload() {
    std::lock_guard lock(g_pagesMutex);
    g_pages.reset();
}
