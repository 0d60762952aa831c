#pragma once
// The stock game's arithmetic, apart from its panel: the price path, what a lot buys and a sale
// pays, the result's text and the countdown to the free run.
#include <ctime>
#include <string>

class RandomStream;

namespace StockRules {

inline constexpr int kSegments = 40;
inline constexpr int kPoints = kSegments + 1;
inline constexpr int kStartHeight = 441;
inline constexpr int kMinHeight = 0;
inline constexpr int kMaxHeight = 800;
inline constexpr int kLot = 500;  // a buy spends this much, and a run needs this much banked
inline constexpr float kFirstSegmentSeconds = 0.5f;
inline constexpr float kSegmentSeconds = 0.25f;
inline constexpr float kFillPerSecond = 4.0f;
// The chart leaves this much of the canvas width free, half on each side.
inline constexpr float kChartMargin = 160.0f;
// The path may touch 0; a share never costs less than this, so a lot buys at most 500 shares.
inline constexpr float kMinSharePrice = 1.0f;

// The next height after `v`: a step of -40 to +59 (or, on the rising path, 0 to +19), kept in
// [kMinHeight, kMaxHeight].
int NextHeight(RandomStream& rng, int v, bool rising);
// Shares a spend of `amount` buys at `price`.
float SharesFor(int amount, float price);
// What selling `shares` at `price` pays: the whole part, within the int range.
int SaleValue(float price, float shares);

// The result popup: "You Earn" / "+N$" (green) for N >= 0, "You Lost" / "N$" (red) below 0.
struct ResultLook {
    const char* title;
    std::string amount;
    bool gain;
};
ResultLook Result(int result);

// Seconds from this local time to the next local midnight, 1..86400.
int SecondsToMidnight(const std::tm& local);
// "HH:MM:SS", two digits each.
std::string Countdown(int seconds);

}  // namespace StockRules
