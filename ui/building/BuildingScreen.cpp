// The building hub's screen: a pooled set piece ("Building", the town) entered and left behind the
// menu's cloud transition and its own, its panel over the town, and the hub button that the level
// rule shows from level 6.
#include "content/Parts.h"
#include "data/GameRes.h"
#include "data/PlayerPrefsBase.h"
#include "data/PrefsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "ui/AttentionPulse.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreens.h"
#include "ui/building/BuildingLayer.h"
#include "ui/building/BuildingNames.h"
#include "ui/building/BuildingPanel.h"
#include "ui/building/CheckBuilding.h"
#include "ui/building/HubTown.h"
#include "ui/menu/UIController.h"

namespace Screens {

namespace {

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// From level 6 the button shows unless the first launch left it to the remote flag (stored 2).
void LevelRule(UIController& ui) {
    if (GameRes::Level() < 6) {
        Show(ui.m_BtnBuilding, false);
        return;
    }
    PlayerPrefsBase& prefs = PlayerPrefsBase::Instance();
    int enabled = prefs.getInt(PrefKeys::kHasEnableBuilding);
    if (enabled == -1 || enabled == 1 || prefs.getInt(BuildingNames::kCfShowBuilding) == 1) {
        prefs.setInt(PrefKeys::kHasEnableBuilding, 1);
        Show(ui.m_BtnBuilding, true);
        if (GameRes::FirstBuilding() == 0) Show(ui.TutBuilding, true);
    }
}

void Decorate(Button* button, UIController& ui) {
    AddGlowHalo(button->transform, {1, 0.85f, 0.3f, 0.9f});
    button->gameObject->AddComponent<AttentionPulse>()->SetEnabled(false);
    ui.TutBuilding = Pointer(button->transform, "TutBuilding");
    auto* check = button->gameObject->AddComponent<CheckBuilding>();
    check->hand = Pointer(button->transform, "Hand");
}

// The hub leaves its own way (and not at all during the first visit).
bool Back(UIController&) {
    ::BuildingScreen* hub = ::BuildingScreen::Instance();
    if (!hub || !hub->isActiveAndEnabled()) return false;
    hub->OnButtonBack();
    return true;
}

}  // namespace

const SideScreenDef& BuildingScreen() {
    static const SideScreenDef screen{
        .name = "Building",
        .panel = "PanelBuilding",
        .title = "建筑 Town",
        .accent = Hub::kOrange,
        .button = {.name = "BtnBuilding",
                   .label = "建筑 Build",
                   .min = {0.73f, 0.82f},
                   .max = {0.97f, 0.88f},
                   .color = Hub::kOrange,
                   .startsHidden = true},
        .buttonField = &UIController::m_BtnBuilding,
        .atLevel = LevelRule,
        .open = [](UIController& ui) { ui.onclickBtnBuilding(); },
        // Only when the hub is not out (its own back leaves otherwise).
        .close = [](UIController& ui) { ui.onclickBtnBack(); },
        .back = Back,
        .setPiece = "Building",
        .buildSetPiece = HubTown::BuildHub,
        .buildPanel = BuildBuildingPanel,
        .decorateButton = Decorate,
        .keys = BuildingNames::kKeyRows,
        .events = BuildingNames::kEventRows,
    };
    return screen;
}

}  // namespace Screens
