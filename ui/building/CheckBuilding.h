#pragma once
// The building button's reminder, checked each time the button is shown: after more than three
// levels won since the hub was last used, the button pulses, and from level 7 on a hand points at it.
// Scene sets: hand (the pointing hand; may be null). The button carries an AttentionPulse.
#include "engine/core/Component.h"

class GameObject;

class CheckBuilding : public Component {
public:
    GameObject* hand = nullptr;
    void OnEnable() override;
};
