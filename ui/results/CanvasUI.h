#pragma once
// A small world-space display holder that follows its target over the ground, at its own height.
// Scene must set: m_Target (null: stays where it is).
#include "engine/core/Component.h"

class CanvasUI : public Component {
public:
    Transform* m_Target = nullptr;

    void Update() override;
};
