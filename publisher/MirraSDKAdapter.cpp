/*
 * Turns ad requests into calls on the current platform target and platform events back into the
 * caller's callbacks. A request stores its callback in a member and then calls the target; the
 * handlers installed by Subscribe later read that member. There is one callback per kind of ad and
 * purpose, so a new request replaces the earlier one. Init must run before results can arrive, and
 * the destructor empties the event slots because the handlers point at this object.
 */
#include "publisher/MirraSDKAdapter.h"

#include "engine/log/Debug.h"
#include "publisher/DesktopAdTarget.h"
#include "publisher/MRAndroidAdManager.h"
#include "publisher/MRUniversalFunc.h"

namespace {

// Passed wherever the target asks for a unit id, since the adapter itself does not choose one.
const std::string kNoUnit;

// Calling an empty std::function throws, and an event may arrive before a request has stored a
// callback, so the check belongs here. The function is taken by reference and not copied.
template <class Fn, class... A>
void Call(const Fn& fn, A... args) {
    if (fn) fn(args...);
}

}  // namespace

MirraSDKAdapter::~MirraSDKAdapter() {
    // The slots hold this adapter's handlers.
    MRUniversalFunc::Clear();
}

// The pointer carries no ownership. Callers here look the target up for each request, use it at
// once and do not keep it, so a change of target takes effect on the next call.
MRAdTarget* MirraSDKAdapter::Target() {
    if (std::shared_ptr<DesktopAdTarget> desktop = DesktopAdTarget::Current()) return desktop.get();
    return MRAndroidAdManager::Instance();
}

void MirraSDKAdapter::Init() {
    Debug::Log("[MirraSDKAdapter] init android");
    // The handlers go in before the target starts, so an event raised during InitSDK already finds
    // them.
    Subscribe();
    if (MRAdTarget* target = Target()) target->InitSDK("", "");
}

void MirraSDKAdapter::Subscribe() {
    using F = MRUniversalFunc;
    // Shared by the native and the plain banner, which report to the same callback. The flag is
    // set after the callback returns, so IsReadyBanner asked from inside the first callback still
    // answers false.
    auto bannerLoaded = [this] {
        Call(m_bannerLoadCallback, true);
        m_bannerLoaded = true;
    };
    F::onSetNativeBannerListener_onAdLoaded = bannerLoaded;
    F::onSetBannerListener_onAdLoaded = bannerLoaded;
    F::onSetNativeBannerListener_onAdLoadFail = [this] {
        Debug::Log("[MirraSDKAdapter] onNativeBannerAdLoadFail.");
        Call(m_bannerLoadCallback, false);
    };
    F::onSetBannerListener_onAdFailedToLoad = [this] { Call(m_bannerLoadCallback, false); };
    F::onSetNativeListener_onAdLoaded = [this] {
        Debug::Log("[MirraSDKAdapter] onNativeAdLoaded ----");
        Call(m_nativeLoadCallback, true);
    };
    F::onSetNativeListener_onAdFailedToLoad = [this] {
        Debug::Log("[MirraSDKAdapter] onNativeAdLoadFail ----");
        Call(m_nativeLoadCallback, false);
    };
    // One close event yields two statuses: CLOSE first, then the outcome. MirraSDKManager relies
    // on both, restarting the interstitial wait on the first and settling the reward on the
    // second.
    F::onSetRewardListener_onRewardedVideoAdClosed = [this](const std::string& isReward) {
        Debug::Log("[MirraSDKAdapter]: reward ad close, isReward : " + isReward);
        // Copied: the close handler may start the next request, which replaces the slot.
        std::function<void(MirraVideoStatus)> cb = m_videoShowCallback;
        Call(cb, MirraVideoStatus::CLOSE);
        // The comparison is exact: "True" gives SUCCESS, while any other text, including "true",
        // gives CANCEL.
        Call(cb, isReward == "True" ? MirraVideoStatus::SUCCESS : MirraVideoStatus::CANCEL);
    };
    F::onSetRewardListener_onRewardedVideoAdFailedToLoad = [this] { Call(m_videoLoadCallback, false); };
    F::onSetRewardListener_onRewardedVideoAdLoaded = [this] { Call(m_videoLoadCallback, true); };
    // A failure to play goes to the show callback, unlike a failure to load, which goes to the
    // load callback above.
    F::onSetRewardListener_onRewardedVideoAdPlayFail = [this] {
        Call(m_videoShowCallback, MirraVideoStatus::FAIL);
    };
    F::onSetRewardListener_onRewardedVideoStarted = [this] {
        Call(m_videoShowCallback, MirraVideoStatus::SHOW);
    };
    F::onSetInterstitialListener_onAdClosed = [this] {
        Debug::Log("[MirraSDKAdapter]: Interstitial ad close.");
        Call(m_intersitialShowCallback, MirraIntersitialStatus::CLOSE);
    };
    F::onSetInterstitialListener_onAdFailedToLoad = [this] { Call(m_intersitialLoadCallback, false); };
    F::onSetInterstitialListener_onAdLoaded = [this] { Call(m_intersitialLoadCallback, true); };
    F::onSetInterstitialListener_onShowFailed = [this] {
        Call(m_intersitialShowCallback, MirraIntersitialStatus::FAIL);
    };
    F::onSetInterstitialListener_onShowSuccess = [this] {
        Debug::Log("[MirraSDKAdapter]: Interstitial ad show.");
        Call(m_intersitialShowCallback, MirraIntersitialStatus::SHOW);
    };
}

