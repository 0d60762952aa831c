/*
 * Declares the IMRXSDK implementation that the facade builds unless the engine one is chosen.
 * Besides forwarding, it keeps a table of default configuration texts, which InitSDK fills and the
 * three typed getters read through tableDefault. ShakeValue and tableDefault are public and make
 * no bridge call, so their results can be checked without the native SDK.
 */
#pragma once
// The facade's implementation on the device: every operation goes to the native SDK through the bridge.
#include <string>
#include <utility>
#include <vector>

#include "publisher/IMRXSDK.h"

// The default table is the only state an object owns. Ad callbacks sit in MRXSDKCallback, so two
// objects of this class would overwrite each other's.
class MRXSDKNative : public IMRXSDK {
public:
    void InitSDK(std::function<void()> initCallback) override;
    void SetGameFocusListener(std::function<void(bool)> listener) override;
    AppChannel GetChannel() override;
    void ShowBanner(int pos) override;
    void HideBanner() override;
    void ShowNative(const std::string& pos, float x, float y, float width, float height) override;
    void HideNative() override;
    bool IsNativeReady() override;
    void PlayInterstitialAd(const std::string& pos, std::function<void()> callback, IVADType ivType) override;
    void PlayRewardAd(const std::string& pos, std::function<void(bool)> rewardCallback,
                      std::function<void()> playFailedCallback) override;
    // Sends extra event parameters along with the rewarded request. The facade has no forwarder
    // for this overload, so its ad switches are not applied to it.
    void PlayRewardAd(const std::string& pos, std::function<void(bool)> rewardCallback,
                      std::function<void()> playFailedCallback, const Dictionary& extraEvent);
    bool IsReadyRewardAd() override;
    bool IsReadyInterstitialAd() override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& key, const std::string& value) override;
    void LogEvent(const std::string& name, const std::string& key01, const std::string& value01,
                  const std::string& key02, const std::string& value02) override;
    void LogEvent(const std::string& name, const Dictionary& eventDic) override;
    void NotifyGameStart(int level) override;
    void NotifyGameStart(const std::string& level) override;
    // Returns true on every call, as does the text overload.
    bool NotifyGameEnd(int level, bool win) override;
    bool NotifyGameEnd(const std::string& level, bool win) override;
    void LogRewardAdBtnShow(const std::string& pos) override;
    void LogTrackingEvent(TrackingEventType type) override;
    // In all three getters defaultValue is accepted to fit the interface and then left unused.
    std::string GetConfigStr(const std::string& key, const std::string& defaultValue) override;
    int GetConfigInt(const std::string& key, int defaultValue) override;
    bool GetConfigBool(const std::string& key, bool defaultValue) override;
    void Review() override;
    void OpenPrivacyURL() override;
    void OpenUserTermURL() override;
    void OpenMoreGame() override;
    void OpenUrlByBrowser(const std::string& url) override;
    void Shake(int type, float intensity) override;
    // Not offered by the facade; a caller needs the MRXSDKNative type.
    void OpenPolicyPop();

    // (int)((type + 1) * intensity * 10) + type * type * 20.
    static long long ShakeValue(int type, float intensity);

    // The default sent with a configuration read: the table's text, or empty when the key is not in it.
    std::string tableDefault(const std::string& key) const;
    // Refers to the live table, so iterators into it may become invalid when InitSDK appends
    // entries.
    const std::vector<std::pair<std::string, std::string>>& defaultDic() const { return mDefaultDic; }

private:
    // Appends only keys not yet in the table, so existing entries are never changed.
    void FillDefaultDic();

    // Key to the default's text, in the order the tables list them; empty until InitSDK.
    std::vector<std::pair<std::string, std::string>> mDefaultDic;
};
