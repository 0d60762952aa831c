#pragma once
// Small pieces of the game scene that carry no game state: the screen area that is the hold
// control, the menu title shown while a level waits, and the backdrop that keeps centred under the
// runner like a distant sky.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gui/PointerEvents.h"

class GameObject;
class RectTransform;
class Transform;

// A full-screen interface element: pressing it is the runner's hold, releasing it lets go.
class HoldArea : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
};

// Keeps the title of the main menu up while a level waits for its first tap, and out of the way
// once the run is on (the menus proper come with the menu screens).
class ReadyPanel : public Component {
public:
    GameObject* target = nullptr;
    void LateUpdate() override;
};

// Follows the target on the ground plane (x, z), so distant scenery never comes near the road.
class BackdropFollow : public Component {
public:
    Transform* target = nullptr;
    void LateUpdate() override;
};

// The cloud overlay's look: clouds close over the screen while its animator plays
// "CloudsTransitionIn" and part while it plays "CloudsTransitionOut". Scene sets: clouds (their
// open positions are where they stand when the overlay is built, off the screen's edges).
class CloudsLook : public Component {
public:
    std::vector<RectTransform*> clouds;
    void Awake() override;
    void LateUpdate() override;

private:
    std::vector<Vector2> m_Open;
};

// Shows a canvas panel (by path) while this object is active: the screens of pooled scenes.
class ShowPanelWhileActive : public Component {
public:
    std::string panelPath;
    void OnEnable() override;
    void OnDisable() override;
};
