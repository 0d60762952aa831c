#pragma once
// The desktop publisher SDK: the Java object "com.mirra.mrx.MRXProxyJava" implemented in C++.
// It answers the bridge's calls at once and reports back through the game's callback proxies from its
// worker thread. Ads play as an overlay; fill, reward and lengths come from assets/sdk/ad_config.json
// and the app's options; remote configuration from assets/sdk/remote_config.json.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/android/JavaRuntime.h"
#include "publisher/DesktopAdOverlay.h"
#include "publisher/DesktopSdkWorker.h"

struct DesktopSdkSettings {
    bool fill = true;    // ads are available
    bool reward = true;  // a rewarded ad watched to the end pays
    float interstitialSeconds = 3.0f;
    float rewardedSeconds = 5.0f;
    float initDelaySeconds = 0.5f;    // init reports success this long after the call
    float reportDelaySeconds = 0.1f;  // load and failure reports
    std::string channel = "GooglePlay";
    bool bannerReady = true;
    bool nativeReady = false;
    bool initFails = false;  // init reports failure instead
};

// One remote-configuration value as the file gave it.
struct RemoteValue {
    enum class Kind { Text, Integer, Real, Boolean, Other };
    Kind kind = Kind::Other;
    std::string text;
    long long integer = 0;
    double real = 0;
    bool boolean = false;
};

// Headless runs step the desktop stand-ins from the frame loop; this makes sure something does.
// Main thread, with an engine running.
void EnsureDesktopSdkDriver();
// The thread that configured the desktop stand-ins: the game's main thread.
bool OnDesktopMainThread();

class DesktopSdk : public JavaObjectImpl,
                   public DesktopAdHost,
                   public std::enable_shared_from_this<DesktopSdk> {
public:
    static constexpr const char* kClassName = "com.mirra.mrx.MRXProxyJava";

    DesktopSdk(DesktopSdkSettings settings, std::map<std::string, RemoteValue> remote, bool freeRunning);
    ~DesktopSdk() override;

    // The instance getInstance hands out; null when no desktop SDK is configured.
    static std::shared_ptr<DesktopSdk> Current();
    static void SetCurrent(std::shared_ptr<DesktopSdk> sdk);
    // The Java class: getInstance plus every method the game's bridge calls.
    static JavaClassDef Definition();

    // Bad fields and files are reported and fall back to the defaults.
    static DesktopSdkSettings ParseSettings(const std::string& json, const std::string& source);
    static std::map<std::string, RemoteValue> ParseRemoteConfig(const std::string& json,
                                                                const std::string& source);

    // Frame loop (stepped mode): advances the worker's clock by the frame time.
    void Step(double seconds);
    // The overlay of ad `adId` is over; `watchedToEnd` false when the player closed it early.
    void FinishAd(uint64_t adId, bool watchedToEnd, bool report = true) override;

    const DesktopSdkSettings& settings() const { return m_settings; }
    bool adShowing() const;
    bool bannerVisible() const;
    bool initialized() const;
    std::vector<std::string> CallLog() const;
    DesktopSdkWorker& worker() { return m_worker; }

    struct Counters {
        int interstitialsShown = 0;
        int rewardedShown = 0;
        int rewardsPaid = 0;
        int showFailures = 0;
    };
    Counters counters() const;

    // Java methods.
    void Init(const JavaProxyRef& callback);
    std::string GetChannel();
    void ShowBanner(int pos);
    void HideBanner();
    void ShowInterstitial(const std::string& pos, int ivType);
    void ShowRewarded(DesktopAdKind kind, const std::string& pos, int itemCount);
    void Load(DesktopAdKind kind);
    bool IsInterstitialReady() const;
    bool IsRewardReady() const;
    bool IsBannerReady() const;
    bool IsNativeReady() const;
    void SetCallback(const std::string& slot, const JavaProxyRef& proxy);
    void Event(const std::string& name, const std::map<std::string, std::string>& params);
    void LevelStart(const std::string& level);
    void LevelEnd(const std::string& level, bool win);
    void TrackingEvent(int type);
    int ConfigInt(const std::string& key, int def) const;
    std::string ConfigString(const std::string& key, const std::string& def) const;
    bool ConfigBool(const std::string& key, bool def) const;
    void Note(const std::string& call);  // logged device calls: review, privacy, vibration, ...

private:
    struct ShowingAd {
        uint64_t id = 0;
        DesktopAdKind kind = DesktopAdKind::Interstitial;
        std::string pos;
    };

    void Report(double delay, const JavaProxyRef& proxy, const std::string& method, JavaArgs args = {});
    JavaProxyRef Proxy(const std::string& slot) const;
    JavaProxyRef ProxyFor(DesktopAdKind kind) const;
    void Called(const std::string& call);
    void EnsureDriver();

    const DesktopSdkSettings m_settings;
    const std::map<std::string, RemoteValue> m_remote;
    mutable std::mutex m_mutex;
    std::map<std::string, JavaProxyRef> m_proxies;  // "init", "banner", "interstitial", "reward", "video"
    std::vector<std::string> m_calls;
    ShowingAd m_showing;
    uint64_t m_nextAdId = 1;
    bool m_bannerVisible = false;
    bool m_initialized = false;
    Counters m_counters;
    DesktopSdkWorker m_worker;  // last: its thread stops before the state it reports from goes away
};
