#pragma once
// An on/off control; a click flips it. The graphic (a check mark) is shown while on.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/gui/Selectable.h"

class Toggle : public Selectable, public PointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void SetGraphic(Graphic* checkmark);
    Graphic* graphic() const { return m_graphic.get(); }

    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;

private:
    void ShowGraphic();
    bool m_isOn = true;
    Handle<Graphic> m_graphic;
};
