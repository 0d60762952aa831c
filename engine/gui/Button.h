#pragma once
// A pressable control: onClick runs when a press and its release land on the button.
#include "engine/gui/Event.h"
#include "engine/gui/Selectable.h"

class Button : public Selectable, public PointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
};
