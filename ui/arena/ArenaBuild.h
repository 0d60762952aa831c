#pragma once
// Builders of the arena's pooled templates: the board ("MiniGame") and its kinds of car.
#include "ui/SideScreens.h"

class GameObject;

namespace Screens {

GameObject* BuildMiniGame();

// The road's kinds of car, ended by a null name.
const PooledTemplateDef* ArenaCarKinds();

}  // namespace Screens
