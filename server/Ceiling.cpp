/*
 * Computes an upper bound for a balance from levels climbed and time passed.
 */
#include "server/Ceiling.h"

#include <algorithm>

namespace server {

std::int64_t LevelPayBound(int fromLevel, int toLevel) {
    if (toLevel <= fromLevel) return 0;
    std::int64_t a = fromLevel, b = toLevel, n = b - a;
    // sum_{k=a+1..b} k = (a+1+b) * n / 2
    return 3 * ((a + 1 + b) * n / 2 + 625 * n);
}

std::int64_t MoneyCeiling(const CeilingRules& rules, std::int64_t prevMoney, int fromLevel, int toLevel,
                          std::int64_t elapsedMs) {
    std::int64_t seconds =
        elapsedMs < 0 ? rules.firstWriteSecondsPerLevel * std::max(1, toLevel) : elapsedMs / 1000;
    // Capping at ten years keeps a huge elapsed time from overflowing the product below.
    seconds = std::min<std::int64_t>(seconds, 10LL * 365 * 86400);
    std::int64_t bound =
        prevMoney + LevelPayBound(fromLevel, toLevel) + rules.perSecond * seconds + rules.slack;
    return std::max<std::int64_t>(bound, 0);
}

}  // namespace server
