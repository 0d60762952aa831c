/*
 * Builds the names of keys that exist once per object and lists the known keys in one table. A
 * family key is a fixed stem followed by the object's id in decimal. The stems are shared by the
 * builder functions and the family rows, so an edit to a stem reaches both. Rows hands the table
 * out read-only. The accessors in GameRes and PlayerPrefsUtil use the key constants directly and
 * do not look anything up in the table.
 */
#include "data/PrefsKeys.h"

namespace PrefKeys {

namespace {

// The stems of the families.
constexpr const char* kPriceStem = "price";
constexpr const char* kLevelItemStem = "levelItem";
// The trailing underscore belongs to the stem: id 3 gives "level_item_building_3" here but
// "levelItem3" for the stem above.
constexpr const char* kLevelItemBuildingStem = "level_item_building_";
constexpr const char* kCurrMoneyBuildingStem = "curr_money_building_";
constexpr const char* kCheckUnlockedMaleStem = "check_unlocked_male";
// The capital F is part of the key string. Changing the spelling of a stem, even its case,
// produces different keys, and values saved under the old ones would no longer be read.
constexpr const char* kCheckUnlockedFemaleStem = "check_unlocked_Female";

}  // namespace

// The id is not checked or padded: 12 gives "price12" and -1 gives "price-1".
std::string PriceKey(int itemId) {
    return std::string(kPriceStem) + std::to_string(itemId);
}
// The integer division comes first, so ids share a price in pairs: 1 and 2 give 618, 3 and 4 give
// 1236, and 0 gives 0. Multiplying before dividing would break the pairs, as id 2 would then give
// 927.
int PriceDefault(int itemId) {
    return (itemId + 1) / 2 * 618;
}
std::string LevelItemKey(int itemId) {
    return std::string(kLevelItemStem) + std::to_string(itemId);
}
std::string LevelItemBuildingKey(int buildingId) {
    return std::string(kLevelItemBuildingStem) + std::to_string(buildingId);
}
std::string CurrMoneyBuildingKey(int buildingId) {
    return std::string(kCurrMoneyBuildingStem) + std::to_string(buildingId);
}
std::string CheckUnlockedMaleKey(int skinId) {
    return std::string(kCheckUnlockedMaleStem) + std::to_string(skinId);
}
// Male and female skins have separate stems, so the same skin id yields two independent keys.
std::string CheckUnlockedFemaleKey(int skinId) {
    return std::string(kCheckUnlockedFemaleStem) + std::to_string(skinId);
}

namespace {

using Type = KeyRow::Type;
using Form = KeyRow::Form;

// Built at compile time from the key constants. A new key needs its own row here: reads and writes
// work without one, but users of Rows would not see the key. A family row holds only the stem, so
// the full key for an object has to come from the functions above. No stem is the beginning of
// another, so a family key matches just one of them.
constexpr KeyRow kRows[] = {
    KeyRow::Of(kLevel),
    KeyRow::Of(kLevelTroll),
    KeyRow::Of(kGold),
    KeyRow::Of(kIsMan),
    KeyRow::Of(kFirstBuilding),
    KeyRow::Of(kFirstSpin2),
    KeyRow::Of(kFirstSwitch),
    KeyRow::Of(kPlayerName),
    KeyRow::Of(kPlayerId),
    KeyRow::Of(kPlayerTopCountry),
    KeyRow::Of(kPlayerTopGlobal),
    KeyRow::Of(kPlayerToken),
    KeyRow::Of(kPlayerTokenId),
    KeyRow::Of(kServerUrl),
    KeyRow::Of(kMusicSetting),
    KeyRow::Of(kBgMusicSetting),
    KeyRow::Of(kIsShowRate),
    KeyRow::Of(kCountSpin5),
    KeyRow::Of(kCountJackPot),
    KeyRow::Of(kCountTutBuilding),
    KeyRow::Of(kFirstTutChooseDecent),
    KeyRow::Of(kFirstTutStock),
    KeyRow::Of(kMissionData),
    KeyRow::Of(kCountXnSpin),
    KeyRow::Of(kDaySpin),
    KeyRow::Of(kCountXnStock),
    KeyRow::Of(kDayStock),
    KeyRow::Of(kCountShowAdStock),
    KeyRow::Of(kIsXMasMusic),
    KeyRow::Of(kFirstTutTrollMode),
    KeyRow::Of(kCurrIdInShopMale),
    KeyRow::Of(kCurrIdInShopFemale),
    KeyRow::Of(kBgMusicLevel),
    KeyRow::Of(kHasEnableBuilding),
    KeyRow::Of(kMemFlagShowRate),
    KeyRow::Of(kCountPlay),
    KeyRow::Of(kDay4New),
    KeyRow::Of(kMonth4New),
    KeyRow::Of(kYear4New),
    KeyRow::Of(kVerAppInstall),
    KeyRow::Of(kAdsIdentify),
    KeyRow::Of(kLanguageCode),
    KeyRow::Of(kCountryCode),
    KeyRow::Of(kGcmId),
    KeyRow::Of(kUpdateVer),
    KeyRow::Of(kUpdateStatus),
    KeyRow::Of(kUpdateVerShow),
    KeyRow::Of(kUpdateMemTimeShow),
    KeyRow::Of(kUpdateDayCf),
    KeyRow::Of(kUpdateTitle),
    KeyRow::Of(kUpdateDes),
    KeyRow::Of(kUpdateLink),
    KeyRow::Of(kUpdateGameId),
    KeyRow::Of(kUpdateDayInstall),
    KeyRow::Of(kCfLvCheckCon),
    KeyRow::Of(kCfCountOpenCheckCon),
    KeyRow::Of(kTimeOpenGame),
    KeyRow::Of(kUserAllowTrackAds),
    KeyRow::Of(kTimeStartNoAds),
    KeyRow::Of(kMyBanner),
    KeyRow::Of(kAndroidBuildVerShowBanner),
    KeyRow::Of(kCfFullTotalOfDay),
    KeyRow::Of(kCfFullLevelStart),
    KeyRow::Of(kCfFullTimeStart),
    KeyRow::Of(kCfFullDeltaTime),
    KeyRow::Of(kCfFullShowPlaying),
    KeyRow::Of(kCfFullDefaultNumover),
    KeyRow::Of(kCfFullNumover),
    KeyRow::Of(kCfGiftTotalOfDay),
    KeyRow::Of(kCfGiftDeltaTime),
    KeyRow::Of(kCfOpenAdType),
    KeyRow::Of(kCfOpenAdShowAt),
    KeyRow::Of(kCfOpenAdLevelShow),
    KeyRow::Of(kCfOpenAdShowFirstOpen),
    KeyRow::Of(kCfOpenAdDelTime),
    KeyRow::Of(kCfOpenAdWaitFirst),
    KeyRow::Of(kCfStepFull),
    KeyRow::Of(kCfStepGift),
    KeyRow::Of(kCfStepBanner),
    KeyRow::Of(kCfStepNative),
    KeyRow::Of(kCfFullExcluseRun),
    KeyRow::Of(kCfTypeFullStart),
    KeyRow::Of(kCfLoadMaxLow),
    KeyRow::Of(kCfFullLoadAdsMobStatic),
    KeyRow::Of(kCfChangeBnSta),
    KeyRow::Of(kCfLvStaticAds),
    KeyRow::Of(kCfStateShowAppLovin),
    KeyRow::Of(kLvShowAppLovin),
    KeyRow::Of(kCfTryReloadAppLovin),
    KeyRow::Of(kCfLoadOtherMaxLoaded),
    KeyRow::Of(kConfBannerFloorEcpm),
    KeyRow::Of(kConfFullFloorEcpm),
    KeyRow::Of(kAdmixTable),
    KeyRow::Of(kAdmixIndex),
    KeyRow::Of(kCfAdmixAlShow),
    KeyRow::Of(kCfGamePromo),
    KeyRow::Of(kMemGamePromoClick),
    KeyRow::Of(kMemGameWillPromo),
    // Read with the day's total as the default (services/AdsHelper).
    {kAdsCountShowFull, Type::Int},
    {kAdsCountShowGift, Type::Int},
    // The families, each key the stem and an object id.
    {kPriceStem, Type::Int, Form::Family},
    {kLevelItemStem, Type::Int, Form::Family},
    {kLevelItemBuildingStem, Type::Int, Form::Family},
    {kCurrMoneyBuildingStem, Type::Int, Form::Family},
    {kCheckUnlockedMaleStem, Type::Int, Form::Family},
    {kCheckUnlockedFemaleStem, Type::Int, Form::Family},
};

}  // namespace

// The span points at a static array, so it stays valid for the whole run and nothing is copied.
// Rows come in the order of the table, with the families last.
std::span<const KeyRow> Rows() {
    return kRows;
}

}  // namespace PrefKeys
