#pragma once
// The skin shop's own names: its ad place and its developer-layer event. Its stored values are the
// shared ones of data/PrefsKeys.h (the worn skin per sex, curr_id_shop_male / _female, and the
// ownership families check_unlocked_male<id> / check_unlocked_Female<id>); its publisher event is
// StaticStringConst's (Cloth_Unlock, parameter Cloth_Level). Its price table is the resource
// "shop" (assets/shop.json).
#include <string>

#include "publisher/EventNames.h"

namespace ShopNames {

// The rewarded ad that gives 1000, and the event of its reward.
inline constexpr const char* kBonusMoneyOnShop = "bonus_money_on_shop";
inline constexpr const char* kClickAdOnShop = "click_ad_on_shop";

// The value of Cloth_Level after a purchase: "man_3" for a man, "woman3" for a woman.
inline std::string ClothLevel(bool isMan, int id) {
    return (isMan ? "man_" : "woman") + std::to_string(id);
}

inline constexpr EventRow kEventRows[] = {{kClickAdOnShop, EventRow::Channel::Developer}};

}  // namespace ShopNames
