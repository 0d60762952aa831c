/*
 * Builds the level's on-screen interface and hands its changing parts to their users. The level
 * number, earned money and progress bar go to the UIController, the status bar to the player. The
 * hold prompt is a separate panel, kept by the controller as well.
 */
#include "ui/menu/InGamePanels.h"

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/player/PlayerController.h"
#include "services/LayoutHelpers.h"
#include "ui/menu/HoldArea.h"
#include "ui/menu/UIController.h"

namespace Screens {

using namespace Content;

void BuildInGameDisplay(Transform* c, UIController* ui, PlayerController* player) {
    // Invisible but covering the whole canvas, so a press anywhere on it reaches HoldArea.
    Image* hold = UiImage(c, "HoldArea", {0, 0}, {1, 1}, Color::clear());
    hold->gameObject->AddComponent<HoldArea>();

    RectTransform* inGame = UiPanel(c, "PanelInGame", Color::clear(), false);
    inGame->gameObject->AddComponent<CanvasPropertyOverrider>()->isSafeCanvas = true;
    Transform* ig = inGame->transform;
    UiText(ig, "LevelCaption", "关卡", {0.03f, 0.93f}, {0.17f, 0.98f}, 50);
    ui->m_LevelInGame = UiText(ig, "Level", "1", {0.17f, 0.93f}, {0.3f, 0.98f}, 56);
    ui->m_LevelInGame->alignment = TextAnchor::MiddleLeft;
    UiText(ig, "MoneyIcon", Icons::kMoney, {0.68f, 0.925f}, {0.76f, 0.965f}, 72, {0.3f, 0.75f, 0.35f, 1});
    ui->m_MoneyEarn = UiText(ig, "MoneyEarn", "0", {0.77f, 0.925f}, {0.97f, 0.965f}, 52);
    ui->m_MoneyEarn->alignment = TextAnchor::MiddleLeft;
    UiImage(ig, "ProgressBg", {0.15f, 0.9f}, {0.85f, 0.915f}, {0, 0, 0, 0.35f});
    Image* bar = UiImage(ig, "Progress", {0.15f, 0.9f}, {0.85f, 0.915f}, {0.3f, 0.85f, 0.4f, 1});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // Empty until progress is reported; the fill amount works on the Filled type set above.
    bar->SetFillAmount(0);
    ui->m_BarProgress = bar;
    ui->panelInGame = inGame->gameObject;

    // Sits beside the in-game panel, not inside it, so hiding that panel does not hide this bar.
    RectTransform* statusBar = UiNode(c, "StatusBar", {0.4f, 0.52f}, {0.6f, 0.532f});
    UiImage(statusBar->transform, "Back", {0, 0}, {1, 1}, {0, 0, 0, 0.4f});
    Image* fill = UiImage(statusBar->transform, "Fill", {0, 0}, {1, 1}, {1, 0, 0, 1});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    fill->raycastTarget = false;
    // Without a player the bar is still built but stays empty, as nothing else here keeps a
    // reference to it.
    if (player) player->m_BarStatus = fill;
}

void BuildHoldPrompt(Transform* c, UIController* ui) {
    // Game time stands still until the prompt is tapped away.
    RectTransform* tut = UiPanel(c, "HoldToMoveUp", {0, 0, 0, 0.35f}, false);
    // The listener checks a handle, so a tap after the controller is gone does nothing.
    Handle<UIController> uiHandle(ui);
    // The panel itself is the button, so a tap anywhere on it counts, not just on the hand.
    tut->gameObject->AddComponent<Button>()->onClick.AddListener([uiHandle] {
        if (UIController* u = uiHandle.get()) u->TutorialClick();
    });
    UiText(tut->transform, "Hint", "按住向上飞 Hold to fly up", {0.1f, 0.3f}, {0.9f, 0.38f}, 64);
    UiText(tut->transform, "Hand", Icons::kPointer, {0.4f, 0.17f}, {0.6f, 0.27f}, 160)->outline = true;
    ui->m_BtnHoldToMmoveUp = tut->gameObject;
}

}  // namespace Screens
