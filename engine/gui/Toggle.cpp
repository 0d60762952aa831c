/*
 * Keeps an on/off value and enables the check mark graphic to match it, also when the graphic is
 * replaced or the control is enabled.
 */
#include "engine/gui/Toggle.h"

#include "engine/gui/Graphic.h"

void Toggle::SetIsOn(bool on) {
    if (m_isOn == on) return;
    // Value and graphic change first, so listeners that read isOn() see the new state.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* checkmark) {
    m_graphic = checkmark;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_graphic.get()) g->SetEnabled(m_isOn);
}
