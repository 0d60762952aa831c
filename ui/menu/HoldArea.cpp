/*
 * Passes press and release on to the current runner, and does nothing without one.
 */
#include "ui/menu/HoldArea.h"

#include "game/player/PlayerController.h"

void HoldArea::OnPointerDown(const PointerEventData&) {
    if (PlayerController* p = PlayerController::Instance()) p->BtnJumpDown();
}

void HoldArea::OnPointerUp(const PointerEventData&) {
    if (PlayerController* p = PlayerController::Instance()) p->BtnJumpUp();
}
