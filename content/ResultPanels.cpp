/*
 * Builds three overlays under the given parent transform: win, lose and a keep-going message. Each
 * finished panel is handed to the UI controller through one of its fields. The win and lose
 * buttons both call GameManager::Restart.
 */
#include "content/ResultPanels.h"

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/GameManager.h"
#include "ui/UIController.h"

namespace Content {

void BuildResultPanels(Transform* c, UIController* ui) {
    RectTransform* win = UiPanel(c, "PanelWin", {0, 0, 0, 0.55f}, false);
    UiText(win->transform, "Title", "过关! Level complete", {0.1f, 0.6f}, {0.9f, 0.7f}, 72,
           {1, 0.9f, 0.3f, 1});
    UiButton(win->transform, "BtnContinue", "继续 Continue", {0.25f, 0.3f}, {0.75f, 0.38f},
             {0.2f, 0.7f, 0.3f, 1})
        ->onClick.AddListener([] {
            // The manager is looked up at click time, so the listener captures nothing and a click
            // without a manager does nothing.
            if (GameManager* gm = GameManager::Instance()) gm->Restart();
        });
    ui->m_PanelWin = win->gameObject;

    RectTransform* lose = UiPanel(c, "PanelLose", {0, 0, 0, 0.55f}, false);
    UiText(lose->transform, "Title", "失败 Out of luck", {0.1f, 0.6f}, {0.9f, 0.7f}, 72, {1, 0.4f, 0.4f, 1});
    UiButton(lose->transform, "BtnRetry", "再试 Retry", {0.25f, 0.3f}, {0.75f, 0.38f},
             {0.85f, 0.35f, 0.3f, 1})
        ->onClick.AddListener([] {
            if (GameManager* gm = GameManager::Instance()) gm->Restart();
        });
    ui->m_PanelLose = lose->gameObject;

    // Has no button and a clear background, so this panel only shows its text.
    RectTransform* revive = UiPanel(c, "PanelContinueDead", Color::clear(), false);
    UiText(revive->transform, "Hint", "继续跑! Keep going", {0.1f, 0.45f}, {0.9f, 0.55f}, 64);
    ui->panelContinueDead = revive->gameObject;

}

}  // namespace Content
