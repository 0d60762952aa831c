#include "ui/AttentionPulse.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void AttentionPulse::OnEnable() {
    m_Time = 0;
}

void AttentionPulse::OnDisable() {
    transform->SetLocalScale(Vector3::one());
}

void AttentionPulse::Update() {
    // Unscaled: menus pulse while game time is stopped too.
    m_Time += Time::unscaledDeltaTime();
    float s = 1 + amplitude * 0.5f * (1 - std::cos(m_Time / period * 2 * Mathf::PI));
    transform->SetLocalScale({s, s, 1});
}
