#pragma once
// A digest of the state a run ends in, so two runs can be told apart by one number (the run
// report carries it; committed digests catch gameplay drift). Floats are hashed bit for bit: the
// engine is deterministic to the bit for one compiler and flags (-ffp-contract=off), and any
// rounding of them would still flip at some boundary. -0 counts as 0 and every NaN as one NaN.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class StateHasher {
public:
    void AddU64(uint64_t v);
    void AddInt(int64_t v) { AddU64(static_cast<uint64_t>(v)); }
    void AddBool(bool v) { AddU64(v ? 1 : 0); }
    void AddFloat(float v);
    void AddVector(Vector3 v);
    void AddRotation(Quaternion q);
    void AddText(std::string_view s);
    uint64_t value() const { return m_h; }

private:
    uint64_t m_h = 0x6e6f746564617368ULL;
};

struct EngineStateHash {
    uint64_t transforms = 0;  // active objects in hierarchy order: name, world pose, local scale
    uint64_t bodies = 0;      // rigid bodies on active objects: pose, velocities, sleep
    uint64_t random = 0;      // the words of the random source
};

// Over the persistent scene, then the active one.
EngineStateHash HashEngineState();
uint64_t CombineHashes(std::initializer_list<uint64_t> parts);
// 16 lower-case hex digits.
std::string HashHex(uint64_t h);
