#pragma once
// The one seeded random source of the game; same seed, same run.
#include <cstdint>

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static uint64_t NextU64();
};
