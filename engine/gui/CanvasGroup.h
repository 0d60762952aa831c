#pragma once
// Fades and gates a whole subtree: alpha multiplies every Graphic below, interactable gates the
// Selectables, blocksRaycasts lets pointer hits through when off.
#include "engine/core/Component.h"

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups above this one are not consulted.
    bool ignoreParentGroups = false;

    // What the groups at and above `obj` allow (enabled groups only).
    static float AlphaFor(const GameObject* obj);
    static bool InteractableFor(const GameObject* obj);
    static bool BlocksRaycastsFor(const GameObject* obj);

    CanvasGroup();
    ~CanvasGroup() override;
};
