/*
 * Keeps integers, strings and local date-times in PlayerPrefs under prefixed keys, and answers
 * small questions about users and ads. Date-times are stored as text through the string pair, so
 * FormatDateTime and ParseDateTime must agree on the layout. The new-user test reads the stored
 * first-login time but does not write it. The ad helpers go through manager singletons and do
 * nothing, or answer false, when one is absent.
 */
#include "publisher/MRXUtils.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>

#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/MirraAdManager.h"
#include "publisher/MirraInterstitialTimer.h"
#include "publisher/MirraUtils.h"
#include "publisher/PublisherKeys.h"

namespace {

// std::tm counts years from 1900 and months from 0, so 90, 0, 1 is 1990-01-01. The -1 leaves
// daylight saving for mktime to work out.
std::tm Epoch1990() {
    std::tm t{};
    t.tm_year = 90;
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_isdst = -1;
    return t;
}

}  // namespace

std::string MRXUtils::PrefixedKey(const std::string& key) {
    return fmt::format("{0}{1}", PrefKeys::kMirraPrefix, key);
}

int MRXUtils::GetPlayerPrefsIntByKey(const std::string& key, int defaultValue) {
    return PlayerPrefs::GetInt(PrefixedKey(key), defaultValue);
}

void MRXUtils::SavePlayerPrefsIntByKeyValue(const std::string& key, int value) {
    PlayerPrefs::SetInt(PrefixedKey(key), value);
    PlayerPrefs::Save();
}

std::string MRXUtils::GetPlayerPrefsStringByKey(const std::string& key, const std::string& defaultValue) {
    return PlayerPrefs::GetString(PrefixedKey(key), defaultValue);
}

void MRXUtils::SavePlayerPrefsStringByKeyValue(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(PrefixedKey(key), value);
    PlayerPrefs::Save();
}

bool MRXUtils::HasPlayerPrefsKey(const std::string& key) {
    return PlayerPrefs::HasKey(PrefixedKey(key));
}

// The old value is read before 1 is written; the other order would never report a first time. Any
// nonzero value already stored counts as seen.
bool MRXUtils::IfFirstCheckPlayerPrefs(const std::string& key) {
    int before = GetPlayerPrefsIntByKey(key, 0);
    SavePlayerPrefsIntByKeyValue(key, 1);
    return before == 0;
}

std::string MRXUtils::FormatDateTime(const std::tm& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                       t.tm_hour, t.tm_min, t.tm_sec);
}

bool MRXUtils::ParseDateTime(const std::string& text, std::tm& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // Six fields are a full date-time and three a bare date, whose time stays 00:00:00. The final
    // %c catches a character after the seconds, making the count 7, which is refused.
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    if (n != 6 && n != 3) return false;
    // Seconds may reach 60, the leap second that std::tm allows for.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return false;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    // Assigned only after every check has passed, so a failed parse leaves the caller's value
    // alone.
    out = t;
    return true;
}

void MRXUtils::SaveCurrTime2PlayerPrefs(const std::string& key) {
    SavePlayerPrefsStringByKeyValue(key, FormatDateTime(Clock::LocalNow()));
}

void MRXUtils::SaveCurrTime2PlayerPrefsWithStringDate(const std::string& key, const std::string& text) {
    SavePlayerPrefsStringByKeyValue(key, text);
}

std::tm MRXUtils::GetDateTimeFromPlayerPrefs(const std::string& key) {
    std::string text = GetPlayerPrefsStringByKey(key, "");
    std::tm t{};
    // Nothing stored is an ordinary case and is not logged, unlike unreadable text below.
    if (text.empty()) return Epoch1990();
    if (!ParseDateTime(text, t)) {
        Debug::LogError(
            fmt::format("MRXUtils: stored date-time \"{}\" under {} is unreadable; using 1990-01-01", text,
                        PrefixedKey(key)));
        return Epoch1990();
    }
    return t;
}

bool MRXUtils::isNewUser() {
    std::string text = GetPlayerPrefsStringByKey(PrefKeys::kFirstLoginTime, "");
    // No stored time means a new user. Unreadable text does not: it reads back as 1990, far beyond
    // the limit, so that user counts as old.
    if (text.empty()) {
        Debug::Log("存的值为空，为新用户");
        return true;
    }
    std::tm first = GetDateTimeFromPlayerPrefs(PrefKeys::kFirstLoginTime);
    // Reads the stored fields as local time and turns them into seconds, to compare with the
    // clock's milliseconds divided by 1000.
    std::time_t firstSeconds = std::mktime(&first);
    const double minutes =
        (static_cast<double>(Clock::NowMillis()) / 1000.0 - static_cast<double>(firstSeconds)) / 60.0;
    // A gap of 86400 seconds is exactly 1440 minutes and already ends the new period. A clock set
    // back before the first login gives negative minutes, which still counts as new.
    if (minutes >= 1440.0) {
        Debug::Log("不是新用户了");
        return false;
    }
    Debug::Log("是新用户");
    return true;
}

// The tolerance is absolute and the bounds are excluded. NaN equals nothing here, and neither do
// two equal infinities, since their difference is NaN.
bool MRXUtils::equalDouble(double a, double b) {
    double d = a - b;
    return d > -1e-6 && d < 1e-6;
}

// Above 16, neighbouring floats lie more than 1e-6 apart, so only identical values match there.
bool MRXUtils::FloatEqual(float a, float b) {
    float d = a - b;
    return d > -1e-6f && d < 1e-6f;
}

std::string MRXUtils::GetTodayDataStr() {
    std::tm t = Clock::LocalNow();
    return fmt::format("{:04}-{:02}-{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

void MRXUtils::OpenBrowserUrl(const std::string& url) {
    // The desktop build has no browser hand-off; the address is only recorded.
    Debug::Log("[MRXUtils] OpenBrowserUrl : " + url);
}

void MRXUtils::InitTenjinFirst() {
    MirraUtils::InitTenjinFirst();
}

void MRXUtils::ActiveAutoIV(bool active) {
    if (AutoIntersititialManager* autoIv = AutoIntersititialManager::Instance()) autoIv->ActiveLogic(active);
}

bool MRXUtils::WillPlayInterstitial(bool pNormalIV) {
    MirraInterstitialTimer* timer = MirraInterstitialTimer::Instance();
    MirraAdManager* ads = MirraAdManager::Instance();
    // The checks stop at the first failure, so ad readiness is asked only once the pacing rules
    // allow a show. The true argument selects check-only mode. The ad switches of MRXSDKManager
    // are not consulted.
    return timer && ads && timer->CanShow(pNormalIV ? IVADType::IV1 : IVADType::IV2, true) &&
           ads->IsReadyIntersitial();
}
