#pragma once
// The missions' interface: the panel "PanelMission" (paths for scripts: Window/Rows/Row0 ...
// Row7, each with BtnClaim; BtnBack) and, beside it under the canvas, the mission controller with
// its collect icon.
class GameObject;
class Transform;
struct SideScreenDef;

namespace Screens {
GameObject* MissionsPanel(Transform* canvas, const SideScreenDef& screen);
}
