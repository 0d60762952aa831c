// The money-grab arena's screen: a pooled set piece ("MiniGame") entered and left behind the
// menu's cloud transition. The arena has no opener of its own in the flow: the hub offers it.
#include <fmt/format.h>

#include <cmath>

#include "content/Parts.h"
#include "engine/core/GameObject.h"
#include "ui/HubWidgets.h"
#include "ui/ShowPanelWhileActive.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"

namespace Screens {

namespace {

GameObject* BuildArena() {
    using Content::Part;
    GameObject* root = GameObject::Create("MiniGame");
    Part(root->transform(), "Floor", PrimitiveType::Cylinder, {0, -0.2f, 8}, {16, 0.2f, 16},
         {0.85f, 0.75f, 0.5f, 1});
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * 30 * Mathf::Deg2Rad;
        Part(root->transform(), fmt::format("Post{}", i), PrimitiveType::Cube,
             {8 * std::cos(a), 0.6f, 8 + 8 * std::sin(a)}, {0.5f, 1.2f, 0.5f}, {0.9f, 0.3f, 0.3f, 1});
    }
    root->AddComponent<ShowPanelWhileActive>()->panelPath = "Canvas/PanelMiniGame";
    return root;
}

}  // namespace

const SideScreenDef& ArenaScreen() {
    static const SideScreenDef screen{
        .name = "Arena",
        .panel = "PanelMiniGame",
        .title = "抢钱 Money grab",
        .accent = Hub::kRed,
        .button = {.name = "BtnMiniGame",
                   .label = "抢钱 Grab",
                   .min = {0.73f, 0.58f},
                   .max = {0.97f, 0.64f},
                   .color = Hub::kOrange},
        .open = [](UIController& ui) { ui.OpenMinigame(); },
        .close =
            [](UIController& ui) {
                ui.DespawnMiniGame();
                ui.CloseMinigame();
            },
        .setPiece = "MiniGame",
        .buildSetPiece = BuildArena,
    };
    return screen;
}

}  // namespace Screens
