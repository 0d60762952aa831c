#pragma once
// The publisher layer's key store ("Mirra_" in front of every key, saved at once after each write) and
// small helpers the game uses.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

class MRXUtils {
public:
    static std::string PrefixedKey(const std::string& key);

    static int GetPlayerPrefsIntByKey(const std::string& key, int defaultValue);
    static void SavePlayerPrefsIntByKeyValue(const std::string& key, int value);
    static std::string GetPlayerPrefsStringByKey(const std::string& key, const std::string& defaultValue);
    static void SavePlayerPrefsStringByKeyValue(const std::string& key, const std::string& value);
    static bool HasPlayerPrefsKey(const std::string& key);

    // True exactly once per key for the life of the store.
    static bool IfFirstCheckPlayerPrefs(const std::string& key);

    // Local date-times are kept as "yyyy-MM-dd HH:mm:ss".
    static void SaveCurrTime2PlayerPrefs(const std::string& key);
    static void SaveCurrTime2PlayerPrefsWithStringDate(const std::string& key, const std::string& text);
    // The stored local date-time, or 1990-01-01 00:00:00 when nothing (or nothing readable) is stored.
    static std::tm GetDateTimeFromPlayerPrefs(const std::string& key);

    // New until 1440 minutes after the stored first-login time.
    static bool isNewUser();

    static bool equalDouble(double a, double b);
    static bool FloatEqual(float a, float b);
    static std::string GetTodayDataStr();  // "yyyy-MM-dd"
    static void OpenBrowserUrl(const std::string& url);

    static void InitTenjinFirst();
    // Switches the automatic interstitial on or off.
    static void ActiveAutoIV(bool active);
    // Whether an interstitial would show now at the normal (IV1) or second (IV2) point: the pacing
    // rules in check-only mode and a ready ad of the engine side.
    static bool WillPlayInterstitial(bool pNormalIV);

    static std::string FormatDateTime(const std::tm& local);
    // False for text that is not "yyyy-MM-dd HH:mm:ss" (or "yyyy-MM-dd").
    static bool ParseDateTime(const std::string& text, std::tm& out);
};
