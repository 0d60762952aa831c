#pragma once
// Keeps the level backgrounds centred under the runner on the ground plane (x, z), so distant
// scenery never comes near the road.
#include "engine/core/Component.h"

class Transform;

class BackdropFollow : public Component {
public:
    Transform* target = nullptr;
    void LateUpdate() override;
};
