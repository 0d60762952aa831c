/*
 * Takes over the target's x and z each frame, keeping its own y.
 */
#include "ui/results/CanvasUI.h"

#include "engine/core/Transform.h"

void CanvasUI::Update() {
    if (!m_Target) return;
    Vector3 target = m_Target->position();
    transform->SetPosition({target.x, transform->position().y, target.z});
}
