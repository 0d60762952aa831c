#include "data/PrefsKeys.h"

namespace PrefKeys {

std::string PriceKey(int itemId) {
    return "price" + std::to_string(itemId);
}
int PriceDefault(int itemId) {
    return (itemId + 1) / 2 * 618;
}
std::string LevelItemKey(int itemId) {
    return "levelItem" + std::to_string(itemId);
}
std::string LevelItemBuildingKey(int buildingId) {
    return "level_item_building_" + std::to_string(buildingId);
}
std::string CurrMoneyBuildingKey(int buildingId) {
    return "curr_money_building_" + std::to_string(buildingId);
}
std::string CheckUnlockedMaleKey(int skinId) {
    return "check_unlocked_male" + std::to_string(skinId);
}
std::string CheckUnlockedFemaleKey(int skinId) {
    return "check_unlocked_Female" + std::to_string(skinId);
}

}  // namespace PrefKeys
