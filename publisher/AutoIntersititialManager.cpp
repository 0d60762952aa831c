/*
 * Asks for an interstitial from a repeating timer, with the online configuration deciding on each
 * tick whether one is due. Initialize creates the timer paused, ActiveLogic lets it run, and a
 * tick passes through AutoShowIntersititial and CanAutoShowIntersititial to the SDK manager. The
 * timer is held from the moment of the request until the SDK manager calls back.
 */
#include "publisher/AutoIntersititialManager.h"

#include <fmt/format.h>

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "publisher/MRXParams.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MirraInterstitialTimer.h"
#include "publisher/MirraSDKManager.h"
#include "publisher/MirraUtils.h"
#include "publisher/StaticStringsEvent.h"
#include "publisher/TimerCounter.h"

namespace {

constexpr int kUploaded = 10000;

}  // namespace

void AutoIntersititialManager::Initialize() {
    t = gameObject->AddComponent<TimerCounter>();
    Handle<AutoIntersititialManager> self(this);
    t->StartTimer(
        [self] {
            if (AutoIntersititialManager* m = self.get()) m->AutoShowIntersititial();
        },
        kPeriodSeconds, INT_MAX, false);
    ActiveLogic(false);
    t->PauseTimer(true);
}

void AutoIntersititialManager::ActiveLogic(bool active) {
    mIsActive = active;
    if (t) t->PauseTimer(!active);
}

// Does nothing while inactive, so an ad callback that arrives after ActiveLogic(false) cannot
// restart the timer.
void AutoIntersititialManager::PauseTimer(bool pause) {
    if (mIsActive && t) t->PauseTimer(pause);
}

void AutoIntersititialManager::AutoShowIntersititial() {
    const int onlineSwitch = MRXSDKManager::ConfigInt(OnlineKeys::kAutoShowIVSwitchOnlineParam, 0);
    LogEvent();
    if (onlineSwitch != 0) {
        const int counts = MRXSDKManager::ConfigInt(OnlineKeys::kAutoShowIVCountsOnlineParam, 1);
        // A count of 0 drops the condition; with 2, ticks ask for nothing until two interstitials
        // have closed.
        if (counts == 0 || InterstitialShowCount >= counts) CanAutoShowIntersititial();
        return;
    }
    Debug::Log(fmt::format("Check auto iv :{}", onlineSwitch));
    // Counts only ticks that found the switch at 0; at 3 s each, ten of them are 30 s of running
    // timer.
    mRetryCount += 1;
    if (mRetryCount >= MAX_RETRY && t) t->CancelTimer();
}

void AutoIntersititialManager::CanAutoShowIntersititial() {
    const int minTime = MRXSDKManager::ConfigInt(OnlineKeys::kAutoShowIVMinTimeOnlineParam, 30);
    MirraInterstitialTimer* timer = MirraInterstitialTimer::Instance();
    // The limit itself is still too early: with 30, exactly 30 s after startedTime is refused.
    if (!timer || Time::time() - timer->startedTime <= static_cast<float>(minTime)) return;
    PauseTimer(true);
    MRXSDKManager* sdk = MRXSDKManager::Instance();
    if (!sdk) return;
    // Whatever becomes of the request (shown and closed, refused by the pacing rules, no ad ready),
    // the timer goes on afterwards.
    Handle<AutoIntersititialManager> self(this);
    sdk->PlayInterstitialAd(
        "autoShowIntersititial",
        [self] {
            if (AutoIntersititialManager* m = self.get()) m->PauseTimer(false);
        },
        IVADType::IV1);
}

void AutoIntersititialManager::LogEvent() {
    // Runs before the switch is looked at, so a switched-off configuration is reported too, as
    // "0_1_30" with the defaults.
    if (MirraUtils::GetPlayerPrefsIntByKey(hasUploadEvent, 0) == kUploaded) return;
    const std::string value =
        fmt::format("{0}_{1}_{2}", MRXSDKManager::ConfigInt(OnlineKeys::kAutoShowIVSwitchOnlineParam, 0),
                    MRXSDKManager::ConfigInt(OnlineKeys::kAutoShowIVCountsOnlineParam, 1),
                    MRXSDKManager::ConfigInt(OnlineKeys::kAutoShowIVMinTimeOnlineParam, 30));
    MirraSDKManager::LogEventByUmeng(StaticStringsEvent::Event_Autoiv,
                                     StaticStringsEvent::Event_Type_MXInner_ad_position, value);
    MirraUtils::SavePlayerPrefsIntByKeyValue(hasUploadEvent, kUploaded);
}
