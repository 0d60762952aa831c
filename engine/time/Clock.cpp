/*
 * Gives the current time from the system clock, or from a stored value once a caller has fixed the
 * clock.
 */
#include "engine/time/Clock.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<bool> g_fixed{false};
std::atomic<int64_t> g_millis{0};
}  // namespace

int64_t Clock::NowMillis() {
    if (g_fixed) return g_millis;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::tm Clock::LocalNow() {
    std::time_t secs = static_cast<std::time_t>(NowMillis() / 1000);
    std::tm out{};
    localtime_r(&secs, &out);
    return out;
}

void Clock::SetFixed(int64_t millis) {
    // Stored before the flag, so a thread that sees the clock become fixed finds the new time.
    g_millis = millis;
    g_fixed = true;
}

void Clock::Advance(int64_t millis) {
    // Freezes at the current time first, since g_millis may still hold an old value.
    if (!g_fixed) SetFixed(NowMillis());
    g_millis += millis;
}

void Clock::UseSystem() { g_fixed = false; }

bool Clock::isFixed() { return g_fixed; }
