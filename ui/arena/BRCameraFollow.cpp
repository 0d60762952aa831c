/*
 * Eases the camera toward its target plus cameraOffset in LateUpdate, after the frame's Update
 * calls. Initialize and EndCamera steer that follow by changing the offset and the rotation, while
 * enabling and disabling swap the covered camera out and back.
 */
#include "ui/arena/BRCameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "engine/graphics/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenFactories.h"

void BRCameraFollow::OnEnable() {
    Camera* own = GetComponent<Camera>();
    for (Camera* c : Camera::allCameras())
        if (c != own && c->gameObject->CompareTag(EngineTags::MainCamera)) {
            m_Covered = c;
            c->SetEnabled(false);
            break;
        }
}

void BRCameraFollow::OnDisable() {
    m_EndOffset.Kill();
    m_EndTurn.Kill();
    if (Camera* c = m_Covered.get()) c->SetEnabled(true);
    m_Covered = {};
}

void BRCameraFollow::Initialize() {
    // An end move still running from the last game would go on pulling the offset and the turn
    // away from the values set here.
    m_EndOffset.Kill();
    m_EndTurn.Kill();
    transform->SetRotation(Quaternion::Euler(50, 0, 0));
    cameraOffset = {0, 15, -15};
    velocity = {};
    if (target) transform->SetPosition(target->position() + cameraOffset);
}

void BRCameraFollow::EndCamera() {
    Handle<BRCameraFollow> self(this);
    // Tweens the offset, not the position, so LateUpdate still smooths the approach and keeps up
    // with a moving target.
    m_EndOffset = DOTween::To([self] { return self ? self->cameraOffset : Vector3::zero(); },
                              [self](Vector3 v) {
                                  if (BRCameraFollow* f = self.get()) f->cameraOffset = v;
                              },
                              Vector3{0, 5, -10}, 1)
                      .SetTarget(this);
    m_EndTurn = DORotate(transform, {15, 0, 0}, 1);
}

void BRCameraFollow::LateUpdate() {
    if (!target) return;
    transform->SetPosition(Vector3::SmoothDamp(transform->position(), target->position() + cameraOffset,
                                               velocity, cameraSpeed, Time::deltaTime()));
}
