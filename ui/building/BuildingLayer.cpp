/*
 * Runs a visit to the hub from the clouds parting to the return to the pool. Awake finds the
 * canvas pieces by name and sorts the buildings; OnEnable resets the panel, hand and mode and
 * starts HubStart, which shows the panel and may offer the free upgrade. OnButtonBack decides
 * whether Leave may run, and OnDisable puts back what an interrupted visit left behind. Missing
 * canvas pieces stay null and are skipped by the helpers, so the hub also runs with part of its
 * panel absent.
 */
#include "ui/building/BuildingLayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/GameRes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/tween/TweenFactories.h"
#include "ui/building/BuildingController.h"
#include "ui/building/BuildingNames.h"
#include "ui/building/CameraHandler.h"
#include "ui/building/HubTown.h"
#include "ui/building/Item.h"
#include "ui/building/UpGradeFreePopup.h"
#include "ui/menu/UIController.h"
#include "ui/settings/AudioManager.h"

namespace {

BuildingScreen* g_instance = nullptr;
constexpr float kCloudStep = 0.7f;

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

GameObject* ChildObject(Transform* t, const char* path) {
    Transform* c = t ? t->Find(path) : nullptr;
    return c ? c->gameObject : nullptr;
}

}  // namespace

BuildingScreen* BuildingScreen::Instance() {
    return g_instance;
}

void BuildingScreen::Awake() {
    g_instance = this;
    Link();
    items = gameObject->GetComponentsInChildren<Item>(true);
    // The order matters beyond lookup: currentID is a 1-based position in this list, and equal
    // prices in OfferFreeUpgrade go to the lower id.
    std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) { return a->id < b->id; });
}

void BuildingScreen::OnDestroy() {
    // A newer instance may have taken the pointer already; it must not be cleared by the old one.
    if (g_instance == this) g_instance = nullptr;
}

// The hub's pieces on the menu's canvas.
void BuildingScreen::Link() {
    // Null is passed down the chain: without a menu there is no canvas, then no panel, and each
    // field ends up null.
    UIController* ui = UIController::Instance();
    Transform* canvas = ui ? ui->transform : nullptr;
    Transform* panel = canvas ? canvas->Find(BuildingNames::kPanel) : nullptr;
    buildingScreen = panel ? panel->gameObject : nullptr;
    CloudSTransition2 = ChildObject(canvas, BuildingNames::kClouds);
    townTouch = ChildObject(panel, "TownTouch");
    buttonBack = ChildObject(panel, "BtnBack");
    buttonUpgrade = ChildObject(panel, "BtnModeUpgrade");
    buttonView = ChildObject(panel, "BtnModeView");
    buttonAdd500 = ChildObject(panel, "BtnAdd500");
    HandTut = ChildObject(panel, "HandTut");
    GameObject* popup = ChildObject(panel, "UpgradeFree");
    UpgradeFree = popup ? popup->GetComponent<UpGradeFreePopup>() : nullptr;
    // The test money goes with the developer options.
    Show(buttonAdd500, canvas && canvas->Find("PanelDevOptions"));
}

void BuildingScreen::OnEnable() {
    m_Leaving = false;
    // The panel stays hidden until HubStart has waited out the clouds.
    Show(buildingScreen, false);
    HideHand();
    SetViewMode(false);
    StartCoroutine(HubStart());
}

Routine BuildingScreen::HubStart() {
    Show(CloudSTransition2, true);
    if (Animator* a = CloudSTransition2 ? CloudSTransition2->GetComponent<Animator>() : nullptr)
        a->CrossFade("CloudsTransitionOut", 0);
    co_await WaitForSeconds{kCloudStep};
    Show(CloudSTransition2, false);
    Show(buildingScreen, true);
    AudioManager::Instance()->PlayMusic(BuildingNames::kMusic, 1, true);
    // Called after the panel is shown, since the popup is a child of it.
    OfferFreeUpgrade();
}

void BuildingScreen::OnDisable() {
    // Left before the camera went back after the first upgrade: it is back for the next visit.
    if (m_CameraHomePending && cameraHandler)
        cameraHandler->transform->SetLocalPosition(HubTown::kCameraHome);
    m_CameraHomePending = false;
    Show(buildingScreen, false);
    Show(CloudSTransition2, false);
    if (UpgradeFree) UpgradeFree->gameObject->SetActive(false);
    // CameraHandler::Update returns early while this is set, so leaving with the popup open would
    // otherwise freeze pan and zoom on the next visit.
    if (cameraHandler) cameraHandler->popupIsShow = false;
}

void BuildingScreen::OnButtonBack() {
    // Leave takes 0.7 s, and a second press in that time would start it twice. The flag is cleared
    // in OnEnable, when the hub comes out again.
    if (m_Leaving) return;
    // The popup takes the back press first: it closes, and the hub stays. Leaving needs another
    // press.
    if (UpgradeFree && UpgradeFree->shown()) {
        UpgradeFree->Close();
        return;
    }
    if (GameRes::FirstBuilding() == 0) {
        ShowHand(kHandAtBuilding, 0);
        return;
    }
    StartCoroutine(Leave());
}

Routine BuildingScreen::Leave() {
    m_Leaving = true;
    // No "Button" of its own: the menu's onclickBtnBack below plays it, and one press is one click.
    Show(CloudSTransition2, true);
    if (Animator* a = CloudSTransition2 ? CloudSTransition2->GetComponent<Animator>() : nullptr)
        a->CrossFade("CloudsTransitionIn", 0);
    Show(buildingScreen, false);
    // The menu takes over at the start of the wait, while the clouds are over the screen, and the
    // hub is despawned only after it.
    if (UIController* ui = UIController::Instance()) ui->onclickBtnBack();
    co_await WaitForSeconds{kCloudStep};
    Show(CloudSTransition2, false);
    // Back to the pool: this object goes inactive here, which ends this routine.
    if (UIController* ui = UIController::Instance()) ui->DespawnBuilding();
}

