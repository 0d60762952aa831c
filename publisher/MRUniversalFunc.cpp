/*
 * Gives uniform access to the static ad event slots, which otherwise can only be reached by member
 * name. Slots builds a table that pairs each slot's name with its address, and Clear walks that
 * table to empty them all. The table holds pointers, not copies, so it shows whatever action is
 * installed at the moment of reading.
 */
#include "publisher/MRUniversalFunc.h"

// The table is built on the first call and shared afterwards. The returned reference stays valid
// until the statics are destroyed at exit, and replacing an action does not make it stale.
const std::vector<MRUniversalFunc::Slot>& MRUniversalFunc::Slots() {
    // The second field is for actions without arguments, the third for those taking a text, and
    // the unused one is null. Only onSetRewardListener_onRewardedVideoAdClosed and
    // onSetUserSourceListener_onSuccess use the third. A new event member needs a row here too, or
    // Clear will leave its action in place.
    static const std::vector<Slot> slots = {
        {"onSetBannerListener_onAdLoaded", &onSetBannerListener_onAdLoaded, nullptr},
        {"onSetBannerListener_onAdFailedToLoad", &onSetBannerListener_onAdFailedToLoad, nullptr},
        {"onSetBannerListener_onShowSuccess", &onSetBannerListener_onShowSuccess, nullptr},
        {"onSetBannerListener_onClick", &onSetBannerListener_onClick, nullptr},
        {"onSetBannerListener_onAdClosed", &onSetBannerListener_onAdClosed, nullptr},
        {"onSetInterstitialListener_onAdLoaded", &onSetInterstitialListener_onAdLoaded, nullptr},
        {"onSetInterstitialListener_onAdFailedToLoad", &onSetInterstitialListener_onAdFailedToLoad, nullptr},
        {"onSetInterstitialListener_onShowSuccess", &onSetInterstitialListener_onShowSuccess, nullptr},
        {"onSetInterstitialListener_onShowFailed", &onSetInterstitialListener_onShowFailed, nullptr},
        {"onSetInterstitialListener_onAdClosed", &onSetInterstitialListener_onAdClosed, nullptr},
        {"onSetInterstitialListener_onClick", &onSetInterstitialListener_onClick, nullptr},
        {"onSetIntersititalAdsEndPlaying", &onSetIntersititalAdsEndPlaying, nullptr},
        {"onSetInterstitialListener_onFailedToPlay", &onSetInterstitialListener_onFailedToPlay, nullptr},
        {"onSetInterstitialListener_onStartPlayVideo", &onSetInterstitialListener_onStartPlayVideo, nullptr},
        {"onSetInterstitialListener_onEndPlaying", &onSetInterstitialListener_onEndPlaying, nullptr},
        {"onSetNativeListener_onAdLoaded", &onSetNativeListener_onAdLoaded, nullptr},
        {"onSetNativeListener_onAdFailedToLoad", &onSetNativeListener_onAdFailedToLoad, nullptr},
        {"onSetNativeListener_onClick", &onSetNativeListener_onClick, nullptr},
        {"onSetNativeListener_onShowSuccess", &onSetNativeListener_onShowSuccess, nullptr},
        {"onSetRewardListener_onRewardedVideoAdLoaded", &onSetRewardListener_onRewardedVideoAdLoaded,
         nullptr},
        {"onSetRewardListener_onRewardedVideoAdFailedToLoad",
         &onSetRewardListener_onRewardedVideoAdFailedToLoad, nullptr},
        {"onSetRewardListener_onRewardedVideoStarted", &onSetRewardListener_onRewardedVideoStarted, nullptr},
        {"onSetRewardListener_onRewardedVideoAdClosed", nullptr,
         &onSetRewardListener_onRewardedVideoAdClosed},
        {"onSetRewardListener_onRewardedVideoClickAd", &onSetRewardListener_onRewardedVideoClickAd, nullptr},
        {"onSetRewardListener_onRewardedVideoAdEnd", &onSetRewardListener_onRewardedVideoAdEnd, nullptr},
        {"onSetRewardListener_onRewardedVideoAdPlayFail", &onSetRewardListener_onRewardedVideoAdPlayFail,
         nullptr},
        {"onSetRewardListener_onRewarded", &onSetRewardListener_onRewarded, nullptr},
        {"onSetSplashListener_onAdLoaded", &onSetSplashListener_onAdLoaded, nullptr},
        {"onSetSplashListener_onAdLoadFail", &onSetSplashListener_onAdLoadFail, nullptr},
        {"onSetSplashListener_onAdDidShow", &onSetSplashListener_onAdDidShow, nullptr},
        {"onSetSplashListener_onAdDidClick", &onSetSplashListener_onAdDidClick, nullptr},
        {"onSetSplashListener_onAdDidClose", &onSetSplashListener_onAdDidClose, nullptr},
        {"onSetNativeBannerListener_onAdLoaded", &onSetNativeBannerListener_onAdLoaded, nullptr},
        {"onSetNativeBannerListener_onAdLoadFail", &onSetNativeBannerListener_onAdLoadFail, nullptr},
        {"onSetUserSourceListener_onSuccess", nullptr, &onSetUserSourceListener_onSuccess},
    };
    return slots;
}

// Emptying a slot destroys the stored callable with everything it captured. The table itself is
// unchanged, so slots can be filled again right away. Clearing slots that are already empty does
// nothing.
void MRUniversalFunc::Clear() {
    for (const Slot& slot : Slots()) {
        // The const on Slot covers the pointers, not the functions they point to, so assigning
        // through them is allowed. Both need a null check because each row leaves one unset.
        if (slot.action) *slot.action = nullptr;
        if (slot.textAction) *slot.textAction = nullptr;
    }
}
