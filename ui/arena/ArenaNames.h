#pragma once
// The arena's fixed names: the collider tags and pooled templates it uses (declared with the
// game's, game/Tags.h and game/TemplateNames.h), its set piece, sounds, ad places and the event.
#include "game/Tags.h"
#include "game/TemplateNames.h"
#include "ui/results/ResultsNames.h"

namespace ArenaNames {

// Collider tags.
inline constexpr const char* kTagMoney = Tags::Money;
inline constexpr const char* kTagCar = Tags::Car;
inline constexpr const char* kTagBox = Tags::Box;  // the player's home
inline constexpr const char* kTagBotHome = Tags::HomeCellRenderer;

// Pooled templates: the set piece (named here, by its registry entry) and what it spawns.
inline constexpr const char* kSetPiece = "MiniGame";
inline constexpr const char* kBill = Templates::MoneyOnHand;
inline constexpr const char* kBundle = Templates::MoneyFalling;

// Sounds.
inline constexpr const char* kSoundPickup = "money_pickup_1";
inline constexpr const char* kSoundBank = "PickupItems";
inline constexpr const char* kSoundImpact = "impact_hard_01";

// Ads, and the bonus's event (the results panel's).
inline constexpr const char* kAdBonus = "bonus_money_game_completed";
inline constexpr const char* kAdContinue = "continue_game_completed";
inline constexpr const char* kEventBonus = ResultsNames::kClickX2Money;

// The animator's walking flag.
inline constexpr const char* kIsRun = "IsRun";

}  // namespace ArenaNames
