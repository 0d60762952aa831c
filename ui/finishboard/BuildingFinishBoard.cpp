/*
 * Takes over the runner at the end of a level and walks it around the board until the done button
 * wins. Leaving the entry trigger forwards calls Enter, which makes this the active board, shows
 * the joystick and closes the walls. Update then turns the stick into movement and animation each
 * frame, and DoneClick lets the runner go and ends the level. The display and the virtual axes are
 * shared, so a board resets them only as the active one or when its runner is done.
 */
#include "ui/finishboard/BuildingFinishBoard.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Input.h"
#include "engine/gui/Joystick.h"
#include "engine/physics/Collider.h"
#include "game/GameManager.h"
#include "game/Tags.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "ui/finishboard/BoardPanel.h"
#include "ui/settings/AudioManager.h"

namespace {
// The board whose runner the stick moves; the done button finds its target here.
Handle<BuildingFinishBoard> s_active;

// Rounds an axis to -1, 0 or 1: 0.6 gives 1, -0.7 gives -1, and exactly 0.5 still gives 0.
float Snap(float v) {
    return v > 0.5f ? 1.0f : (v < -0.5f ? -1.0f : 0.0f);
}
}  // namespace

BuildingFinishBoard* BuildingFinishBoard::Active() {
    return s_active.get();
}

GameObject* BuildingFinishBoard::JoystickDisplay() const {
    Transform* t = joystick ? joystick->transform->parent() : nullptr;
    t = t ? t->parent() : nullptr;
    return t ? t->gameObject : nullptr;
}

void BuildingFinishBoard::ShowDisplay(bool on) {
    if (GameObject* d = JoystickDisplay()) d->SetActive(on);
    // Hiding the stick under a finger could leave it pushed, so it is let go as well.
    if (!on && joystick) joystick->Release();
}

void BuildingFinishBoard::OnEnable() {
    if (BoardPanel* panel = BoardPanel::Instance(); panel && !joystick) joystick = panel->joystick;
    // Board shown: no display yet, the hint up, the walls open, nobody on it.
    if (s_active.get() != this) ShowDisplay(false);
    if (m_TutHandle) m_TutHandle->SetActive(true);
    for (Collider* c : m_BorderCollider)
        if (c) c->SetEnabled(false);
    m_IsOnBuilding = false;
    m_IsIdle = true;
    playerCtrl = nullptr;
    m_Steer = {};
    direction = Vector3::zero();
}

void BuildingFinishBoard::OnDisable() {
    // Another board going away must not hide the display from the one in use.
    if (s_active.get() == this) {
        s_active = Handle<BuildingFinishBoard>();
        ShowDisplay(false);
        Input::SetVirtualAxis("Horizontal", 0);
        Input::SetVirtualAxis("Vertical", 0);
    }
}

void BuildingFinishBoard::OnTriggerExit(Collider* other) {
    // Once the runner is on the board, crossing the strip again does not start a second entry.
    if (!other || m_IsOnBuilding || !other->gameObject->CompareTag(Tags::Player)) return;
    GameManager* gm = GameManager::Instance();
    PlayerController* runner = gm && gm->player ? gm->player : PlayerController::Instance();
    if (!runner || other->gameObject != runner->gameObject) return;
    // Leaving it backwards (a runner knocked back at the edge) is not arriving.
    Vector3 to = runner->transform->position() - transform->position();
    // The sign tells the side: on a board facing +z, a runner leaving at z 1.3 gives 1.3 and
    // enters, one pushed out at z -0.2 gives -0.2 and is ignored.
    if (Vector3::Dot(to, transform->forward()) <= 0) return;
    Enter(runner);
}

void BuildingFinishBoard::Enter(PlayerController* runner) {
    playerCtrl = runner;
    runner->PlayerInBuilding();
    s_active = this;
    ShowDisplay(true);
    // The runner is past the strip by now, so the front wall closes behind it.
    for (Collider* c : m_BorderCollider)
        if (c) c->SetEnabled(true);
    m_IsOnBuilding = true;
    m_IsIdle = true;
    if (LoadMap* lm = LoadMap::Instance()) lm->MarkEndingMet(LevelEnding::Board);
}

void BuildingFinishBoard::Update() {
    if (!playerCtrl || !m_IsOnBuilding) return;
    bool steered = m_Steer.magnitude() > 0;
    // A steer set by a program counts as a held pointer and takes precedence over the joystick.
    bool held = Input::GetMouseButton(0) || steered;
    Animator* anim = playerCtrl->m_Animtor;
    if (held) {
        Vector2 stick = steered ? m_Steer : (joystick ? joystick->Direction() : Vector2{});
        bool snapX = snapAxes || (joystick && joystick->snapX);
        bool snapY = snapAxes || (joystick && joystick->snapY);
        direction = {snapX ? Snap(stick.x) : stick.x, 0, snapY ? Snap(stick.y) : stick.y};
        // A press alone changes nothing: the run and the end of the hint wait for the first actual
        // push.
        if (m_IsIdle && direction.sqrMagnitude() > 0) {
            m_IsIdle = false;
            if (anim) anim->SetBool("IsRun", true);
            if (m_TutHandle) m_TutHandle->SetActive(false);
        }
    } else {
        direction = Vector3::zero();
        if (!m_IsIdle) {
            m_IsIdle = true;
            if (anim) {
                anim->SetBool("IsRun", false);
                // With bills in its hands only layer 2 is set to idle here; layer 0 is forced only
                // when the hands are empty.
                if (!playerCtrl->CheckCountMoney()) anim->Play("Idle", 0);
                anim->Play("Idle", 2);
            }
        }
    }
    // The walking axes, for the footsteps.
    Input::SetVirtualAxis("Horizontal", direction.x);
    Input::SetVirtualAxis("Vertical", direction.z);
    // Called with zero too, so that letting go reaches the runner.
    playerCtrl->Move(direction);
}

void BuildingFinishBoard::DoneClick() {
    PlayerController* runner = playerCtrl;
    // Cleared below, so a second click finds no runner and does nothing.
    if (!runner) return;
    if (Animator* anim = runner->m_Animtor) {
        anim->SetBool("IsRun", false);
        anim->Play("Idle", 0);
        anim->Play("Idle", 2);
    }
    runner->MoneyFallingWin();
    // Dropped before the win, which stops Update from moving the runner any further.
    playerCtrl = nullptr;
    m_IsOnBuilding = false;
    AudioManager::Instance()->PlayOneShot("Button", 1);
    ShowDisplay(false);
    Input::SetVirtualAxis("Horizontal", 0);
    Input::SetVirtualAxis("Vertical", 0);
    if (s_active.get() == this) s_active = Handle<BuildingFinishBoard>();
    GameManager* gm = GameManager::Instance();
    if (gm && !gm->StateGameEquad(StateGame::GameWin)) gm->WinGame(0);
}
