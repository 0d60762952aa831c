/*
 * Carries text messages from the platform ad SDK to the listener slots of MRUniversalFunc. A
 * message enters through SendFromPlatform, waits in Loom's queue, then runs on the main thread
 * through ReceiveMessage and Dispatch, which looks the name up in one constant table. MessageNames
 * reads the same table, so the listed names and the handled names cannot drift apart. The
 * anti-addiction event and the user-source callback belong to the component instance and bypass
 * that table.
 */
#include "publisher/MRiOSAdManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "publisher/Loom.h"
#include "publisher/MRAdTarget.h"
#include "publisher/MRUniversalFunc.h"

namespace {

using F = MRUniversalFunc;

// Ties a message name to the address of its slot, not to the slot's current action, so a listener
// assigned later is still found. Exactly one of the two pointers must be set in a row: Dispatch
// dereferences textAction unchecked when action is null.
struct Route {
    const char* message;
    F::Action* action;
    F::TextAction* textAction;
};

// Names match exactly, case included. The first matching row wins, so a duplicate further down
// would not be reached.
const Route kRoutes[] = {
    {"MRGetUserSource", nullptr, &F::onSetUserSourceListener_onSuccess},
    {"MRInterstitialAdLoad", &F::onSetInterstitialListener_onAdLoaded, nullptr},
    {"MRInterstitialAdLoadFail", &F::onSetInterstitialListener_onAdFailedToLoad, nullptr},
    {"MRInterstitialAdShow", &F::onSetInterstitialListener_onShowSuccess, nullptr},
    {"MRInterstitialAdsShowFail", &F::onSetInterstitialListener_onShowFailed, nullptr},
    {"MRInterstitialAdClose", &F::onSetInterstitialListener_onAdClosed, nullptr},
    {"MRInterstitialAdClick", &F::onSetInterstitialListener_onClick, nullptr},
    {"MRInterstitialAdsEndPlaying", &F::onSetInterstitialListener_onEndPlaying, nullptr},
    {"MRInterstitialAdFailedToPlay", &F::onSetInterstitialListener_onFailedToPlay, nullptr},
    {"MRInterstitialAdsStartPlayVideo", &F::onSetInterstitialListener_onStartPlayVideo, nullptr},
    {"MRVideoAdLoaded", &F::onSetRewardListener_onRewardedVideoAdLoaded, nullptr},
    {"MRVideoAdLoadFail", &F::onSetRewardListener_onRewardedVideoAdFailedToLoad, nullptr},
    {"MRVideoAdPlayStart", &F::onSetRewardListener_onRewardedVideoStarted, nullptr},
    {"MRVideoAdPlayEnd", &F::onSetRewardListener_onRewardedVideoAdEnd, nullptr},
    {"MRVideoAdPlayFail", &F::onSetRewardListener_onRewardedVideoAdPlayFail, nullptr},
    {"MRVideoAdPlayClosed", nullptr, &F::onSetRewardListener_onRewardedVideoAdClosed},
    {"MRVideoAdPlayClicked", &F::onSetRewardListener_onRewardedVideoClickAd, nullptr},
    {"MRVideoAdDidRewardedSuccess", &F::onSetRewardListener_onRewarded, nullptr},
    {"MRBannerAdLoad", &F::onSetBannerListener_onAdLoaded, nullptr},
    {"MRBannerAdLoadFail", &F::onSetBannerListener_onAdFailedToLoad, nullptr},
    {"MRBannerAdDidShow", &F::onSetBannerListener_onShowSuccess, nullptr},
    {"MRBannerAdDidClick", &F::onSetBannerListener_onClick, nullptr},
    {"MRBannerAdDidClickCloseButton", &F::onSetBannerListener_onAdClosed, nullptr},
    {"MRNativeAdLoadFail", &F::onSetNativeListener_onAdFailedToLoad, nullptr},
    {"MRNativeAdLoaded", &F::onSetNativeListener_onAdLoaded, nullptr},
    {"MRNativeAdDidShow", &F::onSetNativeListener_onShowSuccess, nullptr},
    {"MRNativeAdDidClick", &F::onSetNativeListener_onClick, nullptr},
    {"MRNativeBannerAdLoad", &F::onSetNativeBannerListener_onAdLoaded, nullptr},
    {"MRNativeBannerAdLoadFail", &F::onSetNativeBannerListener_onAdLoadFail, nullptr},
};

}  // namespace

MRiOSAdManager* MRiOSAdManager::Instance() {
    static Handle<MRiOSAdManager> s_instance;
    return AdObjectComponent(s_instance);
}

std::vector<std::string> MRiOSAdManager::MessageNames() {
    std::vector<std::string> names;
    for (const Route& r : kRoutes) names.push_back(r.message);
    return names;
}

bool MRiOSAdManager::Dispatch(const std::string& name, const std::string& text) {
    for (const Route& r : kRoutes) {
        if (name != r.message) continue;
        // Copied first: the slot's action may replace itself.
        if (r.action) {
            if (F::Action action = *r.action) action();
        } else if (F::TextAction action = *r.textAction) {
            action(text);
        }
        // True says the name is known, not that anything ran: an empty slot also ends here.
        return true;
    }
    // The name comes from outside: a long one is cut for the log.
    Debug::LogWarning("[MRiOSAdManager] unknown message \"" + name.substr(0, 64) + "\" dropped");
    return false;
}

void MRiOSAdManager::SendFromPlatform(const std::string& name, const std::string& text) {
    // The strings are captured by value because the caller's may be gone when the job runs.
    // Instance() is called inside the job, so the component is looked up on the main thread and a
    // message that arrives after quit is dropped.
    Loom::QueueOnMainThread([name, text] {
        if (MRiOSAdManager* m = Instance()) m->ReceiveMessage(name, text);
    });
}

void MRiOSAdManager::antiSuccessHandle() {
    if (MRiOSAdManager* m = Instance()) m->AntiSuccessCallback();
}

void MRiOSAdManager::onUserSource(const std::string& text) {
    // Just the exact text "0" gives true; "1" and "00" give false. The callback stays set, so a
    // later call reports again.
    if (m_userSourceCallback) m_userSourceCallback(text == "0");
}
