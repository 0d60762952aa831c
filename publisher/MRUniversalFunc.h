#pragma once
// The ad events of the platform ad bridge, one slot each (a new action replaces the old). The
// bridge invokes them on the main thread; the engine-side ad adapter fills them.
#include <functional>
#include <string>
#include <vector>

struct MRUniversalFunc {
    using Action = std::function<void()>;
    using TextAction = std::function<void(const std::string&)>;

    static inline Action onSetBannerListener_onAdLoaded;
    static inline Action onSetBannerListener_onAdFailedToLoad;
    static inline Action onSetBannerListener_onShowSuccess;
    static inline Action onSetBannerListener_onClick;
    static inline Action onSetBannerListener_onAdClosed;

    static inline Action onSetInterstitialListener_onAdLoaded;
    static inline Action onSetInterstitialListener_onAdFailedToLoad;
    static inline Action onSetInterstitialListener_onShowSuccess;
    static inline Action onSetInterstitialListener_onShowFailed;
    static inline Action onSetInterstitialListener_onAdClosed;
    static inline Action onSetInterstitialListener_onClick;
    static inline Action onSetIntersititalAdsEndPlaying;
    static inline Action onSetInterstitialListener_onFailedToPlay;
    static inline Action onSetInterstitialListener_onStartPlayVideo;
    static inline Action onSetInterstitialListener_onEndPlaying;

    static inline Action onSetNativeListener_onAdLoaded;
    static inline Action onSetNativeListener_onAdFailedToLoad;
    static inline Action onSetNativeListener_onClick;
    static inline Action onSetNativeListener_onShowSuccess;

    static inline Action onSetRewardListener_onRewardedVideoAdLoaded;
    static inline Action onSetRewardListener_onRewardedVideoAdFailedToLoad;
    static inline Action onSetRewardListener_onRewardedVideoStarted;
    static inline TextAction onSetRewardListener_onRewardedVideoAdClosed;  // "True" when rewarded
    static inline Action onSetRewardListener_onRewardedVideoClickAd;
    static inline Action onSetRewardListener_onRewardedVideoAdEnd;
    static inline Action onSetRewardListener_onRewardedVideoAdPlayFail;
    static inline Action onSetRewardListener_onRewarded;

    static inline Action onSetSplashListener_onAdLoaded;
    static inline Action onSetSplashListener_onAdLoadFail;
    static inline Action onSetSplashListener_onAdDidShow;
    static inline Action onSetSplashListener_onAdDidClick;
    static inline Action onSetSplashListener_onAdDidClose;

    static inline Action onSetNativeBannerListener_onAdLoaded;
    static inline Action onSetNativeBannerListener_onAdLoadFail;

    static inline TextAction onSetUserSourceListener_onSuccess;

    // Every slot by name, for the bridge's tests and diagnostics: exactly one of the two is set.
    struct Slot {
        const char* name;
        Action* action;
        TextAction* textAction;
    };
    static const std::vector<Slot>& Slots();
    static void Clear();
};
