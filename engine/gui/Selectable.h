#pragma once
// Base of the pressable controls: interactable switch, pressed state and the colour look it
// gives its target graphic (normal, pressed, disabled).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gui/PointerEvents.h"

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
};

// Subclasses that override LateUpdate or OnDisable call the base version.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    ColorBlock colors;

    // The graphic tinted by the state; the Graphic on this object unless set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);

    // Held by a pointer that pressed it.
    bool isPressed() const { return m_pressed; }
    // interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    void ApplyLook();

private:
    Handle<Graphic> m_target;
    mutable Handle<Graphic> m_own;  // the Graphic on this object, once found
    bool m_pressed = false;
};
