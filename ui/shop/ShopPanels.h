#pragma once
// The skin shop's panel "PanelShop": the character stands above it, facing the camera; the tiles
// of the skins below (Sheet/Tiles/Skin0 ... ), the unlock button (Sheet/BtnUnlock), the button that
// gives money for an ad (Sheet/BtnWatchAd) and BtnBack.
class GameObject;
class Transform;
struct SideScreenDef;

namespace Screens {
GameObject* ShopPanel(Transform* canvas, const SideScreenDef& screen);
}
