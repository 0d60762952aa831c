/*
 * Sends calls for ads, analytics, level events, configuration and pages through Sdk() to the
 * single object held in m_sdkInterface. That object is built once, from the choice in
 * g_implementation, either when the singleton is created or on the first forwarded call, so
 * SetImplementation has to run before both. The ad switches are applied here, in
 * PlayInterstitialAd and PlayRewardAd, before anything is forwarded. A suppressed ad still runs
 * its callback, so a game flow waiting on the ad goes on.
 */
#include "publisher/MRXSDKManager.h"

#include <cmath>

#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/log/Debug.h"
#include "publisher/MRXSDKEngine.h"
#include "publisher/MRXSDKNative.h"

namespace {
// Shared by the whole process and read only while an implementation is being built; a plain
// variable with no lock.
SdkImplementation g_implementation = SdkImplementation::Native;
}

// Changes the stored choice only. A manager that already holds an implementation keeps it, because
// OnInstanceCreate returns early once m_sdkInterface is set.
void MRXSDKManager::SetImplementation(SdkImplementation implementation) {
    g_implementation = implementation;
}

SdkImplementation MRXSDKManager::implementation() {
    return g_implementation;
}

void MRXSDKManager::OnInstanceCreate() {
    // Sdk() may have built the implementation already. Building a second one would discard the
    // first with its state, such as the default table that MRXSDKNative fills in InitSDK.
    if (m_sdkInterface) return;
    if (g_implementation == SdkImplementation::Engine)
        m_sdkInterface = std::make_unique<MRXSDKEngine>();
    else
        m_sdkInterface = std::make_unique<MRXSDKNative>();
}

// A manager reached by a direct reference before anyone asked for the instance still has its implementation.
IMRXSDK& MRXSDKManager::Sdk() {
    // Both branches of OnInstanceCreate assign the pointer, so the dereference below has an
    // object.
    if (!m_sdkInterface) OnInstanceCreate();
    return *m_sdkInterface;
}

void MRXSDKManager::InitSDK(std::function<void()> initCallback) {
    Sdk().InitSDK(std::move(initCallback));
}

void MRXSDKManager::SetGameFocusListener(std::function<void(bool)> listener) {
    Sdk().SetGameFocusListener(std::move(listener));
}

AppChannel MRXSDKManager::GetChannel() {
    return Sdk().GetChannel();
}
void MRXSDKManager::ShowBanner(int pos) {
    Sdk().ShowBanner(pos);
}
void MRXSDKManager::HideBanner() {
    Sdk().HideBanner();
}

void MRXSDKManager::ShowNative(const std::string& pos, float x, float y, float width, float height) {
    Sdk().ShowNative(pos, x, y, width, height);
}

// Flips y from bottom-up screen points to a distance from the top edge. With a screen height of
// 1920, corners (100, 1500) and (500, 1200) give x 100, y 1920 - 1500 = 420, width 400 and height
// 300. The absolute values keep the size from going negative, but the position is taken from the
// first corner as given.
MRXSDKManager::NativeRect MRXSDKManager::NativeRectFromCorners(float topLeftX, float topLeftY,
                                                               float bottomRightX, float bottomRightY,
                                                               float screenHeight) {
    return {topLeftX, screenHeight - topLeftY, std::fabs(bottomRightX - topLeftX),
            std::fabs(bottomRightY - topLeftY)};
}

// Interface canvases are screen overlays, so the rectangle's world corners are already screen points.
void MRXSDKManager::ShowNative(const RectTransform* rect, const std::string& pos, const Camera*) {
    // A missing rectangle is ignored without a log line.
    if (!rect) return;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // With no ad ready the call ends here and the caller is not told; ask IsNativeReady first if
    // that matters.
    if (!IsNativeReady()) return;
    // Corner 1 is used as the top-left and corner 3 as the bottom-right; these two opposite
    // corners fix the area, so the other two go unused.
    NativeRect r = NativeRectFromCorners(corners[1].x, corners[1].y, corners[3].x, corners[3].y,
                                         static_cast<float>(Screen::height()));
    ShowNative(pos, r.x, r.y, r.width, r.height);
}

void MRXSDKManager::HideNative() {
    Sdk().HideNative();
}
bool MRXSDKManager::IsNativeReady() {
    return Sdk().IsNativeReady();
}

