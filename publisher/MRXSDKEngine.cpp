/*
 * Implements the game-facing SDK calls inside the process by passing them to the ad, analytics,
 * stage and utility managers. InitSDK starts analytics and ads, runs the game's callback and
 * counts the login. NotifyGameEnd counts wins and weighs them against that login count to decide
 * on a review prompt, with both counters kept in PlayerPrefs. Config reads take the online value
 * as text, check it and fall back to the caller's default. Manager instances may be null, and the
 * methods here that fetch one test it first.
 */
#include "publisher/MRXSDKEngine.h"

#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <set>

#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/MRTools.h"
#include "publisher/MRXParams.h"
#include "publisher/MRiOSAdManager.h"
#include "publisher/MirraAdManager.h"
#include "publisher/MirraAnalyticsManager.h"
#include "publisher/MirraSDKManager.h"
#include "publisher/MirraStageCommonEvent.h"
#include "publisher/MirraUtils.h"
#include "publisher/StaticOnlineParams.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/PublisherKeys.h"

namespace K = PrefKeys;

namespace {

// Shared by the whole process, whereas the two started flags belong to one engine object.
std::atomic<bool> g_initialized{false};
std::mutex g_reportedMutex;
std::set<std::string> g_reported;  // bad remote values already logged, "key=value"

// The key carries its own default, which is the answer until something has been stored.
int StoredInt(IntKey key) {
    return PlayerPrefs::GetInt(key.name, key.def);
}

void StoreInt(IntKey key, int value) {
    PlayerPrefs::SetInt(key.name, value);
    // Saved after each write, so a counter does not depend on a later save.
    PlayerPrefs::Save();
}

// A bad value is read on every check; it is logged once.
void ReportBadValue(const std::string& key, const std::string& value, const std::string& why,
                    int defaultValue) {
    {
        // The lock covers only the set; it is released before the error is logged. insert reports
        // false for a pair already seen, so the same key with a different bad value is still
        // logged.
        std::lock_guard lock(g_reportedMutex);
        if (!g_reported.insert(key + "=" + value).second) return;
    }
    // Only the first 64 characters are printed, which keeps a long remote value from flooding the
    // log.
    Debug::LogError(fmt::format("[MRXSDKEngine] online parameter \"{}\" = \"{}\" {}; answering {}", key,
                                value.substr(0, 64), why, defaultValue));
}

}  // namespace

bool MRXSDKEngine::Initialized() {
    return g_initialized.load();
}

// Clears the process-wide state only: started flags and listeners of an existing engine object
// remain as they are.
void MRXSDKEngine::ResetProcessState() {
    g_initialized = false;
    std::lock_guard lock(g_reportedMutex);
    g_reported.clear();
}

void MRXSDKEngine::InitSDK(std::function<void()> initCallback) {
    mInitCallback = std::move(initCallback);
    Debug::Log("[MRXSDKEngine] InitSDK");
    // The flags make each service start once per object. A repeated InitSDK still replaces and
    // runs the callback and counts another login.
    if (!m_analyticsStarted) {
        m_analyticsStarted = true;
        MirraSDKManager::initAnalytics();
    }
    if (!m_adsStarted) {
        m_adsStarted = true;
        MirraSDKManager::initAdsSDK();
    }
    // Set before the callback runs, so game code called from there already sees Initialized() as
    // true.
    g_initialized = true;
    if (mInitCallback) mInitCallback();
    // Counted after the callback, which therefore still reads the previous count. On a fresh
    // install with a default of 0, this first run stores 1.
    StoreInt(K::kMLoginCount, StoredInt(K::kMLoginCount) + 1);
    if (AutoIntersititialManager* autoIv = AutoIntersititialManager::Instance()) autoIv->Init();
}

void MRXSDKEngine::SetGameFocusListener(std::function<void(bool)> listener) {
    // Without an ad manager the listener is dropped, not kept for later.
    if (MirraAdManager* ads = MirraAdManager::Instance()) ads->SetGameFocusAction(std::move(listener));
}

