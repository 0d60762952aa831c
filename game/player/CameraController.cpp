/*
 * Moves the camera toward the target plus the offset measured in Start, a little on each
 * FixedUpdate.
 */
#include "game/player/CameraController.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void CameraController::Start() {
    if (!Target) return;
    m_Offset = transform->position() - Target->position();
    m_HasOffset = true;
}

void CameraController::FixedUpdate() {
    if (!Target) return;
    // Covers a Target that was assigned only after Start had run.
    if (!m_HasOffset) Start();
    Vector3 goal = Target->position() + m_Offset;
    transform->SetPosition(
        Vector3::SmoothDamp(transform->position(), goal, m_Velocity, SmoothFollow, Time::deltaTime()));
}
