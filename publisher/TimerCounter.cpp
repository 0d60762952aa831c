/*
 * Counts a period down in the frame update, runs the action when it reaches zero and starts the
 * period again while expiries remain. StartTimer has to come first: the counter begins at -1,
 * which Update treats as idle.
 */
#include "publisher/TimerCounter.h"

#include "engine/time/Time.h"

void TimerCounter::StartTimer(std::function<void()> action, float seconds, int count, bool ignoreTimeScale) {
    mDelDone = std::move(action);
    mTotalTime = seconds;
    mTimeCounter = seconds;
    mCount = count;
    mIgnoreTimeScale = ignoreTimeScale;
    mIsRunning = true;
    if (seconds <= 0) Expire();
}

void TimerCounter::ExecuteOnce() {
    mTimeCounter = mTotalTime;
    mIsRunning = true;
}

void TimerCounter::CancelTimer() {
    mIsRunning = false;
    mDelDone = nullptr;
    mTotalTime = 0;
    mTimeCounter = -1;
}

void TimerCounter::Update() {
    if (!mIsRunning || mTimeCounter <= 0) return;
    mTimeCounter -= mIgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (mTimeCounter <= 0) Expire();
}

void TimerCounter::Expire() {
    mIsRunning = false;
    // The action may cancel or restart the timer: read the state again after it.
    std::function<void()> action = mDelDone;
    // The local copy keeps the function alive when the action cancels the timer and so clears
    // mDelDone during its own call.
    if (action) action();
    if (!mDelDone) return;
    mCount -= 1;
    if (mCount > 0) {
        ExecuteOnce();
    } else {
        mTimeCounter = 0;
    }
}
