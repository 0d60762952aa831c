#pragma once
// The game's one door to the publisher's services: ads, analytics, level notifications, remote
// configuration, review and pages, vibration. It forwards to its implementation and adds the
// ad-suppression switches.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/Singleton.h"
#include "publisher/IMRXSDK.h"
#include "publisher/MRXTypes.h"

class RectTransform;
class Camera;

// The two implementations: the native SDK through the bridge (as on Android), or the engine-side
// services in the game process.
enum class SdkImplementation { Native, Engine };

class MRXSDKManager : public MRXSingleton<MRXSDKManager> {
public:
    using Dictionary = IMRXSDK::Dictionary;

    // No interstitial and no rewarded ad; rewarded requests succeed at once.
    bool IsNoAllAD = false;
    // No interstitial.
    bool IsNoInterstitialAD = false;

    void InitSDK(std::function<void()> initCallback);
    void SetGameFocusListener(std::function<void(bool)> listener);
    AppChannel GetChannel();
    void ShowBanner(int pos);
    void HideBanner();
    void ShowNative(const std::string& pos, float x, float y, float width, float height);
    // The native ad over a UI rectangle; only when one is ready. A null camera means an overlay canvas.
    void ShowNative(const RectTransform* rect, const std::string& pos, const Camera* camera);
    void HideNative();
    bool IsNativeReady();
    void PlayInterstitialAd(const std::string& pos, std::function<void()> callback, IVADType ivType);
    void PlayRewardAd(const std::string& pos, std::function<void(bool)> rewardCallback,
                      std::function<void()> playFailedCallback);
    bool IsReadyRewardAd();
    bool IsReadyInterstitialAd();
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& key, const std::string& value);
    void LogEvent(const std::string& name, const std::string& key01, const std::string& value01,
                  const std::string& key02, const std::string& value02);
    void LogEvent(const std::string& name, const Dictionary& eventDic);
    void NotifyGameStart(int level);
    void NotifyGameStart(const std::string& level);
    bool NotifyGameEnd(int level, bool win);
    bool NotifyGameEnd(const std::string& level, bool win);
    void LogRewardAdBtnShow(const std::string& pos);
    void LogTrackingEvent(TrackingEventType type);
    std::string GetConfigStr(const std::string& key, const std::string& defaultValue);
    int GetConfigInt(const std::string& key, int defaultValue);
    bool GetConfigBool(const std::string& key, bool defaultValue);
    // GetConfigInt of the facade in force; the default while there is none.
    static int ConfigInt(const std::string& key, int defaultValue = 0);
    void Review();
    void OpenPrivacyURL();
    void OpenUserTermURL();
    void OpenMoreGame();
    void OpenUrlByBrowser(const std::string& url);
    void Shake(int type, float intensity);

    IMRXSDK* sdkInterface() const { return m_sdkInterface.get(); }

    // Which implementation a facade made from now on holds (native unless asked). Main thread.
    static void SetImplementation(SdkImplementation implementation);
    static SdkImplementation implementation();

    // The native-ad rectangle from the screen points of a UI rectangle's top-left and bottom-right
    // corners (screen y grows upward): x, distance from the top edge, width, height.
    struct NativeRect {
        float x, y, width, height;
    };
    static NativeRect NativeRectFromCorners(float topLeftX, float topLeftY, float bottomRightX,
                                            float bottomRightY, float screenHeight);

protected:
    void OnInstanceCreate() override;

private:
    IMRXSDK& Sdk();
    std::unique_ptr<IMRXSDK> m_sdkInterface;
};
