/*
 * Lets a headless run or an automatic player read the level and work its controls. It keeps no
 * state: each call fetches the manager, runner, level or UI again and tests it for null, so reads
 * fall back to defaults and presses do nothing while these are absent. The value of PendingChoice
 * tells which call answers it: 1 takes StopBonusBar, 2 takes ChooseAction.
 */
#include "autoplay/RunDriver.h"

#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "ui/menu/UIController.h"
#include "ui/powerbar/BtnChooseOpt.h"
#include "ui/powerbar/PowerBar.h"
#include "ui/results/GameCompleted.h"

namespace RunDriver {

RunState Read() {
    RunState s;
    GameManager* gm = GameManager::Instance();
    PlayerController* p = gm && gm->player ? gm->player : PlayerController::Instance();
    if (gm) {
        s.ended = gm->levelResult() != 0;
        s.won = gm->levelResult() > 0;
        s.level = gm->levelPlayed() > 0 ? gm->levelPlayed() : GameRes::Level();
    }
    if (p) {
        s.statusName = p->GetStatus();
        s.statusIndex = static_cast<int>(p->m_PlayerStatus);
        s.moneyEarned = p->m_MoneyEarn;
        s.moneyAtFinishLine = p->moneyAtFinishLine();
        if (p->landed()) s.finishCube = p->landedCube();
    }
    if (LoadMap* lm = LoadMap::Instance()) {
        s.buildOk = lm->lastBuildOk();
        // An ending met on the way wins over the map's own, so a Tower map whose runner met a
        // Board reads as a board; a met ending of Tower defers to m_Ending.
        s.ending = LevelEndingName(lm->endingMet() != LevelEnding::Tower ? lm->endingMet() : lm->m_Ending);
    }
    if (UIController* ui = UIController::Instance()) {
        s.resultsShown = ui->winShown || ui->loseShown;
        if (ui->m_PanelWin)
            if (GameCompleted* results = ui->m_PanelWin->GetComponent<GameCompleted>())
                s.banked = results->BankedTotal();
    }
    return s;
}

void Press() {
    // The press that taps the hold tutorial away is also the hold.
    if (UIController* ui = UIController::Instance()) ui->TutorialClick();
    if (PlayerController* p = PlayerController::Instance()) p->BtnJumpDown();
}

void Release() {
    if (PlayerController* p = PlayerController::Instance()) p->BtnJumpUp();
}

void TapToPlay() {
    if (UIController* ui = UIController::Instance(); ui && ui->m_TapToPlay) {
        ui->MainClick();
        return;
    }
    Press();
    Release();
}

int GameState() {
    GameManager* gm = GameManager::Instance();
    return gm ? static_cast<int>(gm->GetStateGame()) : -1;
}

int PendingChoice() {
    UIController* ui = UIController::Instance();
    if (!ui) return 0;
    // The bar is tested first, so it wins if both panels are active.
    if (ui->powerBar && ui->powerBar->activeInHierarchy()) return 1;
    if (ui->chooseOt2 && ui->chooseOt2->activeInHierarchy()) return 2;
    return 0;
}

void StopBonusBar() {
    UIController* ui = UIController::Instance();
    if (!ui || !ui->powerBar) return;
    if (PowerBar* bar = ui->powerBar->GetComponentInChildren<PowerBar>()) bar->StopRotate();
}

void ChooseAction(int n) {
    UIController* ui = UIController::Instance();
    if (ui && ui->chooseOt2)
        for (BtnChooseOpt* b : ui->chooseOt2->GetComponentsInChildren<BtnChooseOpt>())
            if (b->m_NumChosen == n) {
                // Stops at the first match; going on would start the action again through the
                // fallback below.
                b->OnClick();
                return;
            }
    // No button took the click, so the chooser is hidden by hand before the action starts.
    if (ui && ui->chooseOt2) ui->chooseOt2->SetActive(false);
    if (PlayerController* p = PlayerController::Instance()) p->ActionChooseOpt2(n);
}

}  // namespace RunDriver
