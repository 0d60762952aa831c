#pragma once
// The automatic interstitial: every 3 s of game time while the game has it switched on, an
// interstitial is asked for when the online switch is on, enough interstitials closed this run and
// the minimum time since the last ad has passed. Ten ticks with the switch off stop it for good.
#include "common/Singleton.h"
#include "publisher/PublisherKeys.h"

class TimerCounter;

class AutoIntersititialManager : public MRSingleton<AutoIntersititialManager> {
public:
    static constexpr const char* hasUploadEvent = PrefKeys::kHasUploadEvent;
    static constexpr int MAX_RETRY = 10;
    static constexpr float kPeriodSeconds = 3.0f;

    int InterstitialShowCount = 0;  // interstitials closed through the engine-side entry this run
    TimerCounter* t = nullptr;
    bool mIsActive = false;
    int mRetryCount = 0;

    void Awake() override { Initialize(); }

    void Initialize();
    // The timer runs exactly while active.
    void ActiveLogic(bool active);
    // While active: the ad manager holds the timer while an ad is on screen.
    void PauseTimer(bool pause);
    void AutoShowIntersititial();
    void CanAutoShowIntersititial();
    // The configuration event, once per install.
    void LogEvent();
    void Init() { mRetryCount = 0; }
};
