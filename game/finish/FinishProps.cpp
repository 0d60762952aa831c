/*
 * Two scene props that store their local place on Awake and return to it on enable; OtherMove also
 * drifts along world x until it touches another OtherMove.
 */
#include "game/finish/FinishProps.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"

void CharacterOpt2::Awake() {
    m_LocalPos = transform->localPosition();
    m_Stored = true;
}

void CharacterOpt2::OnEnable() {
    if (!m_Stored) return;
    transform->SetLocalPosition(m_LocalPos);
    transform->SetLocalRotation(Quaternion::identity());
}

void OtherMove::Awake() {
    m_StartPos = transform->localPosition();
    m_Stored = true;
    m_vectorMove = Vector3{m_isRight ? 1.0f : -1.0f, 0, 0};
}

void OtherMove::OnEnable() {
    if (!m_Stored) return;
    transform->SetLocalPosition(m_StartPos);
    isMove = true;
}

void OtherMove::Update() {
    if (!isMove) return;
    // Read again each frame, so a change of m_isRight turns the drift at once.
    m_vectorMove = Vector3{m_isRight ? 1.0f : -1.0f, 0, 0};
    Vector3 p = transform->position() + m_vectorMove * (m_speed * Time::deltaTime());
    // Wraps to the opposite edge: 17.2 becomes -17, the overshoot being dropped.
    if (p.x < -17)
        p.x = 17;
    else if (p.x > 17)
        p.x = -17;
    transform->SetPosition(p);
}

void OtherMove::OnTriggerEnter(Collider* other) {
    // Within this class, OnEnable is what sets it moving again.
    if (other && other->gameObject->GetComponent<OtherMove>()) isMove = false;
}

void OtherMove::GetSizeScreenCamera() {
    Camera* cam = Camera::main();
    if (!cam) return;
    m_ScreenHalfWidthInWorldInit = 0.5f * transform->localScale().x + cam->aspect() * cam->orthographicSize;
}
