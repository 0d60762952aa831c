#pragma once
// The arena's fixed names: collider tags, pooled templates, sounds, ad places and events.
namespace ArenaNames {

// Collider tags.
inline constexpr const char* kTagMoney = "Money";               // a pile
inline constexpr const char* kTagCar = "Car";                   // a car's bumper
inline constexpr const char* kTagBox = "Box";                   // the player's home
inline constexpr const char* kTagBotHome = "HomeCellRenderer";  // a bot's home

// Pooled templates.
inline constexpr const char* kSetPiece = "MiniGame";
inline constexpr const char* kBill = "MoneyOnHand";
inline constexpr const char* kBundle = "MoneyFalling";

// Sounds and music.
inline constexpr const char* kSoundPickup = "money_pickup_1";
inline constexpr const char* kSoundBank = "PickupItems";
inline constexpr const char* kSoundImpact = "impact_hard_01";

// Ads and analytics.
inline constexpr const char* kAdBonus = "bonus_money_game_completed";
inline constexpr const char* kAdContinue = "continue_game_completed";
inline constexpr const char* kEventBonus = "click_x2_money";

// The animator's walking flag.
inline constexpr const char* kIsRun = "IsRun";

}  // namespace ArenaNames
