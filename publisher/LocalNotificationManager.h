#pragma once
// Return reminders: when the player leaves the game, seven reminders are planned for the next week
// (next day, days 2/4/6, days 3/5/7); coming back, or leaving again, clears the planned set first.
// The desktop has no notification service: the planned set is written to <data dir>/reminders.json
// and logged.
#include <ctime>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Event.h"

class LocalNotificationManager : public MirraSingleton<LocalNotificationManager> {
public:
    struct Reminder {
        std::string text;
        std::string time;  // local, "yyyy-MM-dd HH:mm:ss"
    };

    static std::string FilePath();

    void Awake() override;

    void Init() {}
    void RegisterLocalNotification();
    // The application gains (true) or loses (false) focus.
    void OnApplicationFocus(bool hasFocus);
    void ClearAllLocalNotifications();
    // The seven reminders for a departure at local time `now`.
    void LocalAddCommonLocalNotifications(const std::tm& now);
    void AddLocalNotification(const std::string& pushInfo, const std::tm& time);
    // 0 next-day texts, 1 the second group, 2 the third; empty text for anything else.
    std::string getRandomString(int indexFlg);
    static bool isChinese();

    const std::vector<Reminder>& planned() const { return m_planned; }

private:
    void WriteFile();

    std::vector<Reminder> m_planned;
    EventConnection m_focus;     // ends with the component
    bool m_writeFailed = false;  // reported once
    unsigned long long m_randomState = 0;
};
