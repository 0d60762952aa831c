// The building hub's screen: a pooled set piece ("Building") entered and left behind the menu's
// cloud transition, and the hub button that the level rule shows from level 6.
#include <fmt/format.h>

#include "content/Parts.h"
#include "data/GameRes.h"
#include "data/PlayerPrefsBase.h"
#include "data/PrefsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Light.h"
#include "engine/gui/Button.h"
#include "ui/AttentionPulse.h"
#include "ui/HubWidgets.h"
#include "ui/ShowPanelWhileActive.h"
#include "ui/SideScreens.h"
#include "ui/building/BuildingNames.h"
#include "ui/building/CheckBuilding.h"
#include "ui/menu/UIController.h"

namespace Screens {

namespace {

using Content::Node;
using Content::Part;

// For now a small set piece whose screen is the canvas panel shown while it is out.
GameObject* BuildHub() {
    GameObject* root = GameObject::Create("Building");
    Part(root->transform(), "Ground", PrimitiveType::Cube, {0, -0.25f, 8}, {30, 0.5f, 30},
         {0.45f, 0.7f, 0.4f, 1});
    const Color colors[] = {{0.95f, 0.8f, 0.5f, 1}, {0.7f, 0.8f, 0.95f, 1}, {0.95f, 0.6f, 0.55f, 1}};
    for (int i = 0; i < 3; ++i) {
        float x = -6.f + 6.f * static_cast<float>(i), h = 3.f + 2.f * static_cast<float>(i);
        GameObject* house = Node(root->transform(), fmt::format("House{}", i), {x, 0, 12});
        Part(house->transform(), "Body", PrimitiveType::Cube, {0, h / 2, 0}, {4, h, 4}, colors[i]);
        Part(house->transform(), "Roof", PrimitiveType::Cube, {0, h + 0.3f, 0}, {4.4f, 0.6f, 4.4f},
             {0.55f, 0.3f, 0.25f, 1});
    }
    // The hub's lighting preset turns the runner's sun off; the hub brings its own.
    GameObject* sun = Node(root->transform(), "Sun", {}, {45, 30, 0});
    auto* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Hard;
    light->intensity = 0.9f;
    root->AddComponent<ShowPanelWhileActive>()->panelPath = "Canvas/PanelBuilding";
    return root;
}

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
    button->gameObject->AddComponent<AttentionPulse>()->SetEnabled(false);
    ui.TutBuilding = Pointer(button->transform, "TutBuilding");
    auto* check = button->gameObject->AddComponent<CheckBuilding>();
    check->hand = Pointer(button->transform, "Hand");
}

}  // namespace

const SideScreenDef& BuildingScreen() {
    static const SideScreenDef screen{
        .name = "Building",
        .panel = "PanelBuilding",
        .title = "建筑 Building hub",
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
        .close = [](UIController& ui) { ui.onclickBtnBack(); },
        .setPiece = "Building",
        .buildSetPiece = BuildHub,
        .decorateButton = Decorate,
        .keys = BuildingNames::kKeyRows,
        .events = BuildingNames::kEventRows,
    };
    return screen;
}

}  // namespace Screens
