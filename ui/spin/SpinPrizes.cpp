/*
 * Holds the prize table and turns a wheel angle into a row of it. SegmentAt gives the index and At
 * the row; the wheel, the popup's pictures and the payout all read this one table, so its order
 * decides what each angle wins.
 */
#include "ui/spin/SpinPrizes.h"

#include <cmath>

#include "engine/gui/Icons.h"

namespace SpinPrizes {

const std::array<Prize, kSegments>& All() {
    static const std::array<Prize, kSegments> prizes = {{
        {0, MissionType::CollectBike, Icons::kBike, "单车 Bike", {0.98f, 0.36f, 0.36f, 1}},
        {100, MissionType::CollectBike, Icons::kCoin, "100", {1, 0.72f, 0.2f, 1}},
        {0, MissionType::CollectSupercar, Icons::kSupercar, "跑车 Supercar", {0.62f, 0.4f, 0.92f, 1}},
        {50, MissionType::CollectBike, Icons::kCoin, "50", {0.3f, 0.75f, 0.45f, 1}},
        {0, MissionType::CollectCar, Icons::kCar, "汽车 Car", {0.28f, 0.58f, 0.98f, 1}},
        {0, MissionType::CollectMotobike, Icons::kMotorbike, "摩托 Motorbike", {0.98f, 0.5f, 0.7f, 1}},
        {30, MissionType::CollectBike, Icons::kCoin, "30", {0.2f, 0.78f, 0.8f, 1}},
        {0, MissionType::CollectSofalove, Icons::kSofa, "沙发 Sofa", {1, 0.58f, 0.25f, 1}},
    }};
    return prizes;
}

// Wraps any number into 0 to 7: 8 gives segment 0, and -1 gives 7.
const Prize& At(int segment) {
    return All()[static_cast<size_t>(((segment % kSegments) + kSegments) % kSegments)];
}

int SegmentAt(float angle) {
    // Converting NaN or infinity to int is undefined, so such an angle counts as segment 0.
    if (!std::isfinite(angle)) return 0;
    // At 350 degrees this is 372.5 x 8 / 360 = 8.28, so 8, which wraps to segment 0.
    int k = static_cast<int>(std::floor((angle + kPieceHalfAngle) * kSegments / 360.0f));
    return ((k % kSegments) + kSegments) % kSegments;
}

}  // namespace SpinPrizes
