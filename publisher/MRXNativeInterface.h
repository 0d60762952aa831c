/*
 * Defines the set of operations the game can ask of the native SDK, and an implementation for
 * platforms that lack it. Callers go through Instance and need not know which flavour answers. Ad
 * results come back through the proxies handed to the callback setters, while the show and load
 * calls return nothing. Init and SetGameFocusListener have a base version because both store a
 * callback in shared slots; the other operations are left to each flavour.
 */
#pragma once
// The game side of the publisher's native SDK: one operation per native method. The Android flavour
// calls the Java SDK object through the Java bridge; the default flavour answers without a device.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/android/AndroidJava.h"

// A new pure virtual operation has to be implemented in both the Android and the default flavour,
// otherwise std::make_unique in Instance no longer compiles.
class MRXNativeInterface {
public:
    using Dictionary = std::map<std::string, std::string>;

    // The bridge is owned and deleted through a pointer to this base, so the destructor has to be
    // virtual.
    virtual ~MRXNativeInterface() = default;

    // Made on first access: the Android bridge when the platform is Android, else the default one.
    static MRXNativeInterface& Instance();
    // Drops the bridge; the next access makes a new one (after the Java side was re-registered).
    static void Reset();

    // The base stores the callback in its slot; the Android flavour also wires the SDK's callbacks.
    virtual void Init(std::function<void()> initCallback);
    // The default flavour does not override this, so there too the listener lands in the shared
    // slot. A later call replaces the earlier listener.
    virtual void SetGameFocusListener(std::function<void(bool)> listener);
    virtual std::string GetChannel() = 0;
    virtual void ShowNative(const std::string& nativePos, float x, float y, float width, float height) = 0;
    virtual void HideNative() = 0;
    virtual bool IsNativeReady() = 0;
    virtual void showBannerAd(int pos) = 0;
    virtual void hideBannerAd() = 0;
    virtual void showInterstitialAd() = 0;
    virtual void showInterstitialAd(const std::string& adPos, int ivType) = 0;
    virtual void showRewardAd(const std::string& adPos, int itemCount) = 0;
    virtual void showRewardAd(const std::string& adPos, int itemCount, const Dictionary& extraEvent) = 0;
    virtual void showVideoAd(const std::string& adPos, int itemCount) = 0;
    // The readiness queries give a plain yes or no; false does not tell a caller whether an ad is
    // still loading or failed.
    virtual bool isBannerAdReady() = 0;
    virtual bool isInterstitialAdReady() = 0;
    virtual bool isRewardAdReady() = 0;
    virtual bool isVideoAdReady() = 0;
    // The four setters take a Java proxy and not a std::function, so the caller builds the
    // listener object that Java will call.
    virtual void SetBannerAdCallback(JavaProxyRef proxy) = 0;
    virtual void setInterstitalAdCallback(JavaProxyRef proxy) = 0;
    virtual void SetRewardAdCallback(JavaProxyRef proxy) = 0;
    virtual void setVideoAdCallback(JavaProxyRef proxy) = 0;
    virtual void loadInterstitialAD() = 0;
    virtual void loadRewardAD() = 0;
    virtual void loadVideoAD() = 0;
    virtual void onEvent(const std::string& name) = 0;
    virtual void onEvent(const std::string& name, const std::string& key01, const std::string& value01) = 0;
    virtual void onEvent(const std::string& name, const std::string& key01, const std::string& value01,
                         const std::string& key02, const std::string& value02) = 0;
    virtual void onEvent(const std::string& name, const Dictionary& keyValues) = 0;
    virtual void LevelStart(const std::string& levelId) = 0;
    virtual void LevelEnd(const std::string& levelId, bool isSucc) = 0;
    virtual void LogTrackingEvent(int eventType) = 0;
    // The caller supplies the fallback with each read, so every place that reads the same key
    // should pass the same default.
    virtual int GetConfigInt(const std::string& key, int defaultValue) = 0;
    virtual std::string GetConfigString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool GetConfigBool(const std::string& key, bool defaultValue) = 0;
    virtual void Review() = 0;
    virtual void OpenPrivacyURL() = 0;
    virtual void OpenUserTermURL() = 0;
    virtual void OpenPolicyPop() = 0;
    virtual void OpenMoreGame() = 0;
    virtual void shake(long long value) = 0;
    virtual void cancelShake() = 0;
    virtual void dialogTips(const std::string& title, const std::string& content) = 0;
    virtual void openUrlBrowser(const std::string& url) = 0;
    virtual void openWebUrl(const std::string& url) = 0;
    virtual void toast(const std::string& content) = 0;
    virtual void pushMsg() = 0;
};

// Without a device: init completes at once, readiness is false, configuration reads give the default.
class MRXNativeInterfaceDefault : public MRXNativeInterface {
public:
    // Replaces the base version completely: the callback does not go into the shared slot. An
    // empty callback is accepted.
    void Init(std::function<void()> initCallback) override;
    // Empty text means that no channel is known, so callers must cope with an empty name.
    std::string GetChannel() override { return {}; }
    void ShowNative(const std::string&, float, float, float, float) override {}
    void HideNative() override {}
    bool IsNativeReady() override { return false; }
    void showBannerAd(int) override {}
    void hideBannerAd() override {}
    void showInterstitialAd() override {}
    void showInterstitialAd(const std::string&, int) override {}
    // Nothing is shown and no result follows, so game code must not wait for a reward or a close
    // event after this call. Checking isRewardAdReady first avoids the wait, as it is false here.
    void showRewardAd(const std::string&, int) override {}
    void showRewardAd(const std::string&, int, const Dictionary&) override {}
    void showVideoAd(const std::string&, int) override {}
    bool isBannerAdReady() override { return false; }
    bool isInterstitialAdReady() override { return false; }
    bool isRewardAdReady() override { return false; }
    bool isVideoAdReady() override { return false; }
    // The proxies are dropped in this and the next three setters, so none of their methods is ever
    // called from this flavour.
    void SetBannerAdCallback(JavaProxyRef) override {}
    void setInterstitalAdCallback(JavaProxyRef) override {}
    void SetRewardAdCallback(JavaProxyRef) override {}
    void setVideoAdCallback(JavaProxyRef) override {}
    void loadInterstitialAD() override {}
    void loadRewardAD() override {}
    void loadVideoAD() override {}
    // Events are discarded here, neither queued nor logged.
    void onEvent(const std::string&) override {}
    void onEvent(const std::string&, const std::string&, const std::string&) override {}
    void onEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
    void onEvent(const std::string&, const Dictionary&) override {}
    void LevelStart(const std::string&) override {}
    void LevelEnd(const std::string&, bool) override {}
    void LogTrackingEvent(int) override {}
    // The key is ignored: GetConfigInt("k", 3) gives 3 whatever the key is.
    int GetConfigInt(const std::string&, int defaultValue) override { return defaultValue; }
    // Returns a copy, so the result stays valid even when the default was a temporary string.
    std::string GetConfigString(const std::string&, const std::string& defaultValue) override {
        return defaultValue;
    }
    bool GetConfigBool(const std::string&, bool defaultValue) override { return defaultValue; }
    void Review() override {}
    void OpenPrivacyURL() override {}
    void OpenUserTermURL() override {}
    void OpenPolicyPop() override {}
    void OpenMoreGame() override {}
    void shake(long long) override {}
    void cancelShake() override {}
    void dialogTips(const std::string&, const std::string&) override {}
    void openUrlBrowser(const std::string&) override {}
    void openWebUrl(const std::string&) override {}
    void toast(const std::string&) override {}
    void pushMsg() override {}
};
