#pragma once
// Input on the building hub: a tap (a press and release without a drag) on a building ("Deco"
// collider) opens its upgrade panel, a tap elsewhere closes them all; the glow material pulses;
// the first visit (until the first upgrade) tops the money up to 1238 and flies the camera to the
// first building while the hand shows where to tap.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

class Camera;
class CameraHandler;
class Item;
class Material;

class BuildingController : public Component {
public:
    // The first visit tops the banked money up to this.
    static constexpr int kFirstVisitGold = 1238;

    Camera* CameraBuilding = nullptr;
    bool isview = false;            // taps are ignored
    std::shared_ptr<Material> mat;  // the pulsing highlight (the buildings' glow)
    Color colorPulse;
    CameraHandler* cameraHandler = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void TapItem(Item* item);
    void HideAllPanels();

private:
    Routine FirstVisit();
    static bool OnHubControl(Vector2 pointer);
    Color m_Color;
    Tween m_Pulse;
    Vector2 m_PressAt;
    bool m_PressIsTap = false;
};
