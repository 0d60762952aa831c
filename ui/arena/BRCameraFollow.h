#pragma once
// The arena's camera: follows its target from above with a smoothing time of cameraSpeed seconds.
// While it is shown it is the scene's view: the camera it covers is switched off and comes back
// when the arena goes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class Camera;
class Transform;

class BRCameraFollow : public Component {
public:
    Transform* target = nullptr;
    Vector3 cameraOffset{0, 15, -15};
    Vector3 velocity;
    float cameraSpeed = 0.5f;
    float distanceFollow = 0;  // kept for the scene; the follow does not use it

    // Looks down at 50 degrees from (0, 15, -15) off the target, there at once.
    void Initialize();
    // Closes in on the target: offset (0, 5, -10), looking down at 15 degrees, over a second.
    void EndCamera();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Handle<Camera> m_Covered;
    Tween m_EndOffset, m_EndTurn;
};
