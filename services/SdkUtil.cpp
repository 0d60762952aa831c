/*
 * Small stateless helpers that turn clock, screen and Android platform values into plain numbers.
 */
#include "services/SdkUtil.h"

#include <algorithm>

#include "engine/android/AndroidJava.h"
#include "engine/gui/Screen.h"
#include "engine/log/Debug.h"
#include "engine/time/Clock.h"

int64_t SdkUtil::systemCurrentMiliseconds() {
    return Clock::NowMillis();
}

std::tm SdkUtil::DateTimeFromTimeStamp(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r fills the caller's own struct, so calls on different threads share no buffer.
    localtime_r(&t, &local);
    return local;
}

int SdkUtil::DayNumber(const std::tm& t) {
    return (t.tm_yday + 1) + 365 * (t.tm_year + 1900);
}

int SdkUtil::SubDay(const std::tm& from, const std::tm& to) {
    return DayNumber(to) - DayNumber(from);
}

int SdkUtil::getAndroidBuildVersion() {
    AndroidJavaClass version("android.os.Build$VERSION");
    if (!version.Exists()) return 0;
    return version.GetStatic<int>("SDK_INT");
}

bool SdkUtil::isiPad() {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float shorter = std::min(w, h);
    // A zero size would divide by zero below, so it counts as no tablet; 2048 by 1536 gives 1.33
    // and passes.
    if (shorter <= 0) return false;
    return std::max(w, h) / shorter < 1.49f;
}

void SdkUtil::logd(const std::string& text) {
    Debug::Log("mysdk: " + text);
}

int SdkUtil::TodayKey() {
    std::tm t = Clock::LocalNow();
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 gives 20240305.
    return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}
