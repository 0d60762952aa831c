/*
 * Runs the overlay's two steps from one coroutine, started anew on each activation.
 */
#include "ui/results/ContinueWhenDead.h"

#include "engine/core/GameObject.h"
#include "game/player/PlayerController.h"

void ContinueWhenDead::OnEnable() {
    StartCoroutine(Play());
}

Routine ContinueWhenDead::Play() {
    co_await WaitForSeconds{kControlAt};
    TurnOnControl();
    // Both constants count from the start, so this waits the difference: 1.0 - 0.5 = 0.5 s.
    co_await WaitForSeconds{kHideAt - kControlAt};
    Disable();
}

void ContinueWhenDead::TurnOnControl() {
    if (PlayerController* p = PlayerController::Instance()) p->EnableControl();
}

void ContinueWhenDead::Disable() {
    gameObject->SetActive(false);
}
