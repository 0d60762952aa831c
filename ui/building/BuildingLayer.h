#pragma once
// BuildingScreen: the building hub's 2D layer and its course. It rides on the pooled hub ("Building")
// and drives the hub's panel on the canvas ("PanelBuilding": back, mode buttons, the items' panels,
// the tutorial hand, the free-upgrade popup) and the hub's own cloud overlay ("BuildingClouds").
//
// Shown (spawned): the hub's clouds part over 0.7 s, then the panel and the music "BgGarden2".
// Back: during the first visit the hand points at the first building again; after it, the clouds
// close, the menu takes over (UIController::onclickBtnBack) and the hub goes back to the pool.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

class BuildingController;
class CameraHandler;
class GameObject;
class Item;
class UpGradeFreePopup;

class BuildingScreen : public Component {
public:
    static BuildingScreen* Instance();
    // Where the tutorial hand stands (canvas units from the screen centre) and how it is turned.
    static constexpr Vector3 kHandAtBuilding{-67, -56, 0};
    static constexpr Vector3 kHandAtPanel{106, 28, 0};
    static constexpr float kHandAtPanelAngle = 113.7f;

    GameObject* CloudSTransition2 = nullptr;
    GameObject* buildingScreen = nullptr;  // the hub's panel
    GameObject* townTouch = nullptr;       // its backdrop, which takes the presses on the town
    GameObject* buttonBack = nullptr;
    GameObject* buttonUpgrade = nullptr;  // mode buttons: upgrade mode / view mode
    GameObject* buttonView = nullptr;
    GameObject* buttonAdd500 = nullptr;  // with the developer options only
    UpGradeFreePopup* UpgradeFree = nullptr;
    GameObject* HandTut = nullptr;
    std::vector<Item*> items;  // by id
    int currentID = 0;         // 1-based index into items of the popup's building

    BuildingController* controller = nullptr;
    CameraHandler* cameraHandler = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The back control.
    void OnButtonBack();
    // Mode buttons: upgrade mode shows the buildings' stars and takes taps; view mode only looks.
    void OnButtonUpgrade();
    void OnButtonView();
    // Test money (the developer options' builds only).
    void OnButtonAdd500();

    // A tap on a building (its collider, or its stars).
    void TapItem(Item* item);
    Item* ItemById(int id) const;

    void ShowHand(Vector3 at, float angleZ);
    void HideHand();
    // The first upgrade ends the first visit: the flag at once, the camera back 4 s later.
    void OnFirstUpgrade();
    // The popup's building, or null.
    Item* PopupItem() const;

    bool leaving() const { return m_Leaving; }

private:
    void Link();
    void ShowMode(GameObject* show, GameObject* hide);
    void SetViewMode(bool view);
    void OfferFreeUpgrade();
    Routine HubStart();
    Routine Leave();
    Routine CameraHomeLater();
    bool m_Leaving = false;
    bool m_CameraHomePending = false;
};
