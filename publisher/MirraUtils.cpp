/*
 * Small helpers over the stored keys: one-time events, new-user milestones, a language test and
 * page openers. The one-time events rest on IfFirstCheckPlayerPrefs, which uses up its flag when
 * asked, so the conditions are tested before it.
 */
#include "publisher/MirraUtils.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Debug.h"
#include "publisher/MRXParams.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MirraAnalyticsManager.h"
#include "publisher/MirraSDKManager.h"
#include "publisher/MirraUtilsInner.h"
#include "publisher/PublisherKeys.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/StaticStringsEvent.h"

namespace K = PrefKeys;
namespace E = StaticStringsEvent;

namespace {

// Sends the same event name to both services, so the milestone can be compared between them.
void LogBoth(const char* event) {
    MirraSDKManager::LogEventByTenjin(event);
    MirraSDKManager::LogEventByUmeng(event);
}

}  // namespace

void MirraUtils::InitTenjinFirst() {
    if (GetPlayerPrefsIntByKey(K::kHasInitTenjinFirst, 0) != 0) return;
    if (MirraAnalyticsManager* analytics = MirraAnalyticsManager::Instance()) analytics->InitTenjinInner();
    SavePlayerPrefsIntByKeyValue(K::kHasInitTenjinFirst, 1);
}

void MirraUtils::LogFirstEvent(int logType, const std::string& eventKey) {
    if (!IfFirstCheckPlayerPrefs(eventKey)) return;
    if (MirraAnalyticsManager* analytics = MirraAnalyticsManager::Instance())
        analytics->LogEvent(logType, eventKey, "");
}

// The window and the level are tested before the one-time flag; asking the flag first would use it
// up on a level that is too low. With X = 5, levels 3 and 4 return early, also skipping the ad
// count, and 5 sends the event.
void MirraUtils::CheckPassLvAndAdEvent(int pLvNum, bool pWithAdCheck) {
    MirraUtilsInner* inner = MirraUtilsInner::Instance();
    if (!inner || !inner->isFirstDayLogin) return;
    if (pLvNum < MRXSDKManager::ConfigInt(OnlineKeys::kNewUserPassXLevel)) return;
    if (IfFirstCheckPlayerPrefs(K::kPassLvLog)) LogBoth(E::Event_Tenjin_MXInner_NewUserPassLevelX);
    if (pWithAdCheck) CheckAdCount();
}

// Videos and interstitials count together: with 10 needed, 6 and 4 are enough.
void MirraUtils::CheckAdCount() {
    const int sum =
        GetPlayerPrefsIntByKey(K::kVideoShowCount, 0) + GetPlayerPrefsIntByKey(K::kIntersitialShowCount, 0);
    if (sum < MRXSDKManager::ConfigInt(OnlineKeys::kNewUserAdsCount)) return;
    if (IfFirstCheckPlayerPrefs(K::kPassLvAdCountLog)) LogBoth(E::Event_PassLevelCountVideo);
}

bool MirraUtils::IsCN() {
    std::string name = StaticOtherConfig::SystemLanguage();
    // Lower-casing makes the search ignore case, so a name such as "ChineseSimplified" matches.
    // The unsigned char parameter matters because tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("chinese") != std::string::npos;
}

void MirraUtils::OpenPrivacyURL() {
    OpenUrl(MRXBasicConfig::PrivacyUrl());
}

void MirraUtils::OpenUserPolicy() {
    OpenUrl(MRXBasicConfig::UserAgreementUrl());
}

void MirraUtils::OpenUrl(const std::string& url) {
    OpenBrowserUrl(url);
}

void MirraUtils::OpenSystemReviewPop() {
    Debug::Log("游戏内跳出评价");
}

void MirraUtils::OpenReviewURL() {
    OpenUrl(MRXBasicConfig::ReviewUrl());
}
