#pragma once
// The game's fixed texts, counts, ad positions and event names, in one place.
namespace StaticStringConst {

inline constexpr const char* failedTextCn = "失败";
inline constexpr const char* level01TextCn = "关卡";  // before the level number
inline constexpr const char* level02TextCn = "";      // after it
inline constexpr int freeStockCount = 1;
inline constexpr int freeSpinCount = 1;

inline constexpr const char* IV_Spin_Succ = "IV_Spin_Succ";
inline constexpr const char* IV_Stock_Succ = "IV_Stock_Succ";
inline constexpr const char* IV_Level_Succ = "IV_Level_Succ";
inline constexpr const char* IV_Level_Fail = "IV_Level_Fail";

inline constexpr const char* Event_Click_Mission = "Click_Mission";
inline constexpr const char* Event_Click_Luck = "Click_Luck";
inline constexpr const char* Event_Click_Stock = "Click_Stock";
inline constexpr const char* Event_Click_Switch = "Click_Switch";
inline constexpr const char* Event_Click_Cloth = "Click_Cloth";
inline constexpr const char* Event_Click_Cross = "Click_Cross";

// Rewarded positions; the game's screens name their own.
inline constexpr const char* RV_Stock_Chance = "Stock_Chance";
inline constexpr const char* RV_Luck_Chance = "Luck_Chance";
inline constexpr const char* RV_End_Coin = "End_Coin";
inline constexpr const char* RV_Skin_Coin = "Skin_Coin";

inline constexpr const char* Event_Cloth_Unlock = "Cloth_Unlock";
inline constexpr const char* Event_Cloth_Level = "Cloth_Level";  // its parameter
inline constexpr const char* Event_Stock_Start = "Stock_Start";
inline constexpr const char* Event_Stock_End = "Stock_End";
inline constexpr const char* Event_Luck_Start = "Luck_Start";
inline constexpr const char* Event_Luck_End = "Luck_End";

}  // namespace StaticStringConst
