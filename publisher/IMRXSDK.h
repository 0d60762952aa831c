/*
 * Declares the operations the publisher facade needs from an SDK: start-up, ads, analytics, game
 * progress, remote configuration and links. It holds no data and, apart from the destructor, no
 * code, so an implementation must supply every operation. Results that may come later are passed
 * to std::function callbacks, the rest are returned directly.
 */
#pragma once
// What the publisher facade forwards to. The native flavour talks to the device SDK; an engine-side
// flavour doing the same work in-process can take its place.
#include <functional>
#include <map>
#include <string>

#include "publisher/MRXTypes.h"

class IMRXSDK {
public:
    using Dictionary = std::map<std::string, std::string>;

    // Virtual so that an implementation can be deleted through a pointer to this interface.
    virtual ~IMRXSDK() = default;

    // Callbacks are passed by value, so an implementation can keep them after the call returns.
    // What they capture must then still be alive when they run.
    virtual void InitSDK(std::function<void()> initCallback) = 0;
    virtual void SetGameFocusListener(std::function<void(bool)> listener) = 0;
    virtual AppChannel GetChannel() = 0;
    virtual void ShowBanner(int pos) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowNative(const std::string& pos, float x, float y, float width, float height) = 0;
    virtual void HideNative() = 0;
    virtual bool IsNativeReady() = 0;
    virtual void PlayInterstitialAd(const std::string& pos, std::function<void()> callback,
                                    IVADType ivType) = 0;
    // Two separate paths: one callback receives a bool, the other takes no argument and is for a
    // failed play. The interstitial's single callback carries no result.
    virtual void PlayRewardAd(const std::string& pos, std::function<void(bool)> rewardCallback,
                              std::function<void()> playFailedCallback) = 0;
    virtual bool IsReadyRewardAd() = 0;
    virtual bool IsReadyInterstitialAd() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& key, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::string& key01, const std::string& value01,
                          const std::string& key02, const std::string& value02) = 0;
    virtual void LogEvent(const std::string& name, const Dictionary& eventDic) = 0;
    virtual void NotifyGameStart(int level) = 0;
    virtual void NotifyGameStart(const std::string& level) = 0;
    virtual bool NotifyGameEnd(int level, bool win) = 0;
    virtual bool NotifyGameEnd(const std::string& level, bool win) = 0;
    virtual void LogRewardAdBtnShow(const std::string& pos) = 0;
    virtual void LogTrackingEvent(TrackingEventType type) = 0;
    // A separate name per type keeps a string literal given as default from turning into a bool,
    // as it could with overloads.
    virtual std::string GetConfigStr(const std::string& key, const std::string& defaultValue) = 0;
    virtual int GetConfigInt(const std::string& key, int defaultValue) = 0;
    virtual bool GetConfigBool(const std::string& key, bool defaultValue) = 0;
    virtual void Review() = 0;
    virtual void OpenPrivacyURL() = 0;
    virtual void OpenUserTermURL() = 0;
    virtual void OpenMoreGame() = 0;
    virtual void OpenUrlByBrowser(const std::string& url) = 0;
    virtual void Shake(int type, float intensity) = 0;
};
