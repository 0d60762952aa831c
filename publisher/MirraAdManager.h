#pragma once
// The engine side's ad manager: loads and shows interstitials, rewarded videos and native ads through
// its adapter, with a retry budget of 3 per kind, no loads without network, the player's ad removal
// honoured for interstitials and native ads, ad analytics, the automatic interstitial held while an
// ad is on screen, and the game told when it loses and regains focus.
#include <functional>
#include <memory>
#include <string>

#include "common/Singleton.h"
#include "engine/routine/Routine.h"
#include "publisher/IMirraAdInterface.h"
#include "publisher/MirraAdTypes.h"

class MirraAdManager : public MirraSingleton<MirraAdManager> {
public:
    static constexpr int RETRY_TIMES_COUNT = 3;

    int m_bannerRetryTimes = RETRY_TIMES_COUNT;
    int m_intersRetryTimes = RETRY_TIMES_COUNT;
    int m_videoRetryTimes = RETRY_TIMES_COUNT;
    int m_nativeRetryTimes = RETRY_TIMES_COUNT;
    bool m_initialized = false;
    float NativeWidth = 0;
    float NativeHeight = 0;
    std::unique_ptr<IMirraAdInterface> mirraAds;
    std::function<void(bool)> mFocusGameAction;

    // Whether the player has ads removed; set by the layer that sells or grants the removal.
    static inline std::function<bool()> adsRemovedQuery;


    // Once: the stored native size, the adapter, then the first loads spread over frames.
    void Init();

    void ShowBanner() {}
    void ReLoadBanner() {}
    void HideBanner(bool clean);
    void ForceReloadBanner();
    void LoadBanner();
    bool IsReadyBanner();
    bool IsReadyIntersitial();
    // Starts a load when none is ready.
    bool IsReadyVideo();
    bool IsReadyNative();

    void ShowInterstitial(std::function<void(MirraIntersitialStatus)> callback,
                          const std::string& extraParam);
    bool ShowVideo(std::function<void(MirraVideoStatus)> callback, const MirraVideoPlace& videoPlace);
    bool ShowNative(float x, float y, float width, float height, const std::string& adpos);
    void SetNativeBoundsFist(float width, float height);
    void HideNative(bool clean);

    void LoadInterstitial();
    void LoadVideo();
    void LoadNative();
    void ReloadInterstitial();
    void ReloadVideo();
    void ReloadNative();

    // New-user ad milestone; true once the threshold is reached.
    bool IncreateVideoAndIntersitialShowCount(bool video);
    void CheckIn24UploadToConversionValue();

    void SetGameFocusAction(std::function<void(bool)> action) { mFocusGameAction = std::move(action); }
    void FocusOnGame(bool focus);

    static bool AdsRemoved();
    static bool NetworkReachable();

private:
    // What differs between the kinds' loads: the log lines, the budget, the adapter's load, the reload.
    struct Kind {
        const char* offlineLine;
        const char* loadedLine;  // null: nothing logged
        const char* failedLine;  // fmt format with the retries left, or null
        int MirraAdManager::*retries;
        void (IMirraAdInterface::*load)(IMirraAdInterface::LoadCallback);
        void (MirraAdManager::*reload)();
    };
    void Load(const Kind& kind);
    Routine LoadAds();
    // The budget rule of the reloads: a retry while some are left, else the budget is full again.
    void SpendRetry(int& retries, void (MirraAdManager::*load)());
};
