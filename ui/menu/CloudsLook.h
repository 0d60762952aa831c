#pragma once
// The cloud overlay's look: clouds close over the screen while its animator plays
// "CloudsTransitionIn" and part while it plays "CloudsTransitionOut". Scene sets: clouds (their
// open positions are where they stand when the overlay is built, off the screen's edges).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RectTransform;

class CloudsLook : public Component {
public:
    std::vector<RectTransform*> clouds;
    void Awake() override;
    void LateUpdate() override;

private:
    std::vector<Vector2> m_Open;
};
