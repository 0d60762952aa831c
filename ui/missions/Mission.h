#pragma once
// One mission and the stored mission document ("MissionData"): what is counted, how far, what a
// claim pays. Every field is saved.
#include <string>
#include <vector>

enum class MissionType : int {
    CollectBike = 0,
    CollectMotobike = 1,
    CollectCar = 2,
    CollectSupercar = 3,
    CollectCottage = 4,
    CollectCastle = 5,
    CollectSofalove = 6,
    CollectSpeak = 7,
};
inline constexpr int kMissionTypeCount = 8;

// Saved but never read.
enum class RewardObject : int {};

struct Mission {
    std::string description;
    int id = -1;
    bool isCompleted = false;  // excludes the mission from the list on offer; the game never sets it
    int currentAmount = 0;
    int requireAmount = 1;
    int goldReward = 0;
    MissionType missionType = MissionType::CollectBike;
    RewardObject rewardObject{};

    bool operator==(const Mission&) const = default;
};

struct MissionData {
    std::vector<Mission> listMission;
    std::vector<Mission> mainMission;  // saved, never used otherwise

    bool operator==(const MissionData&) const = default;
};

namespace MissionRules {

// A claim multiplies the requirement by five and the reward by five up to this cap.
inline constexpr int kRequireFactor = 5;
inline constexpr int kRewardCap = 10000;
// The requirement stops growing here, so that it never wraps (13 claims of a mission needing 3
// would pass the int range).
inline constexpr int kMaxRequire = 1000000000;
// The missions on offer at a time.
inline constexpr int kOffered = 8;

// The counts after a claim.
int NextRequire(int requireAmount);
int NextReward(int goldReward);

}  // namespace MissionRules
