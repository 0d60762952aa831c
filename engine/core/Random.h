#pragma once
// The one seeded random source of the game; same seed, same run. Its generator and ranges are
// our own, so a seed gives the same numbers with every compiler and standard library.
#include <cstdint>

// A xoshiro256** stream. The game draws from the one behind Random; a part that must not shift
// the game's draws (the built-in player) keeps a stream of its own.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Uniform float in [min, max); min when the range is empty.
    float Uniform(float min, float max);
    // Uniform integer in [min, max], both ends included; min when max < min.
    int RangeInclusive(int min, int max);
    // The four words of the generator, for state hashes.
    const uint64_t* state() const { return m_s; }

private:
    uint64_t m_s[4];
};

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static uint64_t NextU64();
    // Float in [min, max) and integer in [min, max], as RandomStream draws them.
    static float Uniform(float min, float max);
    static int RangeInclusive(int min, int max);
    static RandomStream& source();
};
