#pragma once
// Time and screen helpers of the developer layer.
#include <cstdint>
#include <ctime>
#include <string>

class SdkUtil {
public:
    // Milliseconds since the Unix epoch (UTC).
    static int64_t systemCurrentMiliseconds();
    // The epoch plus `seconds`, in local time.
    static std::tm DateTimeFromTimeStamp(int64_t seconds);
    // Days from `from` to `to`: day of year plus 365 per year of difference.
    static int SubDay(const std::tm& from, const std::tm& to);
    // Day of the year counted from 1, plus 365 per year (the install-day mark's unit).
    static int DayNumber(const std::tm& t);
    // The device's Android SDK level ("android.os.Build$VERSION".SDK_INT); 0 when there is none.
    static int getAndroidBuildVersion();
    // A tablet-shaped screen: longer side / shorter side below 1.49.
    static bool isiPad();
    static void logd(const std::string& text);
    // year * 10000 + month * 100 + day, local time (the daily limits' day key).
    static int TodayKey();
};
