#pragma once
// The engine-side publisher entry: interstitials through the pacing rules and the engine-side ad
// manager, rewarded videos, native ads, the start of the engine-side services, and the analytics
// forwards. The game itself reaches it only to show or hide the publisher banner.
#include <functional>
#include <map>
#include <string>

#include "common/Singleton.h"
#include "publisher/MRXTypes.h"

class MirraSDKManager : public MirraSingleton<MirraSDKManager> {
public:
    using IVType = IVADType;
    using Dictionary = std::map<std::string, std::string>;


    // The publisher banner. On the device the native SDK owns it: with the native implementation
    // in force this shows or hides it there; the engine side has no banner.
    static void ShowOrHideBanner(bool canShowBanner);

    // Through the pacing rules; the callback runs when the ad is over or was not shown.
    static void PlayInterstitialAd(const std::string& adPos, std::function<void()> callback, IVType ivType);
    static void PlayRewardAd(const std::string& adsKey, std::function<void()> rewardSuccCallback,
                             std::function<void()> rewardFailedCallback);
    static void ShowNative(const std::string& adpos);
    static void RemoveNative();

    // The engine-side ad manager.
    static void initAdsSDK();
    // The logic manager, the analytics fan-out and the return reminders, in this order.
    static void initAnalytics();

    static void LogEventByUmeng(const std::string& eventSort);
    static void LogEventByUmeng(const std::string& eventSort, const std::string& key,
                                const std::string& value);
    static void LogEventByUmeng(const std::string& eventSort, const std::string& key01,
                                const std::string& value01, const std::string& key02,
                                const std::string& value02);
    static void LogEventByUmeng(const std::string& eventSort, const Dictionary& dictionary);
    static void LogEventByUmengAdShow(const std::string& pos);
    static void LogEventByTenjin(const std::string& name);
};
