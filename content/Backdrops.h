#pragma once
// The level backgrounds the background switcher turns on one at a time: a floor far below the
// road and a ring of distant shapes (city, desert, forest, beach, mountains, winter, holiday).
#include "content/Tables.h"

class GameObject;
class Transform;

namespace Content {
GameObject* BuildBackdrop(Transform* parent, int id, const BackgroundRow& row);
}
