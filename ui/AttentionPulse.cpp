/*
 * Swells the object's scale on a cosine, overwriting it each frame, and puts it back to one when
 * disabled.
 */
#include "ui/AttentionPulse.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/scenery/Glow.h"

void AttentionPulse::OnEnable() {
    m_Time = 0;
    if (Glow* glow = gameObject->GetComponent<Glow>()) glow->OnGlowing();
}

void AttentionPulse::OnDisable() {
    transform->SetLocalScale(Vector3::one());
    if (Glow* glow = gameObject->GetComponent<Glow>()) glow->HideGlowing();
}

void AttentionPulse::Update() {
    // Unscaled: menus pulse while game time is stopped too.
    m_Time += Time::unscaledDeltaTime();
    // With the defaults the scale goes from 1 to 1.08 at 0.45 s and back to 1 at 0.9 s.
    float s = 1 + amplitude * 0.5f * (1 - std::cos(m_Time / period * 2 * Mathf::PI));
    transform->SetLocalScale({s, s, 1});
}