void MRXSDKEngine::ShowBanner(int) {
    MirraSDKManager::ShowOrHideBanner(true);
}

void MRXSDKEngine::HideBanner() {
    MirraSDKManager::ShowOrHideBanner(false);
}

void MRXSDKEngine::PlayInterstitialAd(const std::string& pos, std::function<void()> callback,
                                      IVADType ivType) {
    MirraSDKManager::PlayInterstitialAd(pos, std::move(callback), ivType);
}

void MRXSDKEngine::PlayRewardAd(const std::string& pos, std::function<void(bool)> rewardCallback,
                                std::function<void()> playFailedCallback) {
    // The manager's reward action takes no argument, so the wrapper supplies true. The game's
    // callback never receives false from here; a failed show is reported through
    // playFailedCallback.
    MirraSDKManager::PlayRewardAd(
        pos,
        [rewardCallback] {
            if (rewardCallback) rewardCallback(true);
        },
        std::move(playFailedCallback));
}

bool MRXSDKEngine::IsReadyRewardAd() {
    MirraAdManager* ads = MirraAdManager::Instance();
    // A missing manager counts as not ready.
    return ads && ads->IsReadyVideo();
}

bool MRXSDKEngine::IsReadyInterstitialAd() {
    MirraAdManager* ads = MirraAdManager::Instance();
    return ads && ads->IsReadyIntersitial();
}

void MRXSDKEngine::LogEvent(const std::string& name) {
    MirraSDKManager::LogEventByUmeng(name);
}

void MRXSDKEngine::LogEvent(const std::string& name, const std::string& key, const std::string& value) {
    MirraSDKManager::LogEventByUmeng(name, key, value);
}

void MRXSDKEngine::LogEvent(const std::string& name, const std::string& key01, const std::string& value01,
                            const std::string& key02, const std::string& value02) {
    MirraSDKManager::LogEventByUmeng(name, key01, value01, key02, value02);
}

void MRXSDKEngine::LogEvent(const std::string& name, const Dictionary& eventDic) {
    MirraSDKManager::LogEventByUmeng(name, eventDic);
}

void MRXSDKEngine::NotifyGameStart(int level) {
    NotifyGameStart(std::to_string(level));
}

void MRXSDKEngine::NotifyGameStart(const std::string& level) {
    if (MirraStageCommonEvent* stage = MirraStageCommonEvent::Instance()) stage->StageStartEvent(level);
}

bool MRXSDKEngine::NotifyGameEnd(int level, bool win) {
    return NotifyGameEnd(std::to_string(level), win);
}

// Only a win raises the stored pass count. The stage event goes out before the review check, so it
// is sent whether or not a prompt follows.
bool MRXSDKEngine::NotifyGameEnd(const std::string& level, bool win) {
    MirraStageCommonEvent* stage = MirraStageCommonEvent::Instance();
    if (win) {
        StoreInt(K::kMPassCount, StoredInt(K::kMPassCount) + 1);
        if (stage) stage->StageSuccessEvent(level);
    } else if (stage) {
        stage->StageFailureEvent(level);
    }
    // Read back after the possible increment, so a win that lifts the count from 4 to 5 is checked
    // as 5. The check below runs after losses too, with the count unchanged.
    const int passed = StoredInt(K::kMPassCount);
    MirraUtils::CheckPassLvAndAdEvent(passed, false);

    // Once a prompt has been opened, this stored flag ends the search for good, across restarts as
    // well.
    if (StoredInt(K::kMHasPoppedReview) == 1) return true;
    const int logins = StoredInt(K::kMLoginCount);
    bool prompt = false;
    // Both branches test for equality, so a pass count that has moved beyond the level no longer
    // triggers the prompt. The first login and later logins have separate levels; a login count of
    // 0 matches neither.
    if (logins == 1 && passed == StaticOtherConfig::FirstLoginPopLevel) {
        Debug::Log("pop first review");
        prompt = true;
    } else if (logins >= 2 && passed == StaticOtherConfig::OtherLoginPopLevel) {
        Debug::Log("pop other review");
        prompt = true;
    }
    if (!prompt) return true;
    // The flag is stored before the prompt opens, so an interruption while it is showing cannot
    // bring it up again.
    StoreInt(K::kMHasPoppedReview, 1);
    MirraUtils::OpenSystemReviewPop();
    return false;
}

