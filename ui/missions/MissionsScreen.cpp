// The missions' screen in the hub; the badge on its button is driven by the missions (a mission
// that can be claimed).
#include "engine/gui/Button.h"
#include "publisher/StaticStringConst.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"
#include "ui/missions/MissionNames.h"
#include "ui/missions/MissionPanels.h"

namespace Screens {

namespace {
// Remote value: the hub button shows only while it is 1.
constexpr IntKey kCfShowButtonMission{"cf_show_button_mission", 1};
}  // namespace

const SideScreenDef& MissionsScreen() {
    static const SideScreenDef screen{
        .name = "Missions",
        .panel = "PanelMission",
        .title = "任务 Missions",
        .accent = Hub::kBlue,
        .button = {.name = "BtnMission",
                   .label = "任务 Tasks",
                   .min = {0.03f, 0.66f},
                   .max = {0.27f, 0.72f},
                   .color = Hub::kBlue},
        .buttonField = &UIController::m_BtnMission,
        .panelField = &UIController::missionPanel,
        .remoteFlag = &kCfShowButtonMission,
        .hidesMenu = true,
        .hidesLevel = true,
        .openEvent = StaticStringConst::Event_Click_Mission,
        .buildPanel = MissionsPanel,
        .decorateButton =
            [](Button* button, UIController& ui) {
                ui.iconMsCompleted = Badge(button->transform, "Completed", "!", Hub::kRed);
            },
        .keys = {},
        .events = MissionNames::kEventRows,
    };
    return screen;
}

}  // namespace Screens
