#pragma once
// The stock game's panel "PanelStock": the chart of 41 points, the bought and sold totals, the
// trade buttons, the free and ad buttons, the warning and the result popup. Paths for scripts:
// BtnFree, BtnAds, BtnBuy, BtnSell, Result/Box/BtnOk, BtnBack.
class GameObject;
class Transform;
struct SideScreenDef;

namespace Screens {
GameObject* StockPanel(Transform* canvas, const SideScreenDef& screen);
}
