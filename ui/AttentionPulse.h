#pragma once
// A button's attention animation: a gentle pulse of its scale while the component is enabled, and
// the glow of a Glow on the same object.
#include "engine/core/Component.h"

class AttentionPulse : public Component {
public:
    float period = 0.9f;      // seconds a pulse
    float amplitude = 0.08f;  // scale added at the peak

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float m_Time = 0;
};
