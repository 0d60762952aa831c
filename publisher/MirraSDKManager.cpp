/*
 * Static entry points that hand ad and analytics calls to the engine-side managers. The managers
 * are looked up at the moment of use and checked for null, also inside ad callbacks, which run
 * after the request has returned. Interstitials and rewarded videos share one pacing loop:
 * PlayInterstitialAd asks MirraInterstitialTimer for permission, and the close of either kind of
 * ad restarts its wait. Callers pass plain callbacks and do not see the ad statuses.
 */
#include "publisher/MirraSDKManager.h"

#include "engine/log/Debug.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/LocalNotificationManager.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MirraAdManager.h"
#include "publisher/MirraAnalyticsManager.h"
#include "publisher/MirraInterstitialTimer.h"
#include "publisher/MirraLogicManager.h"
#include "publisher/NativeAd.h"

void MirraSDKManager::ShowOrHideBanner(bool canShowBanner) {
    Debug::Log(std::string("[MirraSDKManager] ShowOrHideBanner : ") + BoolText(canShowBanner));
    // The engine side has no banner of its own (its facade calls land here).
    if (MRXSDKManager::implementation() != SdkImplementation::Native) return;
    MRXSDKManager* sdk = MRXSDKManager::Instance();
    if (!sdk) return;
    if (canShowBanner)
        sdk->ShowBanner(0);
    else
        sdk->HideBanner();
}

// Call once per interstitial point, because the check with justCheck false counts a reach even
// when no ad follows.
void MirraSDKManager::PlayInterstitialAd(const std::string& adPos, std::function<void()> callback,
                                         IVType ivType) {
    MirraInterstitialTimer* timer = MirraInterstitialTimer::Instance();
    MirraAdManager* ads = MirraAdManager::Instance();
    // The order matters: when either manager is null the rules are not evaluated, so no reach is
    // counted. Each refusal runs the callback at once, which lets the caller carry on as if the ad
    // were over.
    if (!timer || !ads || !timer->CanShow(ivType, false)) {
        Debug::Log("time too short, can't show iv");
        if (callback) callback();
        return;
    }
    Debug::Log("PlayInterstitialAd");
    ads->ShowInterstitial(
        [callback](MirraIntersitialStatus status) {
            // FAIL and CLOSE end the ad and release the caller. Other statuses, such as SHOW, are
            // passed over, so the caller stays waiting while the ad is on screen.
            switch (status) {
                case MirraIntersitialStatus::FAIL:
                    Debug::Log("iv show fail");
                    if (callback) callback();
                    break;
                case MirraIntersitialStatus::CLOSE:
                    Debug::Log("close iv");
                    // Counts interstitials that were shown and closed; a failed one does not add
                    // to it.
                    if (AutoIntersititialManager* autoIv = AutoIntersititialManager::Instance())
                        autoIv->InterstitialShowCount += 1;
                    if (callback) callback();
                    // Comes after the callback, so a callback that asks CanShow still measures
                    // against the previous close. The timer is looked up again because the pointer
                    // from the request may be out of date.
                    if (MirraInterstitialTimer* t = MirraInterstitialTimer::Instance()) t->StartTimer();
                    break;
                default:
                    break;
            }
        },
        adPos);
}

