#pragma once
// The engine side's desktop ad networks: a second platform ad target next to the Android one, with
// the same test ads as the desktop SDK stand-in (fill, reward and lengths from the ad configuration and
// the app's options, the same overlay). It reports as a platform SDK does: from its own thread, as
// the messages of the platform ad bridge (MRiOSAdManager), which reach the game through Loom.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "publisher/DesktopAdOverlay.h"
#include "publisher/DesktopSdk.h"
#include "publisher/DesktopSdkWorker.h"
#include "publisher/MRAdTarget.h"

class DesktopAdTarget : public MRAdTarget,
                        public DesktopAdHost,
                        public std::enable_shared_from_this<DesktopAdTarget> {
public:
    DesktopAdTarget(DesktopSdkSettings settings, bool freeRunning);
    ~DesktopAdTarget() override;

    // The target the adapter drives; null when the desktop stand-ins are not configured.
    static std::shared_ptr<DesktopAdTarget> Current();
    static void SetCurrent(std::shared_ptr<DesktopAdTarget> target);

    // Stepped mode: the frame loop moves the target's clock.
    void Step(double seconds);

    void InitSDK(const std::string& appID, const std::string& appKey) override;
    void LoadBannerWithUnitId(const std::string& unitId) override;
    bool IsReadyBannerWithUnitId(const std::string& unitId) override;
    void ShowBannerWithUnitId(const std::string& unitId) override;
    void HideBanner() override;
    void RemoveBanner() override;
    void Loadinterstitial(const std::string& unitId) override;
    bool IsReadyinterstitial(const std::string& unitId) override;
    void Showinterstitial(const std::string& unitId) override;
    void LoadNative(const std::string& unitId, float width, float height) override;
    bool IsReadNative(const std::string& unitId) override;
    void ShowNative(float x, float y, float width, float height, const std::string& unitId) override;
    void RemoveNative() override;
    void LoadVideo(const std::string& unitId) override;
    bool IsReadyVideo(const std::string& unitId) override;
    void ShowVideo(const std::string& unitId) override;

    void FinishAd(uint64_t adId, bool watchedToEnd, bool report = true) override;

    const DesktopSdkSettings& settings() const { return m_settings; }
    bool adShowing() const;
    std::vector<std::string> CallLog() const;
    DesktopSdk::Counters counters() const;
    DesktopSdkWorker& worker() { return m_worker; }

private:
    struct ShowingAd {
        uint64_t id = 0;
        DesktopAdKind kind = DesktopAdKind::Interstitial;
    };

    // Posts a bridge message `delay` seconds from now; `loaded` (if given) is set when it is sent.
    void Send(double delay, std::string message, std::string text = "", bool* loaded = nullptr);
    void Called(const std::string& call);
    void Load(bool& loaded, bool fills, const char* okMessage, const char* failMessage);
    void Show(DesktopAdKind kind, bool& loaded, const char* startMessage, const char* failMessage);

    const DesktopSdkSettings m_settings;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    bool m_interstitialLoaded = false;
    bool m_videoLoaded = false;
    bool m_bannerLoaded = false;
    ShowingAd m_showing;
    uint64_t m_nextAdId = 1;
    DesktopSdk::Counters m_counters;
    DesktopSdkWorker m_worker;  // last: its thread stops before the state it reports from goes away
};
