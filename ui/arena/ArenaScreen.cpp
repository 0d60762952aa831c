// The money-grab arena's screen: a pooled set piece ("MiniGame") entered and left behind the
// menu's cloud transition, and its screen over the scene. The arena has no opener of its own in
// the flow: the hub offers it.
#include "ui/HubWidgets.h"
#include "ui/SideScreens.h"
#include "ui/arena/ArenaBuild.h"
#include "ui/arena/ArenaNames.h"
#include "ui/arena/MiniGameHud.h"
#include "ui/menu/UIController.h"

namespace Screens {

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
        .setPiece = ArenaNames::kSetPiece,
        .buildSetPiece = BuildMiniGame,
        .templates = ArenaCarKinds(),
        .buildPanel = BuildMiniGamePanel,
    };
    return screen;
}

}  // namespace Screens
