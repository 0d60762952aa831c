#pragma once
// The arena's board, in the set piece's own space (its origin is where the player starts, the
// camera looks along +z): the play area, the piles with their ids and units, the homes, the loop
// road, and the tuned speeds and times.
#include "engine/core/Math.h"

namespace ArenaLayout {

// The hedged play area.
inline constexpr float kMinX = -10.5f, kMaxX = 10.5f, kMinZ = -10.5f, kMaxZ = 17.5f;

struct PileDef {
    Vector3 position;
    int units;  // each worth 30 at the end
};
// Pile k has id k + 1. The far side of the roads pays more.
inline constexpr PileDef kPiles[] = {
    {{-3.5f, 0, -3.5f}, 1}, {{3.5f, 0, -3.5f}, 1}, {{-8, 0, -0.5f}, 2}, {{8, 0, -0.5f}, 2},
    {{-6, 0, 7.5f}, 3},     {{0, 0, 8.5f}, 3},     {{6, 0, 7.5f}, 3},   {{-7, 0, 15.5f}, 4},
    {{0, 0, 16.3f}, 5},     {{7, 0, 15.5f}, 4},
};
inline constexpr int kPileCount = static_cast<int>(sizeof(kPiles) / sizeof(kPiles[0]));

inline constexpr Vector3 kPlayerHome{0, 0, -8};
inline constexpr Vector3 kBotHomes[2] = {{-7.5f, 0, -8}, {7.5f, 0, -8}};
inline constexpr Vector3 kBotStarts[2] = {{-4, 0, -6.5f}, {4, 0, -6.5f}};
inline constexpr float kHomeSize = 3.2f;

// The loop's corners: A to B crosses the board along +x, C to D to E crosses back, B to C and E
// to A run outside the hedges.
inline constexpr Vector3 kCorners[5] = {
    {-13, 0, 3.2f}, {13, 0, 3.2f}, {13, 0, 11.2f}, {0, 0, 13.8f}, {-13, 0, 11.2f},
};
inline constexpr float kRoadWidth = 2.6f;

// Speeds (units per second) and times (seconds).
inline constexpr float kPlayerSpeed = 7;
inline constexpr float kBotSpeed = 4.6f;
inline constexpr float kBotRayDistance = 3.2f;  // half the length of a bot's look along the road
inline constexpr float kCarSpeed = 6;
inline constexpr float kCarTurnTime = 0.25f;
inline constexpr float kCarEvery = 5;
inline constexpr float kPileRespawn = 5;

// Hands and homes.
inline constexpr int kHandsFull = 15;      // units the fill bar counts to
inline constexpr int kMaxPickupFrom = 14;  // more than this and nothing more is taken
inline constexpr int kUnitValue = 30;
inline constexpr int kBillsPerUnitInHands = 6;
inline constexpr int kBillsPerUnitAtHome = 3;

}  // namespace ArenaLayout
