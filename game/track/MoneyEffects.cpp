/*
 * Resets pooled money objects when they are enabled, and lets the jump and the timed effect return
 * themselves to the pool once their time is up.
 */
#include "game/track/MoneyEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/PoolNames.h"

// Timers run in Update rather than in routines: an effect that returns itself to the pool
// must not do so from inside one of its own routines.

void MoneyJump::OnEnable() {
    m_IsFalling = false;
    m_Age = 0;
}

void MoneyJump::OnDisable() {
    m_IsFalling = false;
}

void MoneyJump::Update() {
    m_Age += Time::deltaTime();
    if (m_Age >= 0.5f) {
        ReturnToPool(gameObject);
        return;
    }
    m_IsFalling = m_Age >= 0.3f;
    if (m_IsFalling) {
        Vector3 p = transform->position();
        // The target is taken afresh from the current position each frame, so it mainly gives the
        // direction: at speed 10 the last 0.2 seconds drop about 2 units.
        transform->SetPosition(Vector3::MoveTowards(p, p - Vector3{0, 3, 0}, m_Speed * Time::deltaTime()));
    }
}

void MoneyDrop::Start() {
    if (m_HasInit) return;
    m_InitPos = transform->localPosition();
    m_HasInit = true;
}

void MoneyDrop::OnEnable() {
    // Until Start has recorded a home position there is nothing to restore.
    if (!m_HasInit) return;
    transform->SetLocalPosition(m_InitPos);
    transform->Rotate({static_cast<float>(Random::Range(0, 90)), static_cast<float>(Random::Range(0, 90)),
                       static_cast<float>(Random::Range(0, 90))});
    if (m_Rigid) {
        // A reused piece would otherwise keep the speed and spin of its last fall.
        m_Rigid->SetVelocity(Vector3::zero());
        m_Rigid->SetAngularVelocity(Vector3::zero());
    }
}

void MoneyDrop::FixedUpdate() {
    if (m_Rigid) m_Rigid->AddForce({0, -9.81f, 0});
}

void DestroyMoney::OnEnable() {
    m_Left = lifeTime;
}

void DestroyMoney::Update() {
    // Stops a second return after the time has run out; a lifeTime of zero therefore never returns
    // the object.
    if (m_Left <= 0) return;
    m_Left -= Time::deltaTime();
    if (m_Left <= 0) ReturnToPool(PooledRoot(gameObject));
}
