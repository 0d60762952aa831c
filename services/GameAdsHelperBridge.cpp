/*
 * Routes text messages from native code to the ad handling. SendMessage looks the method name up
 * in a table and calls the matching handler; some handlers act, the others only log. The two
 * foreground handlers work as a pair through stateCheckShow: a pending check at 1 becomes 2 when
 * the app leaves, and a return at 2 starts a delayed routine that clears the state and runs two
 * AdsHelper checks.
 */
#include "services/GameAdsHelperBridge.h"

#include <functional>
#include <map>

#include "data/PrefsKeys.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "publisher/EventNames.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "services/SDKManager.h"
#include "services/SdkUtil.h"

namespace {
constexpr float kMissingResultDelaySeconds = 2.0f;
}

void GameAdsHelperBridge::Awake() {
    ClaimInstance(this);
}

void GameAdsHelperBridge::_showOpenAds(const std::string&) {
    AdsHelper* ads = AdsHelper::HasInstance() ? AdsHelper::Instance() : nullptr;
    SDKManager* sdk = SDKManager::HasInstance() ? SDKManager::Instance() : nullptr;
    // The null tests must come before the members they guard, and isShowOpenAds is asked only
    // after the flags have passed. isFirst plays no part in this decision.
    bool allowed =
        ads && !ads->isAdsShowing && sdk && sdk->isAllowShowFirstOpen && ads->isShowOpenAds(false) > 0;
    // Taken before isFirst can change, so the last step acts on the value at entry: a call that
    // enters with false leaves true, allowed or not.
    const bool wasClear = !isFirst;
    if (allowed) {
        // The decision only: this build displays no app-open ad.
        isFirst = false;
        SdkUtil::logd("bridge showOpenAds allowed");
    }
    if (wasClear) isFirst = true;
}

void GameAdsHelperBridge::_showOpenAdsRe(const std::string& text) {
    AdsHelper* ads = AdsHelper::HasInstance() ? AdsHelper::Instance() : nullptr;
    // A missing AdsHelper also passes the call on; _showOpenAds then finds no helper and cannot
    // allow the ad.
    if (!ads || ads->currConfig.OpenAdShowtype == 2) _showOpenAds(text);
}

void GameAdsHelperBridge::_onShowOpenNative(const std::string& text) {
    if (text == "onAdClose") {
        FIRhelper::logEvent(EventNames::kShowAdsOpenOnAdClose);
    } else if (text == "onFirstAdOpen") {
        if (SDKManager::HasInstance()) SDKManager::Instance()->onFirstAdShow();
    }
}

void GameAdsHelperBridge::requestIDFACallBack(const std::string& text) {
    // A 3 anywhere in the text stores 1; any other text, the empty one included, stores -1.
    PlayerPrefs::SetInt(PrefKeys::kUserAllowTrackAds.name, text.find('3') != std::string::npos ? 1 : -1);
    SdkUtil::logd("ads init after tracking consent");
}

void GameAdsHelperBridge::gameIsResignActive(const std::string&) {
    // Leaving with no check pending keeps 0, so the later return starts nothing.
    if (stateCheckShow == 1) stateCheckShow = 2;
}

void GameAdsHelperBridge::gameIsBecomeActive(const std::string&) {
    if (stateCheckShow == 2) StartCoroutine(CheckMissingResult());
}

Routine GameAdsHelperBridge::CheckMissingResult() {
    co_await WaitForSecondsRealtime{kMissingResultDelaySeconds};
    // AdsHelper is looked up only after the wait, because it may have come or gone in the
    // meantime. The state is cleared even without one.
    stateCheckShow = 0;
    if (AdsHelper::HasInstance()) {
        AdsHelper::Instance()->waitCheckCbFullErr();
        AdsHelper::Instance()->waitCheckCbGiftErr();
    }
}

// This handler and those below it down to SendMessage change no state. They are still listed in
// the table, so their messages count as known.
void GameAdsHelperBridge::showOpenAd(const std::string& text) {
    SdkUtil::logd("bridge showOpenAd " + text);
}
void GameAdsHelperBridge::showOpenAdsRe(const std::string& text) {
    SdkUtil::logd("bridge showOpenAdsRe " + text);
}
void GameAdsHelperBridge::onShowOpenNative(const std::string& text) {
    SdkUtil::logd("bridge onShowOpenNative " + text);
}
void GameAdsHelperBridge::AndroidCBOnShowCMP(const std::string& text) {
    SdkUtil::logd("bridge AndroidCBOnShowCMP " + text);
}
void GameAdsHelperBridge::AndroidCBCMP(const std::string& text) {
    SdkUtil::logd("bridge AndroidCBCMP " + text);
}
void GameAdsHelperBridge::iOSCBOnShowCMP(const std::string& text) {
    SdkUtil::logd("bridge iOSCBOnShowCMP " + text);
}
void GameAdsHelperBridge::iOSCBCMP(const std::string& text) {
    SdkUtil::logd("bridge iOSCBCMP " + text);
}
void GameAdsHelperBridge::iOSCBOnShowCMPFinish(const std::string& text) {
    SdkUtil::logd("bridge iOSCBOnShowCMPFinish " + text);
}

bool GameAdsHelperBridge::SendMessage(const std::string& method, const std::string& text) {
    using Handler = void (GameAdsHelperBridge::*)(const std::string&);
    // Built once, on the first call. Names match exactly, so "_showOpenAds" and "showOpenAd" reach
    // different handlers, and a new handler needs an entry here to be reachable through
    // SendMessage.
    static const std::map<std::string, Handler> handlers = {
        {"_showOpenAds", &GameAdsHelperBridge::_showOpenAds},
        {"_showOpenAdsRe", &GameAdsHelperBridge::_showOpenAdsRe},
        {"_onShowOpenNative", &GameAdsHelperBridge::_onShowOpenNative},
        {"requestIDFACallBack", &GameAdsHelperBridge::requestIDFACallBack},
        {"gameIsResignActive", &GameAdsHelperBridge::gameIsResignActive},
        {"gameIsBecomeActive", &GameAdsHelperBridge::gameIsBecomeActive},
        {"showOpenAd", &GameAdsHelperBridge::showOpenAd},
        {"showOpenAdsRe", &GameAdsHelperBridge::showOpenAdsRe},
        {"onShowOpenNative", &GameAdsHelperBridge::onShowOpenNative},
        {"AndroidCBOnShowCMP", &GameAdsHelperBridge::AndroidCBOnShowCMP},
        {"AndroidCBCMP", &GameAdsHelperBridge::AndroidCBCMP},
        {"iOSCBOnShowCMP", &GameAdsHelperBridge::iOSCBOnShowCMP},
        {"iOSCBCMP", &GameAdsHelperBridge::iOSCBCMP},
        {"iOSCBOnShowCMPFinish", &GameAdsHelperBridge::iOSCBOnShowCMPFinish},
    };
    auto it = handlers.find(method);
    if (it == handlers.end()) {
        Debug::LogError("GameAdsHelperBridge: no message handler " + method);
        return false;
    }
    (this->*(it->second))(text);
    // True means a handler ran, not that an ad was allowed or shown.
    return true;
}
