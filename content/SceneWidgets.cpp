#include "content/SceneWidgets.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "game/player/PlayerController.h"

void HoldArea::OnPointerDown(const PointerEventData&) {
    if (PlayerController* p = PlayerController::Instance()) p->BtnJumpDown();
}

void HoldArea::OnPointerUp(const PointerEventData&) {
    if (PlayerController* p = PlayerController::Instance()) p->BtnJumpUp();
}

void BackdropFollow::LateUpdate() {
    if (!target) return;
    // The scenery stands hundreds of units away: a lag of a few units is never seen, and moving
    // its many objects every frame would be.
    Vector3 t = target->position();
    Vector3 p = transform->position();
    float dx = t.x - p.x, dz = t.z - p.z;
    if (dx * dx + dz * dz > 12 * 12) transform->SetPosition({t.x, p.y, t.z});
}

void ReadyPanel::LateUpdate() {
    if (!target) return;
    GameManager* gm = GameManager::Instance();
    bool ready = gm && gm->GetStateGame() == StateGame::Ready && !gm->m_IsStartGame;
    if (target->activeSelf() != ready) target->SetActive(ready);
}
