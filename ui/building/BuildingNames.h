#pragma once
// The building hub's own stored keys, event names, ad place, sounds and canvas paths. Its other
// stored values are the shared keys of data/PrefsKeys.h: "levelItem" + id and "price" + id
// (PrefKeys::LevelItemKey, PriceKey), "has_enable_building", the first-building flag (GameRes) and
// "count_tutbuilding" (PlayerPrefsUtil). Its tag, "Deco", is game/Tags.h's.
#include "common/StoredKeys.h"
#include "publisher/EventNames.h"

namespace BuildingNames {

// Remote value: 1 lets the button show from level 6 on.
inline constexpr IntKey kCfShowBuilding{"cf_show_building", 1};

inline constexpr const char* kClickBuilding = "click_building";
inline constexpr const char* kUpgradeSuccess = "upgrade_item_building_success";
inline constexpr const char* kUpgradeSuccessByAds = "upgrade_item_building_success_byAds";
inline constexpr const char* kWatchAdsUpgradeFree = "watch_ads_upgrade_free_in_building_screen";

inline constexpr KeyRow kKeyRows[] = {KeyRow::Of(kCfShowBuilding)};
inline constexpr EventRow kEventRows[] = {
    {kClickBuilding, EventRow::Channel::Developer},
    {kUpgradeSuccess, EventRow::Channel::Developer},
    {kUpgradeSuccessByAds, EventRow::Channel::Developer},
    {kWatchAdsUpgradeFree, EventRow::Channel::Developer},
};

// The rewarded-ad place of both free upgrades.
inline constexpr const char* kAdUpgradeFree = "watch_ads_upgrade_free";

inline constexpr const char* kMusic = "BgGarden2";
inline constexpr const char* kSoundTouchItem = "touch_building_item";
inline constexpr const char* kSoundBuild = "BuildSound";
inline constexpr const char* kSoundButton = "Button";

// Under the canvas.
inline constexpr const char* kPanel = "PanelBuilding";
inline constexpr const char* kClouds = "BuildingClouds";

}  // namespace BuildingNames
