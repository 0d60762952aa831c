#pragma once
// How fast a balance can plausibly grow, from the game's own payouts.
//
// A won level pays the stored level after the win plus (cube + 1)^2, three times that with the
// rewarded-ad bonus; the finish tower has 25 cubes (index 24 at most), so winning up to level k
// pays at most 3 * (k + 625). Climbing from level a to level b therefore pays at most
// 3 * sum_{k=a+1..b} (k + 625). Money that comes without a level (troll levels, the arena, the
// spin wheel, missions, the hub's gift) is bounded per second of wall time: the arena, the
// richest of them, pays 30 per unit for at most 15 units a trip of a few seconds, three times
// with its bonus, about 700 a second; the default rate of 1000 a second covers it with room. A
// first write has no earlier time, so it is given ten minutes of side games per level reached.
#include <cstdint>

namespace server {

struct CeilingRules {
    std::int64_t perSecond = 1000;  // side-game money a second of wall time can bring
    std::int64_t slack = 5000;      // the hub's one-off gifts
    std::int64_t firstWriteSecondsPerLevel = 600;
};

// The most money a level climb from `fromLevel` to `toLevel` can pay (0 when it does not climb).
std::int64_t LevelPayBound(int fromLevel, int toLevel);
// The highest balance a record may report: `prevMoney` at `fromLevel`, `elapsedMs` ago.
// A first write passes prevMoney 0, fromLevel 1 and elapsedMs < 0.
std::int64_t MoneyCeiling(const CeilingRules& rules, std::int64_t prevMoney, int fromLevel, int toLevel,
                          std::int64_t elapsedMs);

}  // namespace server
