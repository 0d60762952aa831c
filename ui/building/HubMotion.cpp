/*
 * Bobs a prop with an endless tween and spins another each frame by an angle scaled to the elapsed
 * time.
 */
#include "ui/building/HubMotion.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenFactories.h"

void HubBob::OnEnable() {
    // Captured on the first enable only, so repeated enables can't raise the base.
    if (!m_HasRest) {
        m_Rest = transform->localPosition();
        m_HasRest = true;
    }
    transform->SetLocalPosition(m_Rest);
    m_Tween = DOLocalMoveY(transform, m_Rest.y + height, period)
                  .SetEase(Ease::InOutSine)
                  .SetLoops(-1, LoopType::Yoyo);
}

void HubBob::OnDisable() {
    m_Tween.Kill();
    if (m_HasRest) transform->SetLocalPosition(m_Rest);
}

void HubTurn::Update() {
    transform->SetLocalRotation(transform->localRotation() *
                                Quaternion::Euler(degreesPerSecond * Time::deltaTime()));
}
