/*
 * Runs one arena fight from the trigger's contact to its result. The trigger hands the runner to
 * OnPreBattle, which walks both fighters to their marks, and a delay then opens the fight through
 * StartBattle. A finishing blow passes through SetUpCameraFinish, OnFinish and EndBattle, joined
 * by timed routines. battleState is the gate they share with the fighters, who attack only while
 * it is exactly 1. The delayed callbacks hold a Handle to the battle and test it before use.
 */
#include "game/fight/FTBattle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenFactories.h"
#include "game/GameManager.h"
#include "game/fight/FTAnimatorHandle.h"
#include "game/fight/FTCharacter.h"
#include "game/player/PlayerController.h"

namespace FT {

namespace {
Handle<FTBattleUI> s_ui;

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// --- FTBattleUI ---

FTBattleUI* FTBattleUI::Instance() {
    return s_ui.get();
}

void FTBattleUI::Awake() {
    s_ui = this;
}

void FTBattleUI::OnDestroy() {
    // Only the registered display empties the slot, so one that is destroyed after its successor
    // awoke leaves the successor in place.
    if (s_ui.get() == this) s_ui = Handle<FTBattleUI>();
}

// --- FTBattle ---

void FTBattle::TakeDisplay() {
    FTBattleUI* ui = FTBattleUI::Instance();
    if (!ui) return;
    if (!battlePanel) battlePanel = ui->battlePanel;
    if (!playerBar) playerBar = ui->playerBar;
    if (!enemyBar) enemyBar = ui->enemyBar;
}

void FTBattle::OnEnable() {
    // Every build of the level starts the arena afresh.
    battleState = -1;
    m_Finishing = false;
    // A delay left from the last run would otherwise call StartBattle or OnFinish on the fresh
    // arena.
    StopAllCoroutines();
    if (enemy) {
        // The walk tween goes first, or it would keep moving the enemy after the reset puts it
        // back at its local origin.
        DOTween::Kill(enemy->transform);
        enemy->ResetCharacter();
    }
    player = nullptr;
}

void FTBattle::OnPreBattle(FTPlayer* fighter) {
    if (!fighter || !enemy || battleState >= 0) return;
    // The bars must be in place before the fighters' OnPreBattle, which copies them into hpBar.
    TakeDisplay();
    Show(battlePanel, true);
    player = fighter;
    m_Finishing = false;
    player->OnPreBattle(enemy, this);
    enemy->OnPreBattle(player, this);
    battleState = 0;
    for (FTCharacter* c : {static_cast<FTCharacter*>(player), static_cast<FTCharacter*>(enemy)})
        if (c->animatorHandle) c->animatorHandle->PlayAnimation("Walk", 0.1f, 1, false);
    if (enemyAnchor) DOMove(enemy->transform, enemyAnchor->position(), 3).SetEase(Ease::Linear);
    Transform* runner = player->transform;
    if (playerAnchor) {
        DOLookAt(runner, playerAnchor->position(), 1, AxisConstraint::Y);
        Handle<FTBattle> self(this);
        DOMove(runner, playerAnchor->position(), 3).SetEase(Ease::Linear).OnComplete([self] {
            FTBattle* b = self.get();
            // The walk ends at 3 s, before the start at 4 s; if the state has left 0 by then, the
            // fight has moved on and must not be set back to 0.5.
            if (!b || !b->player || b->battleState != 0) return;
            b->battleState = 0.5f;
            // Face the opponent's mark (the arena's forward when it is built facing +z).
            Transform* t = b->player->transform;
            Vector3 to = b->enemyAnchor ? b->enemyAnchor->position() - t->position() : Vector3::forward();
            to.y = 0;
            t->SetRotation(to.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(to.normalized())
                                                     : Quaternion::identity());
            // Both fighters side-on, from the arena's camera mark.
            if (PlayerController* pc = b->player->playerController) pc->ViewFrom(b->camAnchor, 1);
            for (FTCharacter* c : {static_cast<FTCharacter*>(b->player), static_cast<FTCharacter*>(b->enemy)})
                if (c && c->animatorHandle) {
                    c->animatorHandle->PlayAnimation("Fighting Idle", 0.1f, 0, false);
                    c->animatorHandle->PlayAnimation("Empty", 0.1f, 1, false);
                }
        });
    }
    Handle<FTBattle> self(this);
    StartCoroutine(IEDelay(4, [self] {
        if (FTBattle* b = self.get()) b->StartBattle();
    }));
}

void FTBattle::StartBattle() {
    // Staggered (1.5) and finished (2) are also caught here, so a late call cannot reopen a fight.
    if (battleState >= 1) return;
    battleState = 1;
    if (enemy) enemy->active = true;
}

void FTBattle::SetUpCameraFinish(bool isPlayer) {
    // The first finishing blow decides; one that follows within its 0.2 s changes nothing.
    if (m_Finishing) return;
    m_Finishing = true;
    Handle<FTBattle> self(this);
    StartCoroutine(IEDelay(0.2f, [self, isPlayer] {
        if (FTBattle* b = self.get()) b->OnFinish(isPlayer);
    }));
}

void FTBattle::OnFinish(bool isWin) {
    battleState = 2;
    if (enemy) enemy->active = false;
    Handle<FTBattle> self(this);
    StartCoroutine(IEDelay(2, [self, isWin] {
        if (FTBattle* b = self.get()) b->EndBattle(isWin);
    }));
}

void FTBattle::EndBattle(bool isWin) {
    Show(battlePanel, false);
    GameManager* gm = GameManager::Instance();
    if (!isWin) {
        // A runner revived for an ad comes back in front of the trigger to a fresh fight.
        if (player && player->playerController) player->playerController->m_PosDead = revivePoint;
        if (enemy) {
            DOTween::Kill(enemy->transform);
            enemy->ResetCharacter();
        }
        // Idle again, with the trigger's collider back on, the battle accepts another OnPreBattle,
        // which refuses any state from 0 up.
        battleState = -1;
        m_Finishing = false;
        if (triggerCollider) triggerCollider->SetEnabled(true);
        if (gm) gm->GameOver("");
        return;
    }
    if (player && player->animatorHandle) player->animatorHandle->PlayAnimation("Victory", 0.1f, 1, true);
    if (gm) gm->WinGame(2);
}

// Both parameters are taken by value because the coroutine outlives the call: its frame keeps its
// own copy of the callback across the wait.
Routine FTBattle::IEDelay(float time, std::function<void()> callBack) {
    co_await WaitForSeconds{time};
    if (callBack) callBack();
}

// --- FTTriggerBattle ---

void FTTriggerBattle::OnEnable() {
    if (Collider* c = gameObject->GetComponent<Collider>()) c->SetEnabled(true);
}

void FTTriggerBattle::OnTriggerEnter(Collider* other) {
    if (!other || !battle) return;
    FTPlayer* fighter = other->gameObject->GetComponent<FTPlayer>();
    if (!fighter) return;
    Collider* own = gameObject->GetComponent<Collider>();
    if (own) own->SetEnabled(false);
    battle->triggerCollider = own;
    PlayerController* runner = fighter->playerController;
    if (runner) {
        // Four units back against the running direction, at height 0: a trigger at (10, 1, 50)
        // with m_Forward (0, 0, 1) gives (10, 0, 46).
        Vector3 back = runner->m_Forward * -4.0f;
        battle->revivePoint = Vector3{transform->position().x, 0, transform->position().z} + back;
    }
    battle->OnPreBattle(fighter);
    if (runner) runner->OnFinishRoad(own);
}

}  // namespace FT
