/*
 * Follows the pointer from press to release each frame and turns a release that still counts as a
 * tap into a ray from the hub camera. A building hit by the ray gets its panel opened, and other
 * hits close the open panels. Enabling starts the endless glow tween and, while
 * GameRes::FirstBuilding() is 0, the first-visit routine; disabling kills the tween. That flag is
 * read afresh at each step, so the same tap moves the hand during the first visit and flies the
 * camera after it.
 */
#include "ui/building/BuildingController.h"

#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenFactories.h"
#include "game/Tags.h"
#include "ui/building/BuildingLayer.h"
#include "ui/building/BuildingNames.h"
#include "ui/building/CameraHandler.h"
#include "ui/building/HubTown.h"
#include "ui/building/Item.h"
#include "ui/menu/UIController.h"

void BuildingController::Awake() {
    if (!mat) return;
    // The pulse writes into the material itself, so its starting color is kept here for OnEnable
    // to begin from. The far end of the pulse has the same RGB with alpha 125/255, about 0.49.
    m_Color = mat->color;
    colorPulse = m_Color;
    colorPulse.a = 125.0f / 255.0f;
}

void BuildingController::OnEnable() {
    if (mat) {
        Color c = m_Color;
        c.a = 1;
        mat->color = c;
        // The tween loops forever, so it holds the material weakly: once the material is gone the
        // getter yields white and the setter does nothing.
        std::weak_ptr<Material> m = mat;
        m_Pulse = DOTween::To(
                      [m] {
                          auto p = m.lock();
                          return p ? p->color : Color::white();
                      },
                      [m](Color v) {
                          if (auto p = m.lock()) p->color = v;
                      },
                      colorPulse, 1)
                      .SetLoops(-1, LoopType::Yoyo)
                      .SetTarget(this);
    }
    // A press made before the hub was last hidden must not turn into a tap on the next release.
    m_PressIsTap = false;
    if (GameRes::FirstBuilding() == 0) StartCoroutine(FirstVisit());
}

void BuildingController::OnDisable() {
    m_Pulse.Kill();
    if (GameRes::FirstBuilding() == 0) {
        if (CameraBuilding) {
            // The flight is killed first, or it would go on overwriting the position set below.
            DOKill(CameraBuilding->transform);
            CameraBuilding->transform->SetLocalPosition(HubTown::kCameraStart);
        }
        if (BuildingScreen* hub = BuildingScreen::Instance()) hub->HideHand();
    }
}

Routine BuildingController::FirstVisit() {
    const int gold = GameRes::Gold();
    // Tops up by the difference: 1000 gold gets 238, 1237 gets 1, and 1238 or more gets nothing.
    if (gold <= kFirstVisitGold - 1)
        if (UIController* ui = UIController::Instance()) ui->UpdateMoneyTotal(kFirstVisitGold - gold, true);
    co_await WaitForSeconds{1};
    if (!CameraBuilding) co_return;
    DOLocalMove(CameraBuilding->transform, HubTown::kCameraTutorial, 1).OnComplete([] {
        if (BuildingScreen* hub = BuildingScreen::Instance())
            hub->ShowHand(BuildingScreen::kHandAtBuilding, 0);
    });
}

// A tap on the hub's own controls (a panel, a button) is theirs, not the town's behind them.
bool BuildingController::OnHubControl(Vector2 pointer) {
    GameObject* top = EventSystem::RaycastTop(pointer);
    BuildingScreen* hub = BuildingScreen::Instance();
    // The backdrop is itself part of the panel, so without this exception the walk up the parents
    // would claim each tap on the town for the hub.
    if (!top || !hub || !hub->buildingScreen || top == hub->townTouch) return false;
    for (Transform* t = top->transform(); t; t = t->parent())
        if (t->gameObject == hub->buildingScreen) return true;
    return false;
}

void BuildingController::Update() {
    if (isview || !CameraBuilding) return;
    const Vector3 mouse = Input::mousePosition();
    const Vector2 pointer{mouse.x, mouse.y};
    if (Input::GetMouseButtonDown(0)) {
        m_PressAt = pointer;
        m_PressIsTap = true;
    }
    // A drag (panning) or a pinch is not a tap on what it ends over.
    EventSystem* events = EventSystem::current();
    const float slop = events ? events->pixelDragThreshold : 10.0f;
    // Checked on every held frame and never set back before the next press, so a drag that returns
    // to its starting point is still a drag.
    if ((Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) &&
        ((pointer - m_PressAt).magnitude() > slop || Input::touchCount() > 1))
        m_PressIsTap = false;
    if (!Input::GetMouseButtonUp(0)) return;
    const bool tap = m_PressIsTap;
    // Cleared before any of the returns below, so one press gives at most one tap.
    m_PressIsTap = false;
    if (!tap || OnHubControl(pointer)) return;

    Ray ray = CameraBuilding->ScreenPointToRay(mouse);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit) || !hit.collider) return;
    if (hit.collider->CompareTag(Tags::Deco)) {
        // The collider may sit on a part below the building, hence the search up the parents. A
        // "Deco" hit ends here even if no panel opens, so open panels stay.
        if (Item* item = hit.collider->gameObject->GetComponentInParent<Item>()) TapItem(item);
        return;
    }
    HideAllPanels();
}

void BuildingController::TapItem(Item* item) {
    // A building whose panel is open or that is fully grown ignores the tap, so the camera does
    // not fly to it again.
    if (!item || item->isShowUpgrade || item->level() >= Item::kMaxLevel) return;
    if (GameRes::FirstBuilding() != 0) {
        if (CameraBuilding) {
            DOKill(CameraBuilding->transform);
            DOMove(CameraBuilding->transform, item->transform->position() + HubTown::kItemZoomOffset, 1);
        }
        if (cameraHandler) cameraHandler->StartItemZoom();
    } else if (BuildingScreen* hub = BuildingScreen::Instance()) {
        hub->ShowHand(BuildingScreen::kHandAtPanel, BuildingScreen::kHandAtPanelAngle);
    }
    item->ShowUpgrade();
}

void BuildingController::HideAllPanels() {
    BuildingScreen* hub = BuildingScreen::Instance();
    if (!hub) return;
    for (Item* item : hub->items)
        if (item->isShowUpgrade) item->HideUpgrade();
}
