#pragma once
// The building hub's canvas pieces: the panel "PanelBuilding" (top bar with the banked money,
// "BtnBack", the mode buttons "BtnModeView" / "BtnModeUpgrade", the buildings' stars and upgrade
// panels under "Items/Item<id>", the tutorial hand "HandTut", the free-upgrade popup
// "UpgradeFree", the developer's "BtnAdd500") and the hub's own cloud overlay "BuildingClouds".
class GameObject;
class Transform;
struct SideScreenDef;

namespace Screens {

GameObject* BuildBuildingPanel(Transform* canvas, const SideScreenDef& screen);

}  // namespace Screens
