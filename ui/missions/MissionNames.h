#pragma once
// The missions' own event names. Their stored document is "MissionData" (data/PrefsKeys.h, read
// through PlayerPrefsUtil); their default list is the resource "mission" (assets/mission.json).
#include <string>

#include "publisher/EventNames.h"

namespace MissionNames {

// A claim, with the mission's id: "mission_normal_6".
inline constexpr const char* kMissionNormal = "mission_normal_";
inline std::string MissionNormal(int id) {
    return kMissionNormal + std::to_string(id);
}

inline constexpr EventRow kEventRows[] = {{kMissionNormal, EventRow::Channel::Developer, true}};

}  // namespace MissionNames
