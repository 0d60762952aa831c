#pragma once
// The wheel's eight segments, numbered by the wheel's angle: segment k covers the angles from
// 45k - 22.5 to 45k + 22.5 degrees and is under the pointer when the wheel stops there. Each is
// money or a picture of an item, and each counts towards a mission.
#include <array>

#include "engine/core/Math.h"
#include "ui/missions/MissionController.h"

namespace SpinPrizes {

inline constexpr int kSegments = 8;
inline constexpr float kPieceAngle = 45;
inline constexpr float kPieceHalfAngle = 22.5f;

struct Prize {
    int money;  // 0: a picture only
    MissionType mission;
    const char* icon;   // the picture, from the icon font
    const char* label;  // under it
    Color color;        // the segment's colour
};

const std::array<Prize, kSegments>& All();
const Prize& At(int segment);

// The segment under the pointer at a wheel angle a (0..360): (a + 22.5) x 8 / 360, whole part, mod 8.
int SegmentAt(float angle);

}  // namespace SpinPrizes
