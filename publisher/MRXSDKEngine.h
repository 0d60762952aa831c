#pragma once
// The facade's implementation inside the game process: interstitial pacing and the engine-side ad
// manager, the in-process online parameters, and the analytics fan-out to three services.
#include <functional>
#include <string>

#include "publisher/IMRXSDK.h"

class MRXSDKEngine : public IMRXSDK {
public:
    std::function<void()> mInitCallback;

    // InitSDK ran in this process (for the run report).
    static bool Initialized();
    static void ResetProcessState();

    void InitSDK(std::function<void()> initCallback) override;
    void SetGameFocusListener(std::function<void(bool)> listener) override;
    AppChannel GetChannel() override { return AppChannel::None; }
    void ShowBanner(int pos) override;
    void HideBanner() override;
    void ShowNative(const std::string&, float, float, float, float) override {}
    void HideNative() override {}
    bool IsNativeReady() override { return false; }
    void PlayInterstitialAd(const std::string& pos, std::function<void()> callback, IVADType ivType) override;
    void PlayRewardAd(const std::string& pos, std::function<void(bool)> rewardCallback,
                      std::function<void()> playFailedCallback) override;
    bool IsReadyRewardAd() override;
    bool IsReadyInterstitialAd() override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& key, const std::string& value) override;
    void LogEvent(const std::string& name, const std::string& key01, const std::string& value01,
                  const std::string& key02, const std::string& value02) override;
    void LogEvent(const std::string& name, const Dictionary& eventDic) override;
    void NotifyGameStart(int level) override;
    void NotifyGameStart(const std::string& level) override;
    bool NotifyGameEnd(int level, bool win) override;
    // False when a review prompt was opened.
    bool NotifyGameEnd(const std::string& level, bool win) override;
    void LogRewardAdBtnShow(const std::string& pos) override;
    void LogTrackingEvent(TrackingEventType type) override;
    // The in-process online value; the caller's default when there is none.
    std::string GetConfigStr(const std::string& key, const std::string& defaultValue) override;
    // The caller's default when the value is not a decimal integer or lies outside the key's range.
    int GetConfigInt(const std::string& key, int defaultValue) override;
    bool GetConfigBool(const std::string& key, bool defaultValue) override;
    void Review() override;
    void OpenPrivacyURL() override;
    void OpenUserTermURL() override;
    void OpenMoreGame() override {}
    void OpenUrlByBrowser(const std::string& url) override;
    void Shake(int, float) override {}

    // After the player accepts the user agreement: the attribution start, then the anti-addiction
    // view, whose success completes the init. ListenForAgreement hangs it on MRTools' agreement
    // report (no build of this system does).
    void ListenForAgreement();
    void ShowAntiAddiction();
    void AntiSucceed();

private:
    bool m_analyticsStarted = false;
    bool m_adsStarted = false;
    int m_agreeHandler = 0;
    int m_antiHandler = 0;
};
