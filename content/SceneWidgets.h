#pragma once
// Small pieces of the game scene that carry no game state: the screen area that is the hold
// control, the menu title shown while a level waits, and the backdrop that keeps centred under the
// runner like a distant sky.
#include "engine/core/Component.h"
#include "engine/gui/PointerEvents.h"

class GameObject;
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
