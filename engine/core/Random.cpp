#include "engine/core/Random.h"

#include <cmath>

namespace {

// splitmix64 spreads a small seed over the generator's 256 bits.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : m_s) s = SplitMix(x);
}

uint64_t RandomStream::NextU64() {
    uint64_t result = Rotl(m_s[1] * 5, 7) * 9;
    uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 45);
    return result;
}

float RandomStream::Uniform(float min, float max) {
    if (!(max > min)) return min;
    // 24 random bits fill a float's mantissa exactly: u is in [0, 1).
    float u = static_cast<float>(NextU64() >> 40) * 0x1p-24f;
    float r = min + (max - min) * u;
    // Rounding may land on max for u near 1.
    return r < max ? r : std::nextafter(max, min);
}

int RandomStream::RangeInclusive(int min, int max) {
    if (max < min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // Multiply-shift: the high word of a 64x64 product is in [0, span).
    uint64_t k = static_cast<uint64_t>((static_cast<unsigned __int128>(NextU64()) * span) >> 64);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(k));
}

RandomStream& Random::source() {
    // A function-local stream is ready before any static initialiser can draw from it.
    static RandomStream s_source(1);
    return s_source;
}

void Random::InitState(uint64_t seed) {
    source().Seed(seed);
}

uint64_t Random::NextU64() {
    return source().NextU64();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return min + static_cast<int>(NextU64() % span);
}

float Random::value() {
    return static_cast<float>((NextU64() >> 40) * (1.0 / 16777215.0));
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

float Random::Uniform(float min, float max) {
    return source().Uniform(min, max);
}

int Random::RangeInclusive(int min, int max) {
    return source().RangeInclusive(min, max);
}
