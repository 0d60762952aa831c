#pragma once
// The tags of the game's objects: the templates set them (content/), the runner's triggers and
// controller hits and the built-in player read them.
#include "engine/core/Tags.h"

namespace Tags {

inline constexpr const char* MainCamera = EngineTags::MainCamera;
inline constexpr const char* Player = "Player";  // the runner

// Triggers along the track.
inline constexpr const char* Item = "Item";  // money, bad items, gates, outfits
inline constexpr const char* ATM = "ATM";
inline constexpr const char* HotBG = "HotBG";  // a temptation
inline constexpr const char* XnSpeed = "XnSpeed";
inline constexpr const char* Dead = "Dead";  // death zones, the kill floor, troll blades
inline constexpr const char* Trap = "Trap";
inline constexpr const char* TurnLeft = "TurnLeft";
inline constexpr const char* TurnRight = "TurnRight";
inline constexpr const char* IsWin = "IsWin";
inline constexpr const char* OtherCharactor = "OtherCharactor";  // the finish companion
inline constexpr const char* IsPropose = "IsPropose";
inline constexpr const char* Jump = "Jump";
inline constexpr const char* SwitchRoad = "SwitchRoad";
inline constexpr const char* Flag = "Flag";
inline constexpr const char* TutStart = "TutStart";
inline constexpr const char* TrollItem = "TrollItem";
// The endings' triggers: the fight's, the building board's entry, the status gate's.
inline constexpr const char* FTTriggerBattle = "FTTriggerBattle";
inline constexpr const char* BoardEntry = "BoardEntry";
inline constexpr const char* ReviewGame = "ReviewGame";

// Solid things the runner's controller hits.
inline constexpr const char* Box = "Box";  // also the money-grab arena's player home
inline constexpr const char* Slide = "Slide";

// The money-grab arena (ui/arena).
inline constexpr const char* Money = "Money";                        // a pile
inline constexpr const char* Car = "Car";                            // a car's bumper
inline constexpr const char* HomeCellRenderer = "HomeCellRenderer";  // a bot's home

// The building hub's buildings, which a tap on the town looks for.
inline constexpr const char* Deco = "Deco";

inline constexpr const char* kAll[] = {MainCamera,
                                       Player,
                                       Item,
                                       ATM,
                                       HotBG,
                                       XnSpeed,
                                       Dead,
                                       Trap,
                                       TurnLeft,
                                       TurnRight,
                                       IsWin,
                                       OtherCharactor,
                                       IsPropose,
                                       Jump,
                                       SwitchRoad,
                                       Flag,
                                       TutStart,
                                       TrollItem,
                                       Box,
                                       Slide,
                                       Money,
                                       Car,
                                       HomeCellRenderer,
                                       Deco,
                                       FTTriggerBattle,
                                       BoardEntry,
                                       ReviewGame};

}  // namespace Tags
