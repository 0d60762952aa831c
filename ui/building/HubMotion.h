#pragma once
// Small idle motions of the hub's props: an arrow that bobs, sails that turn. They run while
// their object is shown and leave no tween behind when it is pooled.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class HubBob : public Component {
public:
    float height = 3;     // up and back down, world units
    float period = 0.8f;  // seconds each way

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 m_Rest;
    bool m_HasRest = false;
    Tween m_Tween;
};

class HubTurn : public Component {
public:
    Vector3 degreesPerSecond{0, 0, 40};
    void Update() override;
};