void BuildingScreen::ShowMode(GameObject* show, GameObject* hide) {
    if (hide) {
        // Stops a show or hide still running on this button, so that a quick change of mode does
        // not leave two tweens fighting over its scale.
        DOKill(hide->transform());
        // The button may be destroyed within the half second, so the callback holds a handle and
        // checks it.
        DOScale(hide->transform(), 0, 0.5f).OnComplete([h = Handle<GameObject>(hide)] {
            if (GameObject* go = h.get()) go->SetActive(false);
        });
    }
    if (show) {
        // A pending hide has to go before the button is activated, or its completion would switch
        // the button off again.
        DOKill(show->transform());
        show->transform()->SetLocalScale(Vector3::zero());
        show->SetActive(true);
        Sequence s = DOTween::Sequence();
        // Grows from 0 to 1.1, dips to 0.95 and settles at 1. The steps add up to 0.5 s, as long
        // as the other button's shrinking.
        s.Append(DOScale(show->transform(), 1.1f, 0.4f));
        s.Append(DOScale(show->transform(), 0.95f, 0.05f));
        s.Append(DOScale(show->transform(), 1, 0.05f));
        // Gives the sequence the target that the DOKill calls above look for; without it a later
        // call could not find it.
        s.SetTarget(show->transform());
    }
}

void BuildingScreen::SetViewMode(bool view) {
    // The button on show is the one that leads to the other mode: view mode shows buttonUpgrade,
    // upgrade mode shows buttonView.
    if (view)
        ShowMode(buttonUpgrade, buttonView);
    else
        ShowMode(buttonView, buttonUpgrade);
    if (controller) {
        // Open panels are closed before the "Items" node that holds them is switched off below.
        if (view) controller->HideAllPanels();
        controller->isview = view;
    }
    if (buildingScreen)
        if (Transform* t = buildingScreen->transform()->Find("Items")) t->gameObject->SetActive(!view);
}

void BuildingScreen::OnButtonUpgrade() {
    AudioManager::Instance()->PlayOneShot(BuildingNames::kSoundButton, 1);
    SetViewMode(false);
}

void BuildingScreen::OnButtonView() {
    AudioManager::Instance()->PlayOneShot(BuildingNames::kSoundButton, 1);
    SetViewMode(true);
}

void BuildingScreen::OnButtonAdd500() {
    if (UIController* ui = UIController::Instance()) ui->UpdateMoneyTotal(5000, true);
}

void BuildingScreen::TapItem(Item* item) {
    if (controller && !controller->isview) controller->TapItem(item);
}

Item* BuildingScreen::ItemById(int id) const {
    for (Item* i : items)
        if (i->id == id) return i;
    return nullptr;
}

Item* BuildingScreen::PopupItem() const {
    // 0 means that no building has been offered yet, so both ends of the range are checked before
    // the index is used.
    if (currentID < 1 || currentID > static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(currentID - 1)];
}

void BuildingScreen::ShowHand(Vector3 at, float angleZ) {
    if (!HandTut) return;
    HandTut->transform()->SetLocalPosition(at);
    HandTut->transform()->SetLocalEulerAngles({0, 0, angleZ});
    HandTut->SetActive(true);
}

void BuildingScreen::HideHand() {
    Show(HandTut, false);
}

void BuildingScreen::OnFirstUpgrade() {
    // Set before the wait, so that taps, the back control and CameraHandler::Update follow the
    // later-visit rules at once.
    GameRes::SetFirstBuilding(1);
    // The hub can be left during the 4 s, which ends the routine. While this is set, OnDisable
    // puts the camera home in its place.
    m_CameraHomePending = true;
    StartCoroutine(CameraHomeLater());
}

Routine BuildingScreen::CameraHomeLater() {
    co_await WaitForSeconds{4};
    m_CameraHomePending = false;
    if (cameraHandler) DOLocalMove(cameraHandler->transform, HubTown::kCameraHome, 1);
}

// After the first visit, when no building's upgrade is affordable: one building for an ad, the
// cheapest still to grow.
void BuildingScreen::OfferFreeUpgrade() {
    if (!UpgradeFree || GameRes::FirstBuilding() == 0) return;
    int best = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item* it = items[i];
        if (it->level() >= Item::kMaxLevel) continue;
        // One affordable building is enough to drop the whole offer. With 300 gold and prices 500,
        // 400, 400 the second building is chosen, as the comparison is strict; were the third
        // price 250, no popup would appear.
        if (GameRes::Gold() >= it->price()) return;
        if (best == 0 || it->price() < items[static_cast<size_t>(best - 1)]->price())
            best = static_cast<int>(i) + 1;
    }
    if (best == 0) return;
    currentID = best;
    const Item* it = items[static_cast<size_t>(best - 1)];
    // Fully grown buildings were skipped above, so level() is below Item::kMaxLevel here and there
    // is a next level to name.
    if (const HubTown::ItemDef* def = HubTown::Find(it->id); def && UpgradeFree->itemName)
        UpgradeFree->itemName->text =
            fmt::format("{}\n{} → {}", def->name, def->levels[it->level()], def->levels[it->level() + 1]);
    UpgradeFree->Show();
}
