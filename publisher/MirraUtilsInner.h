#pragma once
// The new-user window: open from the first launch until the second launch day is recorded.
#include "common/Singleton.h"

class MirraUtilsInner : public MirraSingleton<MirraUtilsInner> {
public:
    // Inside the new-user window this run; the milestone counters count only then.
    bool isFirstDayLogin = false;


    // Decides the window for this run and sends "next_day_login" on the second consecutive day.
    void Check2DaysLogin();
    // Stores the first launch's date-time, once per install.
    void SaveFirstLoginTime();
};
