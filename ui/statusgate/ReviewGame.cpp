/*
 * Runs the end of a level from a single trigger hit. OnTriggerEnter takes the runner, opens the
 * wings, stops the run and picks Success or Failure by the runner's status. Success wins the level
 * when the walk to m_PosMan completes, while Failure shuts the wings and loses it from a
 * coroutine. m_Busy keeps further hits out meanwhile: FailRoutine clears it after a loss, but
 * after a win it stays set until OnEnable.
 */
#include "ui/statusgate/ReviewGame.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenFactories.h"
#include "game/GameManager.h"
#include "game/player/PlayerController.h"
#include "ui/settings/AudioManager.h"

namespace {
const Vector3 kWing1Open{0, 0, -90}, kWing2Open{0, 0, 90};
}

// Judged by the first wing alone. DeltaAngle makes -90 and 270 count as the same angle.
bool ReviewGame::open() const {
    return m_Gate1 && Mathf::Approximately(Mathf::DeltaAngle(m_Gate1->localEulerAngles().z, -90), 0);
}

// The tweens go first, or a closing swing still under way would turn the wings shut again.
void ReviewGame::Open() {
    for (Transform* w : {m_Gate1, m_Gate2})
        if (w) DOTween::Kill(w);
    if (m_Gate1) m_Gate1->SetLocalEulerAngles(kWing1Open);
    if (m_Gate2) m_Gate2->SetLocalEulerAngles(kWing2Open);
    if (m_GirlCharacter) m_GirlCharacter->Rebind();
}

void ReviewGame::OnEnable() {
    m_Busy = false;
    m_PlayerControl = nullptr;
    StopAllCoroutines();
    Open();
}

void ReviewGame::OnTriggerEnter(Collider* other) {
    if (!other || m_Busy) return;
    PlayerController* runner = other->gameObject->GetComponent<PlayerController>();
    if (!runner) return;
    m_Busy = true;
    // A runner revived in front of the gate finds it open again.
    Open();
    m_PlayerControl = runner;
    // The run ends here: the runner stops, the finish camera takes over.
    runner->m_IsRun = false;
    runner->OnFinishRoad(other);
    // Five units back along the runner's heading: with the gate at z = 100 and a runner facing +z,
    // z = 95.
    runner->m_PosDead = transform->position() - runner->m_Forward * 5.0f;
    if (runner->m_currentStatus > 3)
        Success();
    else
        Failure();
}

void ReviewGame::Success() {
    PlayerController* runner = m_PlayerControl;
    AudioManager* audio = AudioManager::Instance();
    audio->Stop();
    audio->PlayOneShot("Clap", 1);
    audio->PlayMusic("SpaceLady", 1, true);
    if (m_GirlCharacter) m_GirlCharacter->CrossFadeInFixedTime("Dance", 0.1f);
    if (!runner || !m_PosMan) return;
    // The walk lasts two seconds, so its callback goes through a handle and gives up if the runner
    // is gone.
    Handle<PlayerController> self(runner);
    DOMove(runner->transform, m_PosMan->position(), 2).SetEase(Ease::Linear).OnComplete([self] {
        PlayerController* p = self.get();
        if (!p) return;
        p->CameraIsWin(false);
        if (p->m_Animtor) p->m_Animtor->CrossFadeInFixedTime("SambaDance", 0.1f);
        DORotate(p->transform, p->transform->eulerAngles() + Vector3{0, 180, 0}, 1);
        if (GameManager* gm = GameManager::Instance()) gm->WinGame(3);
    });
}

void ReviewGame::Failure() {
    for (Transform* w : {m_Gate1, m_Gate2})
        if (w) DOLocalRotate(w, Vector3::zero(), 0.5f);
    if (m_PlayerControl && m_PlayerControl->m_Animtor) m_PlayerControl->m_Animtor->Rebind();
    AudioManager::Instance()->PlayOneShot("AppError", 1);
    StartCoroutine(FailRoutine());
}

Routine ReviewGame::FailRoutine() {
    // Leaves time for the half-second swing of the wings before the camera and the result.
    co_await WaitForSeconds{1};
    PlayerController* p = m_PlayerControl;
    m_Busy = false;
    if (!p) co_return;
    p->CameraIsWin(false);
    DORotate(p->transform, p->transform->eulerAngles() + Vector3{0, 180, 0}, 1);
    if (GameManager* gm = GameManager::Instance()) gm->GameOver("");
}
