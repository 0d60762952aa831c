/*
 * Forwards a pointer click to listeners while enabled and interactable.
 */
#include "engine/gui/Button.h"

void Button::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}
