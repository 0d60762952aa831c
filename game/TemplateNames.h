#pragma once
// The names of the pooled templates that code spawns, registers or recognises, declared once.
// content/ registers them (content/README.md); maps name them in their records (the level
// generator writes them); the side screens' set pieces are named by their registry entries. The
// items come by the names of their table rows (assets/templates/items.json); the gates and the
// skin models are families, named by the helpers below.
#include <string>

namespace Templates {

// Road (content/RoadTemplates).
inline constexpr const char* Ground = "Ground";  // a road slab
inline constexpr const char* Rotate = "Rotate";  // a corner slab
inline constexpr const char* TurnLeft = "TurnLeft";
inline constexpr const char* TurnRight = "TurnRight";
inline constexpr const char* IsWin = "IsWin";  // the finish line
inline constexpr const char* TutStart = "TutStart";
inline constexpr const char* DeadZone = "DeadZone";
inline constexpr const char* Stage = "Stage";  // a module's end, where the next one is anchored
inline constexpr const char* PropTree = "Prop_Tree";
inline constexpr const char* PropLamp = "Prop_Lamp";
inline constexpr const char* PropBush = "Prop_Bush";
inline constexpr const char* PropRock = "Prop_Rock";
inline constexpr const char* PropSign = "Prop_Sign";

// Obstacles (content/ObstacleTemplates).
inline constexpr const char* Box = "Box";
inline constexpr const char* BoxStack = "BoxStack";
inline constexpr const char* Trap = "Trap";
inline constexpr const char* Spinner = "Spinner";
inline constexpr const char* Crusher = "Crusher";

// Track objects (content/TrackTemplates).
inline constexpr const char* ATM = "ATM";
inline constexpr const char* HotBG = "HotBG";
inline constexpr const char* JumpPad = "JumpPad";
inline constexpr const char* Slide = "Slide";
inline constexpr const char* XnSpeed = "XnSpeed";
inline constexpr const char* Flag = "Flag";
inline constexpr const char* SwitchRoad = "SwitchRoad";

// Troll tricks (content/TrollTemplates).
inline constexpr const char* TrollWallUp = "TrollWallUp";
inline constexpr const char* TrollWallDown = "TrollWallDown";
inline constexpr const char* TrollMoney = "TrollMoney";
inline constexpr const char* TrollBoom = "TrollBoom";
inline constexpr const char* TrollSpinner = "TrollSpinner";
inline constexpr const char* TrollBox = "TrollBox";

// Effects (content/EffectTemplates).
inline constexpr const char* MoneyOnHand = "MoneyOnHand";
inline constexpr const char* MoneyJump = "MoneyJump";
inline constexpr const char* MoneyFalling = "MoneyFalling";
inline constexpr const char* NewMoneyFx = "NewMoneyFx";
inline constexpr const char* NewMoneyFx2 = "NewMoneyFx2";
inline constexpr const char* ExpolsionFx = "Expolsion_Fx";
inline constexpr const char* FireDeath = "FireDeath";
inline constexpr const char* MoneyDead = "Money_Dead";

// The finish block (content/FinishTemplates).
inline constexpr const char* SuperFinish = "SUPERFINISH";

// The other endings of a level: the fight's ring and its trigger (content/FightTemplates), the
// building board (ui/finishboard; its plots are a family, below) and the status gate (ui/statusgate).
inline constexpr const char* FTBattle = "FTBattle";
inline constexpr const char* FTTriggerBattle = "FTTriggerBattle";
inline constexpr const char* BuildingBoard = "BuildingBoard";
inline constexpr const char* ReviewGame = "ReviewGame";

inline constexpr const char* kAll[] = {
    Ground,        Rotate,       TurnLeft,  TurnRight,   IsWin,       TutStart,      DeadZone,
    Stage,         PropTree,     PropLamp,  PropBush,    PropRock,    PropSign,      Box,
    BoxStack,      Trap,         Spinner,   Crusher,     ATM,         HotBG,         JumpPad,
    Slide,         XnSpeed,      Flag,      SwitchRoad,  TrollWallUp, TrollWallDown, TrollMoney,
    TrollBoom,     TrollSpinner, TrollBox,  MoneyOnHand, MoneyJump,   MoneyFalling,  NewMoneyFx,
    NewMoneyFx2,   ExpolsionFx,  FireDeath, MoneyDead,   SuperFinish, FTBattle,      FTTriggerBattle,
    BuildingBoard, ReviewGame};

// The families.
std::string Gate(const std::string& category);  // "Gate_Book"
std::string ManSkin(int id);                    // "BaseMan_Skin0"
std::string GirlSkin(int id);                   // "BaseGirl_Skin0"
// A plot of the building board, 0..kBoardPlots - 1; plot 3 is the one-stage court.
inline constexpr int kBoardPlots = 4;
std::string BuildingPlot(int id);  // "BuildingPlot0"

}  // namespace Templates
