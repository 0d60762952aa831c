#pragma once
// The in-level hold control: a full-screen interface element whose press is the runner's hold
// and whose release lets go.
#include "engine/core/Component.h"
#include "engine/gui/PointerEvents.h"

class HoldArea : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
};
