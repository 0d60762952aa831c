#pragma once
// The building hub's own stored keys and event names ("has_enable_building", which the menu's
// first launch sets too, is in data/PrefsKeys.h).
#include "common/StoredKeys.h"
#include "publisher/EventNames.h"

namespace BuildingNames {

// Remote value: 1 lets the button show from level 6 on.
inline constexpr IntKey kCfShowBuilding{"cf_show_building", 1};

inline constexpr const char* kClickBuilding = "click_building";

inline constexpr KeyRow kKeyRows[] = {KeyRow::Of(kCfShowBuilding)};
inline constexpr EventRow kEventRows[] = {{kClickBuilding, EventRow::Channel::Developer}};

}  // namespace BuildingNames
