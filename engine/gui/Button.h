#pragma once
// A pressable control: onClick runs when a press and its release land on the button.
#include "engine/core/Event.h"
#include "engine/gui/Selectable.h"

class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
};
