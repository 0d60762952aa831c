/*
 * Shows one of two result panels: ShowUI hides both, then hands the win side to the WinFade
 * routine or starts the lose side's tweens itself, skipping parts that are null.
 */
#include "game/fight/FTEndUI.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Image.h"
#include "engine/tween/FieldTweens.h"

namespace FT {

void FTEndUI::ShowUI(bool isWin) {
    if (winPanel) winPanel->SetActive(false);
    if (losePanel) losePanel->SetActive(false);
    if (isWin) {
        if (!winPanel) return;
        winPanel->SetActive(true);
        StartCoroutine(WinFade());
        return;
    }
    if (!losePanel) return;
    losePanel->SetActive(true);
    if (loseGroup) {
        // Set back to transparent first, so showing the panel again repeats the fade.
        loseGroup->alpha = 0;
        DOFieldFloat(loseGroup, &loseGroup->alpha, 1, 1);
    }
    if (loseImage) {
        loseImage->color = {0, 0, 0, 0.5f};
        DOFieldColor(loseImage, &loseImage->color, {0.4433962f, 0.0983001f, 0.0983001f, 0.5f}, 1);
    }
}

Routine FTEndUI::WinFade() {
    Transform* button = winButton ? winButton->transform : nullptr;
    if (winButton) winButton->interactable = false;
    if (button && button->childCount() > 0) button->GetChild(0)->gameObject->SetActive(false);
    if (winImage) {
        winImage->color = {0, 0, 0, 0};
        DOFieldColor(winImage, &winImage->color, {0, 0, 0, 1}, 2);
    }
    // As long as the image tween above, so the button and its first child come back when the fade
    // ends.
    co_await WaitForSeconds{2};
    if (winButton) winButton->interactable = true;
    if (button && button->childCount() > 0) button->GetChild(0)->gameObject->SetActive(true);
}

}  // namespace FT
