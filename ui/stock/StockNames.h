#pragma once
// The stock game's own names: its ad places, its developer-layer event and its sounds. Its stored
// values are PlayerPrefsUtil's (count_xnstock, day_xnstock, count_showad_stock, first_tutstock);
// its publisher events are StaticStringConst's (Stock_Start, Stock_End, IV_Stock_Succ).
#include "publisher/EventNames.h"

namespace StockNames {

// The rewarded ad that buys a trading run, and the developer-layer event of its reward.
inline constexpr const char* kOnAdStock = "on_ad_stock";
// Where the paced developer-layer interstitial is asked for after every other result.
inline constexpr const char* kMiniGameCompleted = "mini_game_completed";

// Its rows of the event table (the registry lists them with the screen).
inline constexpr EventRow kEventRows[] = {{kOnAdStock, EventRow::Channel::Developer}};

inline constexpr const char* kSoundButton = "Button";
inline constexpr const char* kSoundBuy = "collect_coin";
inline constexpr const char* kSoundSell = "click";

}  // namespace StockNames
