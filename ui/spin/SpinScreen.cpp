// The spin wheel's screen in the hub; the badge on its button shows while free spins are left.
#include "engine/gui/Button.h"
#include "publisher/StaticStringConst.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"

namespace Screens {

namespace {
// Remote value: the hub button shows only while it is 1.
constexpr IntKey kCfShowButtonSpin{"cf_show_button_spin", 1};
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
        .remoteFlag = &kCfShowButtonSpin,
        .hidesMenu = true,
        .openEvent = StaticStringConst::Event_Click_Luck,
        .decorateButton =
            [](Button* button, UIController& ui) {
                ui.iconNotifySpin = Badge(button->transform, "Notify", "1", Hub::kRed);
            },
    };
    return screen;
}

}  // namespace Screens
