#pragma once
// The wall clock, injectable so tests can set the date (new days, daily limits).
#include <cstdint>
#include <ctime>

class Clock {
public:
    // Milliseconds since the Unix epoch (UTC).
    static int64_t NowMillis();
    // Local calendar time of NowMillis().
    static std::tm LocalNow();
    // Tests: freeze the clock at `millis`; Advance moves it on.
    static void SetFixed(int64_t millis);
    static void Advance(int64_t millis);
    static void UseSystem();
    static bool isFixed();
};
