/*
 * Plans the reminders for a player who leaves the game and keeps them in a JSON file. Awake seeds
 * the text picker and subscribes to focus changes. Losing focus clears the old plan and builds a
 * new one from the local time, and gaining focus only clears it. Each change to the plan rewrites
 * the whole file through WriteFile.
 */
#include "publisher/LocalNotificationManager.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/log/Debug.h"
#include "engine/time/Clock.h"
#include "publisher/MRXUtils.h"
#include "publisher/StaticOtherConfig.h"

namespace {

// Local date-time `days` calendar days after `base`'s date, at hour:minute.
std::tm DayAt(const std::tm& base, int days, int hour, int minute) {
    // The day may run past the end of the month, and mktime carries it over: 30 January plus 4
    // days is day 34, which becomes 3 February. The -1 lets mktime work out daylight saving for
    // the new date.
    std::tm t = base;
    t.tm_mday += days;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = 0;
    t.tm_isdst = -1;
    std::mktime(&t);
    return t;
}

// Keeps empty parts and returns at least one, so the caller can take a remainder by the size. The
// separator must not be empty, or the search would never advance.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + separator.size();
    }
}

}  // namespace

std::string LocalNotificationManager::FilePath() {
    return Application::persistentDataPath() + "/reminders.json";
}

void LocalNotificationManager::Awake() {
    // Its own generator: the game's random source must not move when the player leaves.
    m_randomState = static_cast<unsigned long long>(Clock::NowMillis()) | 1ULL;
    RegisterLocalNotification();
    Handle<LocalNotificationManager> self(this);
    m_focus = Application::focusChanged().Connect([self](bool hasFocus) {
        if (LocalNotificationManager* m = self.get()) m->OnApplicationFocus(hasFocus);
    });
}

void LocalNotificationManager::RegisterLocalNotification() {
    Debug::Log("register apns first");
}

void LocalNotificationManager::OnApplicationFocus(bool hasFocus) {
    // With the switch off the file is left as it is, not even cleared.
    if (!StaticOtherConfig::LocalNotitcifaction_Switch) return;
    ClearAllLocalNotifications();
    if (!hasFocus) LocalAddCommonLocalNotifications(Clock::LocalNow());
}

void LocalNotificationManager::ClearAllLocalNotifications() {
    Debug::Log("Clear all local notifications");
    m_planned.clear();
    WriteFile();
}

void LocalNotificationManager::LocalAddCommonLocalNotifications(const std::tm& now) {
    using C = StaticOtherConfig;
    std::tm morrow;
    // Late at night the fixed time replaces the current one: leaving at 23:30 plans the configured
    // hour, while leaving at 14:20:35 plans 14:20:35 the next day.
    if (now.tm_hour <= 5 || now.tm_hour >= 23) {
        morrow = DayAt(now, 1, C::MorrowHourNum, C::MorrowMinuteNum);
    } else {
        morrow = DayAt(now, 1, now.tm_hour, now.tm_min);
        morrow.tm_sec = now.tm_sec;
    }
    AddLocalNotification(getRandomString(0), morrow);
    // Counting today as day 1, offsets 2, 4 and 6 are days 3, 5 and 7; the offsets below are days
    // 4, 6 and 8.
    for (int d : {2, 4, 6})
        AddLocalNotification(getRandomString(1), DayAt(now, d, C::Day357HourNum, C::Day357MinuteNum));
    for (int d : {3, 5, 7})
        AddLocalNotification(getRandomString(2), DayAt(now, d, C::Day468HourNum, C::Day468MinuteNum));
}

void LocalNotificationManager::AddLocalNotification(const std::string& pushInfo, const std::tm& time) {
    Reminder r{pushInfo, MRXUtils::FormatDateTime(time)};
    Debug::Log("[LocalNotificationManager] reminder at " + r.time + " : " + r.text);
    m_planned.push_back(std::move(r));
    WriteFile();
}

std::string LocalNotificationManager::getRandomString(int indexFlg) {
    using C = StaticOtherConfig;
    const bool cn = isChinese();
    const char* texts = nullptr;
    switch (indexFlg) {
        case 0:
            texts = cn ? C::MorrowMsgCN : C::MorrowMsgEN;
            break;
        case 1:
            texts = cn ? C::Day357MsgCN : C::Day357MsgEN;
            break;
        case 2:
            texts = cn ? C::Day468MsgCN : C::Day468MsgEN;
            break;
        default:
            return {};
    }
    std::vector<std::string> parts = Split(texts, "|||");
    // xorshift64
    m_randomState ^= m_randomState << 13;
    m_randomState ^= m_randomState >> 7;
    m_randomState ^= m_randomState << 17;
    return parts[m_randomState % parts.size()];
}

bool LocalNotificationManager::isChinese() {
    const std::string language = StaticOtherConfig::SystemLanguage();
    return language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional";
}

void LocalNotificationManager::WriteFile() {
    nlohmann::json doc;
    // Created explicitly so that an empty plan is written as an empty list and not as null.
    doc["reminders"] = nlohmann::json::array();
    for (const Reminder& r : m_planned) doc["reminders"].push_back({{"time", r.time}, {"text", r.text}});
    const std::string path = FilePath();
    const std::string temp = path + ".tmp";
    bool written = false;
    {
        std::ofstream out(temp, std::ios::trunc);
        written = static_cast<bool>(out << doc.dump(2) << '\n');
    }
    std::error_code ec;
    // The text goes to a temporary file first, so a failed write leaves the previous file in
    // place. The stream is closed by the end of its block before the rename.
    if (written) std::filesystem::rename(temp, path, ec);
    // Only the first failure is logged, but later calls still try to write.
    if ((written && !ec) || m_writeFailed) return;
    m_writeFailed = true;
    Debug::LogError("[LocalNotificationManager] cannot write " + path + "; reminders are only logged");
}
