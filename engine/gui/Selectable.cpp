/*
 * Keeps a graphic's tint in step with the control's state. Pointer events change the pressed flag,
 * and ApplyLook then picks the colour, with disabled taking precedence over pressed.
 */
#include "engine/gui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Graphic.h"

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = m_target.get()) return g;
    // The lookup on this object is cached, because ApplyLook asks every frame.
    if (Graphic* g = m_own.get()) return g;
    Graphic* g = gameObject->GetComponent<Graphic>();
    m_own = g;
    return g;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    m_target = g;
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableFor(gameObject);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    m_pressed = true;
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Not gated on interactability, so a press ends even if the control was switched off while
    // held.
    m_pressed = false;
    ApplyLook();
}

void Selectable::LateUpdate() {
    // The public fields and the canvas groups can change without any call here, so the tint is
    // refreshed each frame.
    ApplyLook();
}

void Selectable::OnDisable() {
    m_pressed = false;
    ApplyLook();
}

void Selectable::ApplyLook() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsInteractable())
        g->tint = colors.disabledColor;
    else if (m_pressed)
        g->tint = colors.pressedColor;
    else
        g->tint = colors.normalColor;
}
