/*
 * Works out from stored day flags whether this run belongs to the new-user window, and records the
 * first launch time. MirraUtils reads isFirstDayLogin for its milestones, so Check2DaysLogin has
 * to run before them.
 */
#include "publisher/MirraUtilsInner.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/time/Clock.h"
#include "publisher/MirraSDKManager.h"
#include "publisher/MirraUtils.h"
#include "publisher/StaticStringsEvent.h"
#include "publisher/PublisherKeys.h"

namespace K = PrefKeys;

void MirraUtilsInner::Check2DaysLogin() {
    const int count = MirraUtils::GetPlayerPrefsIntByKey(K::kMirraLoginCount, 0);
    // Two recorded days end the matter: the flag keeps its default of false.
    if (count == 2) {
        Debug::Log("已经符合条件上报过了，不进行后续判断");
        return;
    }
    isFirstDayLogin = true;
    const int dayOfYear = Clock::LocalNow().tm_yday + 1;  // 1 to 366
    const std::string todayKey = std::to_string(dayOfYear);
    Debug::Log("todayKey : " + todayKey);
    // The day's flag lets only its first launch count. Launching on days 40 and 41 takes the count
    // to 1, then 2, and sends the event on day 41; with days 40 and 43 the count also reaches 2,
    // but no event goes out.
    if (MirraUtils::GetPlayerPrefsIntByKey(todayKey, 0) == 0) {
        Debug::Log("今天为首次登陆");
        MirraUtils::SavePlayerPrefsIntByKeyValue(todayKey, 1);
        // On 1 January this is "0", which is never set: no next-day event that day.
        const std::string lastDay = std::to_string(dayOfYear - 1);
        Debug::Log("lastDay : " + lastDay);
        if (count == 1 && MirraUtils::GetPlayerPrefsIntByKey(lastDay, 0) == 1) {
            Debug::Log("次日启动：之前没有上报过，符合条件。可以上报");
            isFirstDayLogin = false;
            MirraSDKManager::LogEventByTenjin(StaticStringsEvent::Event_Tenjin_MXInner_NewUserNextDayLogin);
        }
        Debug::Log("本地保存登陆天数+1");
        MirraUtils::SavePlayerPrefsIntByKeyValue(K::kMirraLoginCount, count + 1);
    }
    Debug::Log(isFirstDayLogin ? "是第一天登录" : "不 是第一天登录");
}

void MirraUtilsInner::SaveFirstLoginTime() {
    if (MirraUtils::IfFirstCheckPlayerPrefs(K::kFirstLoginFlag))
        MirraUtils::SaveCurrTime2PlayerPrefs(K::kFirstLoginTime);
}
