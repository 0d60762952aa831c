#pragma once
// A repeating countdown counted in the frame update: calls its action at each expiry, `count` times.
#include <functional>

#include "engine/core/Component.h"

class TimerCounter : public Component {
public:
    std::function<void()> mDelDone;
    bool mIsRunning = false;
    float mTotalTime = 0;
    float mTimeCounter = -1;
    int mCount = 0;
    bool mIgnoreTimeScale = false;

    // A period of 0 or less expires at once.
    void StartTimer(std::function<void()> action, float seconds, int count, bool ignoreTimeScale);
    // Restarts the countdown at the full period.
    void ExecuteOnce();
    // The period of the next restart.
    void ResetTimeDelta(float seconds) { mTotalTime = seconds; }
    // Stops for good: no action, period 0, nothing left.
    void CancelTimer();
    void PauseTimer(bool pause) { mIsRunning = !pause; }
    bool IsRunning() const { return mIsRunning; }

    void Update() override;

private:
    void Expire();
};
