#pragma once
// A camera that follows a target without the runner's rig: keeps its start offset, critically
// damped. Scene must set: Target; SmoothFollow (seconds).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Transform;

class CameraController : public Component {
public:
    Transform* Target = nullptr;
    float SmoothFollow = 0.1f;

    void Start() override;
    void FixedUpdate() override;

private:
    Vector3 m_Offset;
    Vector3 m_Velocity;
    bool m_HasOffset = false;
};
