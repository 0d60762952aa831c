/*
 * Imitates a platform ad network for the engine side: loads set a flag and shows put up the
 * overlay. Every outcome goes out as a named bridge message through Send, which posts it to the
 * worker. An interstitial or video runs from Load to Show to FinishAd, with m_showing naming the
 * one ad on screen. Game calls and worker callbacks meet in the flags, counters and m_showing,
 * which m_mutex guards; the settings are const and read without it.
 */
#include "publisher/DesktopAdTarget.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "publisher/Loom.h"
#include "publisher/MRiOSAdManager.h"
#include "publisher/ProcessSlot.h"

namespace {

constexpr const char* kPrefix = "[DesktopAdTarget] ";

ProcessSlot<DesktopAdTarget> g_current;

}  // namespace

DesktopAdTarget::DesktopAdTarget(DesktopSdkSettings settings, bool freeRunning)
    : m_settings(std::move(settings)), m_worker(freeRunning) {}

DesktopAdTarget::~DesktopAdTarget() = default;

std::shared_ptr<DesktopAdTarget> DesktopAdTarget::Current() {
    return g_current.Get();
}

void DesktopAdTarget::SetCurrent(std::shared_ptr<DesktopAdTarget> target) {
    g_current.Set(std::move(target));
}

void DesktopAdTarget::Step(double seconds) {
    m_worker.Step(seconds);
}

void DesktopAdTarget::Called(const std::string& call) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(call);
}

std::vector<std::string> DesktopAdTarget::CallLog() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

DesktopSdk::Counters DesktopAdTarget::counters() const {
    std::lock_guard lock(m_mutex);
    return m_counters;
}

bool DesktopAdTarget::adShowing() const {
    std::lock_guard lock(m_mutex);
    return m_showing.id != 0;
}

// Takes no lock itself, because Load and Show call it while holding m_mutex; the posted work locks
// later, when it runs. The `loaded` pointer must point to a member, since it is written after the
// caller has returned.
void DesktopAdTarget::Send(double delay, std::string message, std::string text, bool* loaded) {
    // Runs on the worker thread, as a platform SDK reports from its own; the bridge takes it from there
    // to the main thread.
    m_worker.Post(delay, [this, message = std::move(message), text = std::move(text), loaded] {
        // The flag is set before the message goes out, so a listener that asks for readiness on
        // hearing it gets true. The lock ends with this block and is not held during the bridge
        // call.
        if (loaded) {
            std::lock_guard lock(m_mutex);
            *loaded = true;
        }
        MRiOSAdManager::SendFromPlatform(message, text);
    });
}

void DesktopAdTarget::InitSDK(const std::string&, const std::string&) {
    Called("InitSDK");
    // The reports are queued through Loom, which must exist on the main thread first.
    if (OnDesktopMainThread()) Loom::Initialize();
    // Only a worker without its own running clock needs the frame driver; without the driver its
    // delayed reports would not come due.
    if (!m_worker.freeRunning()) EnsureDesktopSdkDriver();
}

void DesktopAdTarget::Load(bool& loaded, bool fills, const char* okMessage, const char* failMessage) {
    if (!m_worker.freeRunning()) EnsureDesktopSdkDriver();
    {
        std::lock_guard lock(m_mutex);
        if (loaded) {
            Send(m_settings.reportDelaySeconds, okMessage);
            return;
        }
    }
    if (fills)
        Send(m_settings.reportDelaySeconds, okMessage, "", &loaded);
    else
        Send(m_settings.reportDelaySeconds, failMessage);
}

void DesktopAdTarget::Show(DesktopAdKind kind, bool& loaded, const char* startMessage,
                           const char* failMessage) {
    uint64_t id = 0;
    {
        // Checking and claiming happen under one lock, so two simultaneous calls cannot both start
        // an ad. A refused show leaves `loaded` as it was, so an ad refused because another is on
        // screen can be shown later.
        std::lock_guard lock(m_mutex);
        if (m_showing.id != 0 || !loaded) {
            ++m_counters.showFailures;
            Send(m_settings.reportDelaySeconds, failMessage);
            return;
        }
        loaded = false;  // an ad plays once
        // Ids start at 1, because 0 in m_showing means that no ad is on screen.
        id = m_nextAdId++;
        m_showing = {id, kind};
        if (kind == DesktopAdKind::Interstitial)
            ++m_counters.interstitialsShown;
        else
            ++m_counters.rewardedShown;
    }
    const float seconds =
        kind == DesktopAdKind::Interstitial ? m_settings.interstitialSeconds : m_settings.rewardedSeconds;
    Debug::Log(fmt::format("{}{} for {} s", kPrefix,
                           kind == DesktopAdKind::Interstitial ? "interstitial" : "rewarded", seconds));
    Send(0, startMessage);
    // The overlay gets a weak reference, so it does not keep the target alive; this needs the
    // target to be owned by a shared_ptr. Off the main thread no overlay is built, and the ad
    // counts as showing until FinishAd gets its id.
    if (OnDesktopMainThread()) DesktopAdOverlay::Show(weak_from_this(), id, kind, seconds);
}

