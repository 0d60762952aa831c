#include "content/SceneWidgets.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/gui/RectTransform.h"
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

void CloudsLook::Awake() {
    m_Open.clear();
    for (RectTransform* c : clouds) m_Open.push_back(c ? c->anchoredPosition() : Vector2{});
}

void CloudsLook::LateUpdate() {
    auto* anim = gameObject->GetComponent<Animator>();
    if (!anim) return;
    AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    float t = Mathf::Clamp01(info.normalizedTime);
    float closed = info.IsName("CloudsTransitionIn") ? t : info.IsName("CloudsTransitionOut") ? 1 - t : 0;
    // Ease so the clouds rush in and settle.
    closed = 1 - (1 - closed) * (1 - closed);
    for (size_t i = 0; i < clouds.size() && i < m_Open.size(); ++i)
        if (clouds[i]) clouds[i]->SetAnchoredPosition(m_Open[i] * (1 - closed));
}

namespace {
// Panels are found while hidden: the canvas first, then the panel under it.
GameObject* FindPanel(const std::string& path) {
    size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject : nullptr;
}
}  // namespace

void ShowPanelWhileActive::OnEnable() {
    if (GameObject* panel = FindPanel(panelPath)) panel->SetActive(true);
}

void ShowPanelWhileActive::OnDisable() {
    if (GameObject* panel = FindPanel(panelPath)) panel->SetActive(false);
}
