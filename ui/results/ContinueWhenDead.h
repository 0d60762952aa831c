#pragma once
// The overlay shown when the runner comes back after a paid continue. Interface objects have no
// animation clips here, so the overlay plays its own short sequence each time it is shown: after
// 0.5 s it hands control back to the player, after 1 s it hides itself.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class ContinueWhenDead : public Component {
public:
    static constexpr float kControlAt = 0.5f;
    static constexpr float kHideAt = 1.0f;

    void OnEnable() override;

    void TurnOnControl();
    void Disable();

private:
    Routine Play();
};