void MRXSDKManager::PlayInterstitialAd(const std::string& pos, std::function<void()> callback,
                                       IVADType ivType) {
    // Either switch is enough. The callback then runs inside this call, before it returns, so the
    // caller must have its own state ready beforehand. An empty callback is allowed.
    if (IsNoAllAD || IsNoInterstitialAD) {
        if (callback) callback();
        return;
    }
    Sdk().PlayInterstitialAd(pos, std::move(callback), ivType);
}

void MRXSDKManager::PlayRewardAd(const std::string& pos, std::function<void(bool)> rewardCallback,
                                 std::function<void()> playFailedCallback) {
    // The reward is granted inside this call and playFailedCallback is dropped. IsNoInterstitialAD
    // has no effect on rewarded ads.
    if (IsNoAllAD) {
        if (rewardCallback) rewardCallback(true);
        return;
    }
    Sdk().PlayRewardAd(pos, std::move(rewardCallback), std::move(playFailedCallback));
}

// Reports the implementation's own state; IsNoAllAD is not consulted here, although PlayRewardAd
// grants the reward under that switch without an ad.
bool MRXSDKManager::IsReadyRewardAd() {
    return Sdk().IsReadyRewardAd();
}
bool MRXSDKManager::IsReadyInterstitialAd() {
    return Sdk().IsReadyInterstitialAd();
}
void MRXSDKManager::LogEvent(const std::string& name) {
    Sdk().LogEvent(name);
}

void MRXSDKManager::LogEvent(const std::string& name, const std::string& key, const std::string& value) {
    Sdk().LogEvent(name, key, value);
}

void MRXSDKManager::LogEvent(const std::string& name, const std::string& key01, const std::string& value01,
                             const std::string& key02, const std::string& value02) {
    Sdk().LogEvent(name, key01, value01, key02, value02);
}

void MRXSDKManager::LogEvent(const std::string& name, const Dictionary& eventDic) {
    Sdk().LogEvent(name, eventDic);
}

void MRXSDKManager::NotifyGameStart(int level) {
    Sdk().NotifyGameStart(level);
}
void MRXSDKManager::NotifyGameStart(const std::string& level) {
    Sdk().NotifyGameStart(level);
}
bool MRXSDKManager::NotifyGameEnd(int level, bool win) {
    return Sdk().NotifyGameEnd(level, win);
}
bool MRXSDKManager::NotifyGameEnd(const std::string& level, bool win) {
    return Sdk().NotifyGameEnd(level, win);
}
void MRXSDKManager::LogRewardAdBtnShow(const std::string& pos) {
    Sdk().LogRewardAdBtnShow(pos);
}
void MRXSDKManager::LogTrackingEvent(TrackingEventType type) {
    Sdk().LogTrackingEvent(type);
}

// Whether defaultValue counts is up to the implementation: MRXSDKNative ignores it and sends the
// text from its own table.
std::string MRXSDKManager::GetConfigStr(const std::string& key, const std::string& defaultValue) {
    return Sdk().GetConfigStr(key, defaultValue);
}

int MRXSDKManager::GetConfigInt(const std::string& key, int defaultValue) {
    return Sdk().GetConfigInt(key, defaultValue);
}

// Spares callers the null check on Instance(). When there is an instance the result is that of
// GetConfigInt, so with MRXSDKNative the defaultValue given here matters only while no instance
// exists.
int MRXSDKManager::ConfigInt(const std::string& key, int defaultValue) {
    MRXSDKManager* sdk = Instance();
    return sdk ? sdk->GetConfigInt(key, defaultValue) : defaultValue;
}

bool MRXSDKManager::GetConfigBool(const std::string& key, bool defaultValue) {
    return Sdk().GetConfigBool(key, defaultValue);
}

void MRXSDKManager::Review() {
    Sdk().Review();
}
void MRXSDKManager::OpenPrivacyURL() {
    Sdk().OpenPrivacyURL();
}
void MRXSDKManager::OpenUserTermURL() {
    Sdk().OpenUserTermURL();
}
void MRXSDKManager::OpenMoreGame() {
    Sdk().OpenMoreGame();
}
void MRXSDKManager::OpenUrlByBrowser(const std::string& url) {
    Sdk().OpenUrlByBrowser(url);
}
void MRXSDKManager::Shake(int type, float intensity) {
    Sdk().Shake(type, intensity);
}
