// The stock game's arithmetic: the price walk and its bounds, what a lot buys and a sale pays
// (with the floor that keeps a price of 0 from buying without bound), the result's look and the
// countdown to the free run.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "ui/stock/StockRules.h"

namespace {

using namespace StockRules;

TEST(StockRules, NextHeightStepsWithinItsRangeAndStaysOnTheChart) {
    struct Case {
        int from;
        bool rising;
        int lo, hi;  // every draw lies here; both ends are reached
    } cases[] = {
        {441, false, 401, 500},  // -40 .. +59
        {441, true, 441, 460},   // 0 .. +19
        {20, false, 0, 79},      // below 0 clamps to 0
        {780, false, 740, 800},  // above 800 clamps to 800
        {795, true, 795, 800},  {800, true, 800, 800}, {0, false, 0, 59},
    };
    RandomStream rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.rising ? " rising" : " normal"));
        int lo = INT_MAX, hi = INT_MIN;
        for (int n = 0; n < 4000; ++n) {
            int h = NextHeight(rng, c.from, c.rising);
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

TEST(StockRules, ALotBuysSharesAtThePriceButNeverBelowOneASharesPrice) {
    struct Case {
        float price;
        float shares;
    } cases[] = {
        {400, 1.25f}, {500, 1},     {800, 0.625f},
        {1, 500},     {0.25f, 500},  // a price of 0 (or nearly) buys at 1: 500 shares, not an unbounded count
        {0, 500},     {-3, 500},    {std::numeric_limits<float>::quiet_NaN(), 500},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SharesFor(kLot, c.price), c.shares) << c.price;
}

TEST(StockRules, ASalePaysTheWholePartOfPriceTimesShares) {
    struct Case {
        float price, shares;
        int paid;
    } cases[] = {
        {480, 1.25f, 600},  // bought 500 at 400: +100
        {400, 1.25f, 500},
        {799.9f, 1, 799},
        {800, 500, 400000},  // the most one lot can become
        {441, 0, 0},         // nothing held: 0
        {0, 3, 0},
        {800, 1e9f, INT_MAX},  // stops at the int range instead of wrapping
        {std::numeric_limits<float>::quiet_NaN(), 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaleValue(c.price, c.shares), c.paid) << c.price << " x " << c.shares;
}

TEST(StockRules, TheResultReadsAsAGainInGreenOrALossInRed) {
    struct Case {
        int result;
        const char* title;
        const char* amount;
        bool gain;
    } cases[] = {
        {0, "You Earn", "+0$", true},  // no buy at all
        {100, "You Earn", "+100$", true},
        {-1, "You Lost", "-1$", false},
        {-2500, "You Lost", "-2500$", false},
    };
    for (const Case& c : cases) {
        ResultLook look = Result(c.result);
        EXPECT_STREQ(look.title, c.title);
        EXPECT_EQ(look.amount, c.amount);
        EXPECT_EQ(look.gain, c.gain);
    }
}

TEST(StockRules, TheCountdownReadsTheTimeToLocalMidnight) {
    struct Case {
        int h, m, s;
        const char* text;
    } cases[] = {
        {23, 59, 30, "00:00:30"}, {23, 59, 59, "00:00:01"}, {12, 0, 0, "12:00:00"},
        {0, 0, 1, "23:59:59"},    {0, 0, 0, "24:00:00"},  // midnight itself: a whole day to go
        {23, 59, 60, "00:00:01"},                         // a leap second reads as the last second
    };
    for (const Case& c : cases) {
        std::tm t{};
        t.tm_hour = c.h;
        t.tm_min = c.m;
        t.tm_sec = c.s;
        EXPECT_EQ(Countdown(SecondsToMidnight(t)), c.text);
    }
}

}  // namespace
