#pragma once
class GameObject;
class Transform;
struct SideScreenDef;

namespace Screens {

// The spin wheel's panel under the canvas (see SpinPanelBuild.cpp for its parts).
GameObject* BuildSpinPanel(Transform* canvas, const SideScreenDef& screen);

}  // namespace Screens