void MirraSDKAdapter::LoadBanner(LoadCallback callback) {
    // Stored before the request goes out, so a result delivered during the call reaches this
    // callback and not the previous one. The other load and show requests keep the same order.
    m_bannerLoadCallback = std::move(callback);
    if (MRAdTarget* target = Target()) target->LoadBannerWithUnitId(kNoUnit);
}

void MirraSDKAdapter::LoadInterstitial(LoadCallback callback) {
    m_intersitialLoadCallback = std::move(callback);
    if (MRAdTarget* target = Target()) target->Loadinterstitial(kNoUnit);
}

void MirraSDKAdapter::LoadVideo(LoadCallback callback) {
    m_videoLoadCallback = std::move(callback);
    if (MRAdTarget* target = Target()) target->LoadVideo(kNoUnit);
}

// Stores the callback without asking the target for anything; it runs when the platform reports a
// native ad loaded or failed.
void MirraSDKAdapter::LoadNative(LoadCallback callback) {
    Debug::Log("[MirraSDKAdapter]  LoadNative -------");
    m_nativeLoadCallback = std::move(callback);
}

void MirraSDKAdapter::ShowVideo(std::function<void(MirraVideoStatus)> callback) {
    m_videoShowCallback = std::move(callback);
    if (MRAdTarget* target = Target()) target->ShowVideo(kNoUnit);
}

void MirraSDKAdapter::ShowIntersitial(std::function<void(MirraIntersitialStatus)> callback) {
    m_intersitialShowCallback = std::move(callback);
    if (MRAdTarget* target = Target()) target->Showinterstitial(kNoUnit);
}

void MirraSDKAdapter::ShowBanner() {
    if (m_bannerHasShowed) return;
    if (MRAdTarget* target = Target()) target->ShowBannerWithUnitId(kNoUnit);
}

// The rectangle goes through unchanged, while the position name is dropped and the shared unit id
// is sent in its place.
void MirraSDKAdapter::ShowNative(float x, float y, float width, float height, const std::string&) {
    if (MRAdTarget* target = Target()) target->ShowNative(x, y, width, height, kNoUnit);
}

// Both values of clean hide the banner the same way; the argument only reaches the log.
// m_bannerLoaded stays as it was, so IsReadyBanner does not change here.
void MirraSDKAdapter::RemoveBanner(bool clean) {
    Debug::Log(std::string("in MirraSDKAdapter, RemoveBanner , _clean : ") + (clean ? "True" : "False"));
    if (MRAdTarget* target = Target()) target->HideBanner();
}

bool MirraSDKAdapter::IsReadyVideo() {
    MRAdTarget* target = Target();
    // Without a target the answer is false, so callers need no null check of their own; the two
    // checks below do the same.
    return target && target->IsReadyVideo(kNoUnit);
}

bool MirraSDKAdapter::IsReadyIntersitial() {
    MRAdTarget* target = Target();
    return target && target->IsReadyinterstitial(kNoUnit);
}

bool MirraSDKAdapter::IsReadyNative() {
    MRAdTarget* target = Target();
    return target && target->IsReadNative(kNoUnit);
}

void MirraSDKAdapter::initSuccess() {
    Debug::Log("[MirraSDKAdapter]: sdk init succ");
}

void MirraSDKAdapter::initFail() {
    Debug::Log("[MirraSDKAdapter]: sdk init Fail.");
}
