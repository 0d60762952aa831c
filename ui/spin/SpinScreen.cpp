// The spin wheel's screen in the hub; the badge on its button shows while free spins are left.
#include "engine/gui/Button.h"
#include "publisher/StaticStringConst.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"
#include "ui/spin/SpinNames.h"
#include "ui/spin/SpinPanel.h"
#include "ui/spin/SpinPanelBuild.h"

namespace Screens {

namespace {

// Not while the wheel turns; over the prize, back collects it.
bool Back(UIController&) {
    SpinPanel* panel = SpinPanel::Instance();
    return panel && !panel->TryClose();
}

}  // namespace

const SideScreenDef& SpinScreen() {
    static const SideScreenDef screen{
        .name = "Spin",
        .panel = "PanelSpin",
        .title = "转盘 Lucky spin",
        .accent = Hub::kOrange,
        .button = {.name = "BtnSpin",
                   .label = "转盘 Spin",
                   .min = {0.03f, 0.74f},
                   .max = {0.27f, 0.8f},
                   .color = Hub::kOrange},
        .buttonField = &UIController::m_BtnSpin,
        .panelField = &UIController::spinPanel,
        .remoteFlag = &SpinNames::kCfShowButtonSpin,
        .hidesMenu = true,
        .openEvent = StaticStringConst::Event_Click_Luck,
        .back = Back,
        .buildPanel = BuildSpinPanel,
        .decorateButton =
            [](Button* button, UIController& ui) {
                ui.iconNotifySpin = Badge(button->transform, "Notify", "1", Hub::kRed);
            },
        .events = SpinNames::kEventRows,
    };
    return screen;
}

}  // namespace Screens
