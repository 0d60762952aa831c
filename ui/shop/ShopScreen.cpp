// The skin shop's screen in the hub: the runner turns to face the camera while it is open and its
// preview shows the worn skin's five looks in turn.
#include "game/player/PlayerController.h"
#include "publisher/StaticStringConst.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"
#include "ui/shop/ShopNames.h"
#include "ui/shop/ShopPanels.h"

namespace Screens {

const SideScreenDef& ShopScreen() {
    static const SideScreenDef screen{
        .name = "Shop",
        .panel = "PanelShop",
        .title = "商店 Skin shop",
        .accent = Hub::kPink,
        .button = {.name = "BtnShop",
                   .label = "商店 Shop",
                   .min = {0.03f, 0.5f},
                   .max = {0.27f, 0.56f},
                   .color = Hub::kPink},
        .buttonField = &UIController::m_ShopBtn,
        .panelField = &UIController::m_ShopPanel,
        .hidesMenu = true,
        .openEvent = StaticStringConst::Event_Click_Cloth,
        .onOpen =
            [](UIController&) {
                if (PlayerController* p = PlayerController::Instance()) p->SetOnShop();
            },
        .onClose =
            [](UIController&) {
                if (PlayerController* p = PlayerController::Instance()) p->SetCloseShop();
            },
        .buildPanel = ShopPanel,
        .keys = {},
        .events = ShopNames::kEventRows,
    };
    return screen;
}

}  // namespace Screens
