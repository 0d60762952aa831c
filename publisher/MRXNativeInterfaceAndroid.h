/*
 * Declares the Android implementation of MRXNativeInterface, whose overrides all work on the
 * single Java object held in jo. Construction obtains that object, Init registers the callbacks
 * and starts the SDK, and the other operations go through the private CallJava. Callers hold only
 * the interface's types and need no Java handling of their own, apart from the proxies given to
 * the callback setters.
 */
#pragma once
// The publisher SDK reached through the Java bridge: every operation is a call on the SDK's Java object.
// A failing call is logged and answered with the type's default.
#include "publisher/MRXNativeInterface.h"

class MRXNativeInterfaceAndroid : public MRXNativeInterface {
public:
    // Fully qualified name of the Java class that offers the static getInstance. It must match the
    // Java package and class exactly, and it is also quoted in the error logged when no instance
    // is found.
    static constexpr const char* kJavaClass = "com.mirra.mrx.MRXProxyJava";

    MRXNativeInterfaceAndroid();

    void Init(std::function<void()> initCallback) override;
    std::string GetChannel() override;
    void ShowNative(const std::string& nativePos, float x, float y, float width, float height) override;
    void HideNative() override;
    bool IsNativeReady() override;
    void showBannerAd(int pos) override;
    void hideBannerAd() override;
    void showInterstitialAd() override;
    void showInterstitialAd(const std::string& adPos, int ivType) override;
    void showRewardAd(const std::string& adPos, int itemCount) override;
    void showRewardAd(const std::string& adPos, int itemCount, const Dictionary& extraEvent) override;
    void showVideoAd(const std::string& adPos, int itemCount) override;
    bool isBannerAdReady() override;
    bool isInterstitialAdReady() override;
    bool isRewardAdReady() override;
    bool isVideoAdReady() override;
    // Replaces the banner proxy that Init registers, so a caller's own proxy has to be set after
    // Init.
    void SetBannerAdCallback(JavaProxyRef proxy) override;
    void setInterstitalAdCallback(JavaProxyRef proxy) override;
    void SetRewardAdCallback(JavaProxyRef proxy) override;
    void setVideoAdCallback(JavaProxyRef proxy) override;
    void loadInterstitialAD() override;
    void loadRewardAD() override;
    void loadVideoAD() override;
    void onEvent(const std::string& name) override;
    void onEvent(const std::string& name, const std::string& key01, const std::string& value01) override;
    void onEvent(const std::string& name, const std::string& key01, const std::string& value01,
                 const std::string& key02, const std::string& value02) override;
    void onEvent(const std::string& name, const Dictionary& keyValues) override;
    void LevelStart(const std::string& levelId) override;
    void LevelEnd(const std::string& levelId, bool isSucc) override;
    void LogTrackingEvent(int eventType) override;
    int GetConfigInt(const std::string& key, int defaultValue) override;
    std::string GetConfigString(const std::string& key, const std::string& defaultValue) override;
    bool GetConfigBool(const std::string& key, bool defaultValue) override;
    void Review() override;
    void OpenPrivacyURL() override;
    void OpenUserTermURL() override;
    void OpenPolicyPop() override;
    void OpenMoreGame() override;
    void shake(long long value) override;
    void cancelShake() override;
    // The content argument is ignored on Android; it exists to satisfy the interface.
    void dialogTips(const std::string& title, const std::string& content) override;
    void openUrlBrowser(const std::string& url) override;
    void openWebUrl(const std::string& url) override;
    void toast(const std::string& content) override;
    void pushMsg() override;

    // Borrowed reference, valid only while this object lives, and possibly null inside. Calls made
    // directly on it bypass the exception handling of CallJava.
    const AndroidJavaObject& javaObject() const { return jo; }

private:
    // The one guarded call routine: nothing a failing Java call raises gets past it.
    template <class R = void, class... A>
    R CallJava(const char* method, const A&... args);

    // Assigned once, in the constructor, and null when getInstance gave no instance.
    AndroidJavaObject jo;
};
