// The stock game's screen in the hub, with the pointer at its button and the stock tutorial
// counter that opening it advances.
#include <climits>

#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "publisher/StaticStringConst.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"
#include "ui/stock/StockNames.h"
#include "ui/stock/StockPanel.h"

namespace Screens {

namespace {

// Remote value: the hub button shows only while it is 1.
constexpr IntKey kCfShowButtonStock{"cf_show_button_stock", 1};

void AdvanceTutorial(UIController& ui) {
    int counter = PlayerPrefsUtil::FirstTutStock();
    if (counter >= 2 && counter < INT_MAX) PlayerPrefsUtil::SetFirstTutStock(++counter);
    if (counter == 1) {
        PlayerPrefsUtil::SetFirstTutStock(2);
        if (ui.m_TutStock) ui.m_TutStock->SetActive(false);
    }
}
}  // namespace

const SideScreenDef& StockScreen() {
    static const SideScreenDef screen{
        .name = "Stock",
        .panel = "PanelStock",
        .title = "股票 Stock game",
        .accent = Hub::kGreen,
        .button = {.name = "BtnStock",
                   .label = "股票 Stock",
                   .min = {0.03f, 0.58f},
                   .max = {0.27f, 0.64f},
                   .color = Hub::kGreen},
        .buttonField = &UIController::m_BtnStock,
        .panelField = &UIController::stockPanel,
        .remoteFlag = &kCfShowButtonStock,
        .openEvent = StaticStringConst::Event_Click_Stock,
        .onOpen = AdvanceTutorial,
        .buildPanel = StockPanel,
        .decorateButton = [](Button* button,
                             UIController& ui) { ui.m_TutStock = Pointer(button->transform, "TutStock"); },
        .events = StockNames::kEventRows,
    };
    return screen;
}

}  // namespace Screens