void MRXSDKEngine::LogRewardAdBtnShow(const std::string& pos) {
    MirraSDKManager::LogEventByUmengAdShow(pos);
}

void MRXSDKEngine::LogTrackingEvent(TrackingEventType type) {
    if (MirraAnalyticsManager* analytics = MirraAnalyticsManager::Instance())
        analytics->LogEvent(Tenjin, TrackingEventTypeName(type), "");
}

std::string MRXSDKEngine::GetConfigStr(const std::string& key, const std::string& defaultValue) {
    StaticOnlineParams* params = StaticOnlineParams::Instance();
    std::string value = params ? params->GetOnlineValue(key) : std::string();
    // An empty online value is treated like a missing one, so a parameter cannot be set to empty
    // text remotely.
    return value.empty() ? defaultValue : value;
}

int MRXSDKEngine::GetConfigInt(const std::string& key, int defaultValue) {
    // The default is turned into text and passes through the same check. With no online value, a
    // default of 5 for "isHideLove" is reported as outside 0..1, yet 5 is still returned.
    const std::string text = GetConfigStr(key, std::to_string(defaultValue));
    int value = 0;
    std::string problem;
    if (ParseOnlineInt(key, text, value, problem)) return value;
    ReportBadValue(key, text, problem, defaultValue);
    return defaultValue;
}

bool MRXSDKEngine::GetConfigBool(const std::string& key, bool defaultValue) {
    // Booleans are integers in text form: "0" is false and another accepted number is true. The
    // word "true" is not a decimal integer, so it yields the default.
    return GetConfigInt(key, defaultValue ? 1 : 0) != 0;
}

void MRXSDKEngine::Review() {
    MirraUtils::OpenSystemReviewPop();
}

void MRXSDKEngine::OpenPrivacyURL() {
    MirraUtils::OpenBrowserUrl(MRXBasicConfig::PrivacyUrl());
}

void MRXSDKEngine::OpenUserTermURL() {
    MirraUtils::OpenBrowserUrl(MRXBasicConfig::UserAgreementUrl());
}

void MRXSDKEngine::OpenUrlByBrowser(const std::string& url) {
    MirraUtils::OpenBrowserUrl(url);
}

void MRXSDKEngine::ListenForAgreement() {
    // The listener captures this, so the engine must outlive the subscription; the returned number
    // is what removes it later.
    if (MRTools* tools = MRTools::Instance())
        m_agreeHandler = tools->onAgreeHander.AddListener([this] { ShowAntiAddiction(); });
}

void MRXSDKEngine::ShowAntiAddiction() {
    if (MRTools* tools = MRTools::Instance()) {
        // Unsubscribes first, so a second agreement report does not open the view again.
        tools->onAgreeHander.RemoveListener(m_agreeHandler);
        m_agreeHandler = 0;
    }
    MirraUtils::InitTenjinFirst();
    MRiOSAdManager* ios = MRiOSAdManager::Instance();
    if (!ios) return;
    // Subscribed before the view is shown, so that a success reported during ShowAntiView is not
    // missed.
    m_antiHandler = ios->onAntiSuccessHander.AddListener([this] { AntiSucceed(); });
    ios->ShowAntiView();
}

void MRXSDKEngine::AntiSucceed() {
    // Removing the listener makes this run once per shown view. The callback comes last, after the
    // handler number has been cleared.
    if (MRiOSAdManager* ios = MRiOSAdManager::Instance())
        ios->onAntiSuccessHander.RemoveListener(m_antiHandler);
    m_antiHandler = 0;
    if (mInitCallback) mInitCallback();
}
