/*
 * Supplies the shipped defaults of the online parameters, checks values that arrive as text, and
 * serves the page addresses. The integer parser looks up the key's range and writes its result
 * only when the text passes both tests. Page addresses are loaded from sdk/pages on first use and
 * then kept under a mutex until Reload drops them.
 */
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
    // Built on the first call and never changed, so the returned reference stays valid for later
    // use.
    static const OnlineParamTable table = {{OnlineKeys::kLevelList, "123"}, {OnlineKeys::kIsHideLove, "1"}};
    return table;
}

const OnlineParamTable& MirraInnerParams::OnlineParamDic() {
    // The rows follow the numbering of MirraInnerParamKey, from 0 to 12; keep both in the same
    // order when adding a key.
    static const OnlineParamTable table = {
        {OnlineKeys::kIV1PreTimesN, "1"},
        {OnlineKeys::kIV1PerM, "1"},
        {OnlineKeys::kIV1MinTimeL, "3"},
        {OnlineKeys::kIV2PreTimesN, "1"},
        {OnlineKeys::kIV2PerM, "2"},
        {OnlineKeys::kIV2MinTimeL, "3"},
        {OnlineKeys::kNewUserRVCount, "6"},
        {OnlineKeys::kNewUserAdsCount, "10"},
        {OnlineKeys::kNewUserPassXLevel, "15"},
        {OnlineKeys::kIsShowAuthView, "1"},
        {OnlineKeys::kAutoShowIVSwitchOnlineParam, "0"},
        {OnlineKeys::kAutoShowIVMinTimeOnlineParam, "30"},
        {OnlineKeys::kAutoShowIVCountsOnlineParam, "1"},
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
    // Both bounds are inclusive. LevelList has no row, so its number is not limited here. A new
    // integer parameter needs a row, or ParseOnlineInt will accept whatever integer it gets.
    static const Range ranges[] = {
        {OnlineKeys::kIsHideLove, 0, 1},
        {OnlineKeys::kIV1PreTimesN, 0, kCounts},
        {OnlineKeys::kIV1PerM, 0, kCounts},
        {OnlineKeys::kIV1MinTimeL, 0, kDaySeconds},
        {OnlineKeys::kIV2PreTimesN, 0, kCounts},
        {OnlineKeys::kIV2PerM, 0, kCounts},
        {OnlineKeys::kIV2MinTimeL, 0, kDaySeconds},
        {OnlineKeys::kNewUserRVCount, 0, kCounts},
        {OnlineKeys::kNewUserAdsCount, 0, kCounts},
        {OnlineKeys::kNewUserPassXLevel, 0, kCounts},
        {OnlineKeys::kIsShowAuthView, 0, 1},
        {OnlineKeys::kAutoShowIVSwitchOnlineParam, 0, 1},
        {OnlineKeys::kAutoShowIVMinTimeOnlineParam, 0, kDaySeconds},
        {OnlineKeys::kAutoShowIVCountsOnlineParam, 0, kCounts},
    };
    for (const Range& r : ranges) {
        if (key != r.key) continue;
        min = r.min;
        max = r.max;
        return true;
    }
    // min and max are left untouched for an unknown key, so look at them only after a true result.
    return false;
}

bool ParseOnlineInt(const std::string& key, const std::string& text, int& out, std::string& problem) {
    int value = 0;
    if (!ParseDecimalInt(text, value)) {
        problem = "is not a decimal integer";
        return false;
    }
    int min = 0, max = 0;
    // The bounds count only if the key has a range. For "IV1_MinTimeL" the text "90000" parses,
    // exceeds 86400 and is refused with "is outside 0..86400"; "86400" itself passes.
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
    // from_chars stops at the first character it cannot use, so "1.5x" is caught by the end test.
    // It also accepts "inf" and "nan", which is why the finite test is needed.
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
// No value means not loaded yet, which differs from loaded with empty addresses. Touch it only
// with g_pagesMutex held.
std::optional<Pages> g_pages;

std::string Field(const nlohmann::json& doc, const char* name) {
    auto it = doc.find(name);
    // A missing field is allowed and stays silent, while a field of another type is logged.
    if (it == doc.end()) return {};
    if (!it->is_string()) {
        Debug::LogError(fmt::format("MRXBasicConfig: sdk/pages \"{}\" is not text; leaving it empty", name));
        return {};
    }
    return it->get<std::string>();
}

// Returns a copy, because Reload may drop the stored pages as soon as the lock is released.
Pages LoadedPages() {
    std::lock_guard lock(g_pagesMutex);
    if (g_pages) return *g_pages;
    // Filled with empty pages before reading, so a missing or broken file is tried and logged
    // once, not on every call.
    g_pages.emplace();
    std::optional<std::string> text = Resources::LoadText("sdk/pages");
    if (!text) return *g_pages;
    // The false argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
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

// The next address request reads sdk/pages again; strings already handed out are copies and keep
// their old text.
void MRXBasicConfig::Reload() {
    std::lock_guard lock(g_pagesMutex);
    g_pages.reset();
}