void MirraSDKManager::PlayRewardAd(const std::string& adsKey, std::function<void()> rewardSuccCallback,
                                   std::function<void()> rewardFailedCallback) {
    Debug::Log("PlayRewardAd -----  adsKey:" + adsKey);
    MirraAdManager* ads = MirraAdManager::Instance();
    if (!ads) {
        // With no ad manager the request counts as a failed reward, so the caller still gets an
        // answer.
        if (rewardFailedCallback) rewardFailedCallback();
        return;
    }
    // The same key fills all three values of the place handed over with the request.
    ads->ShowVideo(
        [rewardSuccCallback, rewardFailedCallback](MirraVideoStatus status) {
            Debug::Log(std::string("_status : ") + MirraVideoStatusName(status));
            // MirraSDKAdapter reports CLOSE and then SUCCESS or CANCEL for a finished video. CLOSE
            // therefore only restarts the interstitial wait, and exactly one of the two callbacks
            // follows from the second status; running one on CLOSE as well would answer the caller
            // twice.
            switch (status) {
                // A video that could not play and one closed without a reward look the same to the
                // caller. A FAIL alone does not restart the interstitial wait.
                case MirraVideoStatus::FAIL:
                case MirraVideoStatus::CANCEL:
                    Debug::Log("RV not get reward");
                    if (rewardFailedCallback) rewardFailedCallback();
                    break;
                case MirraVideoStatus::SUCCESS:
                    Debug::Log("RV get reward");
                    if (rewardSuccCallback) rewardSuccCallback();
                    break;
                case MirraVideoStatus::CLOSE:
                    if (MirraInterstitialTimer* t = MirraInterstitialTimer::Instance()) t->StartTimer();
                    break;
                default:
                    break;
            }
        },
        MirraVideoPlace{adsKey, adsKey, adsKey});
}

void MirraSDKManager::ShowNative(const std::string& adpos) {
    // NativeAd::Instance logs an error when no placeholder exists, and ShowNativeAd itself does
    // nothing until a native ad is ready.
    if (NativeAd* native = NativeAd::Instance()) native->ShowNativeAd(adpos);
}

void MirraSDKManager::RemoveNative() {
    if (MirraAdManager* ads = MirraAdManager::Instance()) ads->HideNative(false);
}

void MirraSDKManager::initAdsSDK() {
    if (MirraAdManager* ads = MirraAdManager::Instance()) ads->Init();
}

void MirraSDKManager::initAnalytics() {
    MirraLogicManager::Init();
    if (MirraAnalyticsManager* analytics = MirraAnalyticsManager::Instance()) analytics->Init();
    if (LocalNotificationManager* reminders = LocalNotificationManager::Instance()) reminders->Init();
}

void MirraSDKManager::LogEventByUmeng(const std::string& eventSort) {
    if (MirraAnalyticsManager* analytics = MirraAnalyticsManager::Instance())
        analytics->LogEventByUmeng(eventSort);
}

void MirraSDKManager::LogEventByUmeng(const std::string& eventSort, const std::string& key,
                                      const std::string& value) {
    if (MirraAnalyticsManager* analytics = MirraAnalyticsManager::Instance())
        analytics->LogEventByUmeng(eventSort, key, value);
}

void MirraSDKManager::LogEventByUmeng(const std::string& eventSort, const std::string& key01,
                                      const std::string& value01, const std::string& key02,
                                      const std::string& value02) {
    if (MirraAnalyticsManager* analytics = MirraAnalyticsManager::Instance())
        analytics->LogEventByUmeng(eventSort, key01, value01, key02, value02);
}

// The level events of MirraStageCommonEvent arrive here, their braced key and value becoming a
// one-entry map.
void MirraSDKManager::LogEventByUmeng(const std::string& eventSort, const Dictionary& dictionary) {
    if (MirraAnalyticsManager* analytics = MirraAnalyticsManager::Instance())
        analytics->LogEventByUmeng(eventSort, dictionary);
}

void MirraSDKManager::LogEventByUmengAdShow(const std::string& pos) {
    if (MirraAnalyticsManager* analytics = MirraAnalyticsManager::Instance())
        analytics->LogEventByUmengAdShow(pos);
}

// Goes through the general LogEvent with Tenjin as the log type, where the Umeng forwards above
// use methods of their own.
void MirraSDKManager::LogEventByTenjin(const std::string& name) {
    if (MirraAnalyticsManager* analytics = MirraAnalyticsManager::Instance())
        analytics->LogEvent(Tenjin, name, "");
}
