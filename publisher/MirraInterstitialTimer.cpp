/*
 * Decides whether an interstitial may show at a given point, applying the rules from cheapest
 * history to clock time. CanShow first runs the stored reach count through
 * CheckIfReachFirstNTimes, then the in-memory every-M-th counter, then the time since StartTimer
 * was last called. The first two steps change state as they check, so a second question about the
 * same point counts as another reach.
 */
#include "publisher/MirraInterstitialTimer.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "publisher/MRXParams.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MirraUtils.h"
#include "publisher/PublisherKeys.h"

namespace K = PrefKeys;

bool MirraInterstitialTimer::CheckIfReachFirstNTimes(IVADType ivType) {
    const bool iv1 = ivType == IVADType::IV1;
    // Types other than IV1 and IV2 are refused before the stored count is touched, so CanShow gets
    // past this rule only with one of those two.
    if (!iv1 && ivType != IVADType::IV2) return false;
    const char* reachKey = iv1 ? K::kIV1ReachTimes : K::kIV2ReachTimes;
    const int reach = MirraUtils::GetPlayerPrefsIntByKey(reachKey, 0);
    const int need = MRXSDKManager::ConfigInt(iv1 ? OnlineKeys::kIV1PreTimesN : OnlineKeys::kIV2PreTimesN);
    bool result;
    // The count read here excludes the current reach. With N = 3 the stored values 0, 1 and 2 are
    // refused, and the fourth reach, which reads 3, passes.
    if (reach < need) {
        Debug::Log(fmt::format("[MirraInterstitialTimer]插屏，{}, 触达次数不够。当前已触达插屏点次数：{}",
                               iv1 ? "iv1" : "IV2", reach));
        result = false;
    } else {
        if (iv1)
            Debug::Log(fmt::format(
                "[MirraInterstitialTimer]插屏 IV1 触达次数够了, reachTimes01 : {} ，需要达到次数:{}", reach,
                need));
        else
            Debug::Log(
                fmt::format("[MirraInterstitialTimer]插屏 IV2 触达次数够了, reachTimes02 : {}", reach));
        result = true;
    }
    // Saved on both outcomes and after the comparison; saving earlier would not change this result
    // but the log and the next reach depend on this value.
    MirraUtils::SavePlayerPrefsIntByKeyValue(reachKey, reach + 1);
    Debug::Log(fmt::format("[MirraInterstitialTimer]Check 前N次不弹出插屏广告，是否到达N次了 ：{}",
                           BoolText(result)));
    return result;
}

bool MirraInterstitialTimer::CanShow(IVADType ivType, bool justCheck) {
    if (!CheckIfReachFirstNTimes(ivType)) {
        Debug::Log(
            "[MirraInterstitialTimer]Check 「前N次不展示插屏」 条件是否满足 : False，直接返回。不播插屏。");
        return false;
    }
    const bool iv1 = ivType == IVADType::IV1;
    int* counter = iv1 ? &IV1Times : (ivType == IVADType::IV2 ? &IV2Times : nullptr);
    if (counter) {
        // The first show after rule 1 ignores the every-M-th rule.
        if (!MirraUtils::IfFirstCheckPlayerPrefs(iv1 ? K::kHasFirstShowIV1 : K::kHasFirstShowIV2)) {
            // With justCheck the current reach is counted in the local value only, so the answer
            // matches a real call while the field stays put.
            const int count = *counter + 1;
            if (!justCheck) *counter = count;
            const int needed = MRXSDKManager::ConfigInt(iv1 ? OnlineKeys::kIV1PerM : OnlineKeys::kIV2PerM);
            if (count < needed) {
                Debug::Log(
                    fmt::format("[MirraInterstitialTimer] Check 「2次插屏间隔次数」 "
                                "条件是否满足：False，直接返回。不播插屏。当前次数：{}, "
                                "需要达到次数：{}",
                                count, needed));
                return false;
            }
            // The counter restarts before the time rule is checked. With M = 2 the reaches go 1
            // (refused), 2 (passed, back to 0), and a refusal by time below does not bring the 2
            // back.
            if (!justCheck) {
                *counter = 0;
                Debug::Log(
                    fmt::format("[MirraInterstitialTimer]达到间隔次数，可进行最小时间间隔检测。当前次数：{}, "
                                "需要达到次数：{}",
                                count, needed));
            }
        }
    }
    int minTime = MRXSDKManager::ConfigInt(OnlineKeys::kIV1MinTimeL);
    if (ivType == IVADType::IV2) minTime = MRXSDKManager::ConfigInt(OnlineKeys::kIV2MinTimeL);
    const float now = Time::time();
    const float elapsed = now - startedTime;
    // Strictly greater: with a minimum of 30 and a close at 100, a reach at 130 is refused and one
    // at 130.5 passes. Before any ad has closed, startedTime is 0, so the wait runs from the start
    // of the game clock.
    const bool passed = elapsed > static_cast<float>(minTime);
    Debug::Log(fmt::format("[MirraInterstitialTimer] Check 「2次插屏最小间隔时间」 条件是否满足：{}",
                           BoolText(passed)));
    Debug::Log(
        fmt::format("[MirraInterstitialTimer] 判断插屏间隔时间 : {} , 当前时间：{} , 上次开始时间 ：{} "
                    "，所需要的间隔时间: {}",
                    elapsed, now, startedTime, minTime));
    // The every-M-th branch has already reset the counter; this covers the first show, which skips
    // that branch.
    if (passed && !justCheck && counter) *counter = 0;
    return passed;
}

// MirraSDKManager calls this when an interstitial or a rewarded video closes, so the time spent
// watching does not count toward the wait.
void MirraInterstitialTimer::StartTimer() {
    startedTime = Time::time();
    Debug::Log(fmt::format("[MirraInterstitialTimer] 开始播插屏/激励视频，开始播广告计时:{}", startedTime));
}