void DesktopAdTarget::FinishAd(uint64_t adId, bool watchedToEnd, bool report) {
    ShowingAd ad;
    {
        std::lock_guard lock(m_mutex);
        // Ignores a repeated or outdated id, so a late overlay cannot end a newer ad.
        if (m_showing.id == 0 || m_showing.id != adId) return;
        ad = m_showing;
        m_showing = {};
    }
    if (!report) return;
    if (ad.kind == DesktopAdKind::Interstitial) {
        Send(0, "MRInterstitialAdsEndPlaying");
        Send(0, "MRInterstitialAdClose");
        return;
    }
    // Watched with rewards on sends play end, reward success and closed "True". Watched with
    // rewards off sends play end and closed "False". Closed early sends only closed "False".
    const bool paid = watchedToEnd && m_settings.reward;
    if (paid) {
        std::lock_guard lock(m_mutex);
        ++m_counters.rewardsPaid;
    }
    if (watchedToEnd) Send(0, "MRVideoAdPlayEnd");
    if (paid) Send(0, "MRVideoAdDidRewardedSuccess");
    Send(0, "MRVideoAdPlayClosed", paid ? "True" : "False");
}

void DesktopAdTarget::LoadBannerWithUnitId(const std::string&) {
    Called("LoadBannerWithUnitId");
    Load(m_bannerLoaded, m_settings.fill && m_settings.bannerReady, "MRBannerAdLoad", "MRBannerAdLoadFail");
}

bool DesktopAdTarget::IsReadyBannerWithUnitId(const std::string&) {
    std::lock_guard lock(m_mutex);
    return m_bannerLoaded;
}

void DesktopAdTarget::ShowBannerWithUnitId(const std::string&) {
    Called("ShowBannerWithUnitId");
    // The readiness check ignores the unit id, so an empty one will do. Without a loaded banner
    // the call is logged and nothing is reported.
    if (IsReadyBannerWithUnitId("")) Send(0, "MRBannerAdDidShow");
}

void DesktopAdTarget::HideBanner() {
    Called("HideBanner");
}

void DesktopAdTarget::RemoveBanner() {
    Called("RemoveBanner");
}

void DesktopAdTarget::Loadinterstitial(const std::string&) {
    Called("Loadinterstitial");
    Load(m_interstitialLoaded, m_settings.fill, "MRInterstitialAdLoad", "MRInterstitialAdLoadFail");
}

bool DesktopAdTarget::IsReadyinterstitial(const std::string&) {
    std::lock_guard lock(m_mutex);
    // A loaded ad is not ready while another is on screen, matching the refusal in Show.
    return m_interstitialLoaded && m_showing.id == 0;
}

void DesktopAdTarget::Showinterstitial(const std::string&) {
    Called("Showinterstitial");
    Show(DesktopAdKind::Interstitial, m_interstitialLoaded, "MRInterstitialAdShow",
         "MRInterstitialAdsShowFail");
}

void DesktopAdTarget::LoadNative(const std::string&, float, float) {
    Called("LoadNative");
    // Native ads keep no loaded flag: this report and IsReadNative both follow the settings, so
    // readiness does not depend on an earlier load.
    if (m_settings.fill && m_settings.nativeReady)
        Send(m_settings.reportDelaySeconds, "MRNativeAdLoaded");
    else
        Send(m_settings.reportDelaySeconds, "MRNativeAdLoadFail");
}

bool DesktopAdTarget::IsReadNative(const std::string&) {
    return m_settings.fill && m_settings.nativeReady;
}

void DesktopAdTarget::ShowNative(float x, float y, float width, float height, const std::string&) {
    Called(fmt::format("ShowNative({},{},{},{})", x, y, width, height));
    if (IsReadNative("")) Send(0, "MRNativeAdDidShow");
}

void DesktopAdTarget::RemoveNative() {
    Called("RemoveNative");
}

void DesktopAdTarget::LoadVideo(const std::string&) {
    Called("LoadVideo");
    Load(m_videoLoaded, m_settings.fill, "MRVideoAdLoaded", "MRVideoAdLoadFail");
}

bool DesktopAdTarget::IsReadyVideo(const std::string&) {
    std::lock_guard lock(m_mutex);
    return m_videoLoaded && m_showing.id == 0;
}

void DesktopAdTarget::ShowVideo(const std::string&) {
    Called("ShowVideo");
    // Plays as the Rewarded kind, so it takes rewardedSeconds and counts in rewardedShown.
    Show(DesktopAdKind::Rewarded, m_videoLoaded, "MRVideoAdPlayStart", "MRVideoAdPlayFail");
}
