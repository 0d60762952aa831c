/*
 * Holds the stock game's number rules as functions without state of their own, each of which
 * bounds its result so that odd input cannot push a value out of range.
 */
#include "ui/stock/StockRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Random.h"

namespace StockRules {

// Both ranges centre on +9.5, but the rising one has no downward step.
int NextHeight(RandomStream& rng, int v, bool rising) {
    int next = rising ? rng.RangeInclusive(v, v + 19) : rng.RangeInclusive(v - 40, v + 59);
    return std::clamp(next, kMinHeight, kMaxHeight);
}

float SharesFor(int amount, float price) {
    if (!(price >= kMinSharePrice)) price = kMinSharePrice;  // NaN too
    return static_cast<float>(amount) / price;
}

int SaleValue(float price, float shares) {
    // Multiplied as doubles, so that a product beyond the int range is still held and can be
    // capped below.
    double value = std::floor(static_cast<double>(price) * static_cast<double>(shares));
    if (!(value > 0)) return 0;
    return value >= INT_MAX ? INT_MAX : static_cast<int>(value);
}

ResultLook Result(int result) {
    if (result < 0) return {"You Lost", fmt::format("{}$", result), false};
    return {"You Earn", fmt::format("+{}$", result), true};
}

int SecondsToMidnight(const std::tm& local) {
    // A leap second, 60, counts as 59, so 23:59:60 gives 1 and not 0.
    return 86400 - local.tm_hour * 3600 - local.tm_min * 60 - std::min(local.tm_sec, 59);
}

std::string Countdown(int seconds) {
    seconds = std::clamp(seconds, 0, 99 * 3600 + 59 * 60 + 59);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace StockRules
