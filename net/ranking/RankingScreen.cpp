// The leaderboard's screen in the hub: the global and the country list (net/ranking/RankPanel).
#include "net/ranking/RankingPanel.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"

namespace Screens {

namespace {
// Remote value: the hub button shows only while it is 1.
constexpr IntKey kCfShowButtonRanking{"cf_show_button_ranking", 1};
}  // namespace

const SideScreenDef& RankingScreen() {
    static const SideScreenDef screen{
        .name = "Ranking",
        .panel = "PanelRanking",
        .title = "排行 Ranking",
        .accent = Hub::kPurple,
        .button = {.name = "BtnRank",
                   .label = "排行 Rank",
                   .min = {0.03f, 0.82f},
                   .max = {0.27f, 0.88f},
                   .color = Hub::kPurple,
                   .inHubBlock = true},
        .buttonField = &UIController::m_BtnRank,
        .panelField = &UIController::rankingPanel,
        .remoteFlag = &kCfShowButtonRanking,
        .hidesLevel = true,
        .hidesCharacter = true,
        .buildPanel = RankingPanel,
    };
    return screen;
}

}  // namespace Screens
