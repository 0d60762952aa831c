/*
 * Keeps both fighters' health, combo and attack timing. Each frame DoUpdate copies the animator's
 * isInteracting flag first, then decides whether HandleCombo may start a clip; that clip plays
 * with the flag set, which blocks the next punch until the flag is cleared. Throwing a punch does
 * no damage here: TakeDamage is a separate entry that lowers health, updates the bar and may
 * stagger the battle. OnPreBattle must run before fighting, since it supplies the target, battle
 * and bar.
 */
#include "game/fight/FTCharacter.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Image.h"
#include "engine/gui/Input.h"
#include "engine/time/Time.h"
#include "game/fight/FTAnimatorHandle.h"
#include "game/fight/FTBattle.h"
#include "game/player/PlayerController.h"

namespace FT {

namespace {
Handle<FTPlayer> s_player;
const Color kEmpty{1, 0, 0, 1};
const Color kFull{0.38124967f, 1, 0, 1};
}  // namespace

// --- FTCharacter ---

Color FTCharacter::BarColor(float fraction) {
    // Fractions outside 0 to 1 are clamped to the end colours; 0.5 gives about (0.69, 0.5, 0).
    return Color::Lerp(kEmpty, kFull, Mathf::Clamp01(fraction));
}

void FTCharacter::InitHandle(FTAnimatorHandle* handle) {
    animatorHandle = handle;
    if (animatorHandle) animatorHandle->Init(this);
}

void FTCharacter::ResetCharacter() {
    InitHandle(animatorHandle);
    currentCombo = 1;
    currentHealth = maxHealth;
    if (animatorHandle && animatorHandle->animator) animatorHandle->animator->Rebind();
    isDead = false;
    isInteracting = false;
}

void FTCharacter::OnPreBattle(FTCharacter* opponent, FTBattle* fight) {
    target = opponent;
    battle = fight;
    isDead = false;
    currentCombo = 1;
}

void FTCharacter::ReadInteracting() {
    isInteracting = animatorHandle && animatorHandle->GetBool("isInteracting");
}

void FTCharacter::DoUpdate() {
    ReadInteracting();
}

void FTCharacter::Die() {
    if (isDead) return;
    isDead = true;
    if (animatorHandle) animatorHandle->PlayAnimation("KO", 0.1f, 1, true);
}

void FTCharacter::TakeDamage(float amount, bool isStun) {
    if (isDead) return;
    currentHealth -= amount;
    if (currentHealth <= 0) {
        currentHealth = 0;
        Die();
    } else if (isStun && battle && battle->battleState == 1) {
        // Only a running fight (1) is staggered; at 1.5 neither fighter attacks until ResetStun,
        // and a finished fight (2) is left alone.
        battle->battleState = 1.5f;
    }
    // The reaction leaves the attack flag as the attack layer has it.
    if (animatorHandle)
        animatorHandle->PlayAnimation("Impact", 0.1f, 2, animatorHandle->GetBool("isInteracting"));
    SetHealth(currentHealth, maxHealth);
}

void FTCharacter::SetHealth(float current, float max) {
    if (!hpBar) return;
    float fraction = max > 0 ? current / max : 0;
    hpBar->SetFillAmount(fraction);
    hpBar->color = BarColor(fraction);
}

void FTCharacter::ResetStun() {
    if (battle && battle->battleState == 1.5f) battle->battleState = 1;
}

void FTCharacter::HandleCombo(float fadeTime, bool isPlayer) {
    if (!target || !animatorHandle) return;
    // The finish is chosen before the blow lands: with health 200 and damage 20, nine landed hits
    // leave 20, and the tenth attack plays Finish.
    if (target->currentHealth <= damage) {
        animatorHandle->PlayAnimation("Finish", fadeTime, 1, true);
        if (battle) battle->SetUpCameraFinish(isPlayer);
    } else {
        animatorHandle->PlayAnimation(fmt::format("Hit{}", currentCombo), fadeTime, 1, true);
    }
    // The count steps on after a finish too, and 5 wraps to 1, so the name stays within Hit1 to
    // Hit5.
    currentCombo = currentCombo >= 5 ? 1 : currentCombo + 1;
}

// --- FTPlayer ---

FTPlayer* FTPlayer::Instance() {
    return s_player.get();
}

void FTPlayer::Awake() {
    s_player = this;
    if (!playerController) playerController = gameObject->GetComponent<PlayerController>();
}

void FTPlayer::OnDestroy() {
    if (s_player.get() == this) s_player = Handle<FTPlayer>();
}

void FTPlayer::ResetCharacter() {
    FTCharacter::ResetCharacter();
    attackInputTime = 0;
    m_Tapped = false;
}

void FTPlayer::OnPreBattle(FTCharacter* opponent, FTBattle* fight) {
    FTCharacter::OnPreBattle(opponent, fight);
    hpBar = fight ? fight->playerBar : nullptr;
    attackInputTime = 0;
    m_Tapped = false;
    if (playerController) {
        playerController->m_IsRun = false;
        playerController->MoneyFallingWin();
        playerController->ShowStatusUi(false);
    }
    currentHealth = maxHealth;
    SetHealth(currentHealth, maxHealth);
    // The bridge sits on the runner's current model, next to its animator.
    Animator* model = playerController ? playerController->m_Animtor : nullptr;
    FTAnimatorHandle* handle = nullptr;
    if (model) {
        // An existing handle is reused, so a second fight on the same model does not add another.
        handle = model->gameObject->GetComponent<FTAnimatorHandle>();
        if (!handle) handle = model->gameObject->AddComponent<FTAnimatorHandle>();
        handle->animator = model;
    }
    InitHandle(handle);
}

void FTPlayer::OnTap() {
    m_Tapped = true;
}

void FTPlayer::DoUpdate() {
    ReadInteracting();
    bool tapped = m_Tapped || Input::GetMouseButtonDown(0);
    // The tap is cleared before the state test, so one made outside the fighting state is dropped
    // instead of firing when the fight opens.
    m_Tapped = false;
    if (!battle || battle->battleState != 1) return;
    if (tapped) attackInputTime = 0.2f;
    if (attackInputTime <= 0) return;
    // The window shrinks even while a punch plays: at 0.05 s a frame, a tap lasts about four
    // frames, and if the flag clears within them the next punch follows.
    attackInputTime -= Time::deltaTime();
    if (isInteracting || isDead) return;
    HandleCombo(0, true);
    // One tap, one punch.
    attackInputTime = 0;
}

// --- FTEnemy ---

void FTEnemy::ResetCharacter() {
    FTCharacter::ResetCharacter();
    transform->SetLocalPosition(Vector3::zero());
    active = false;
    refreshTimer = 1;
}

void FTEnemy::OnPreBattle(FTCharacter* opponent, FTBattle* fight) {
    FTCharacter::OnPreBattle(opponent, fight);
    hpBar = fight ? fight->enemyBar : nullptr;
    currentHealth = 200;
    damage = enemyDamage;
    SetHealth(currentHealth, maxHealth);
    InitHandle(animatorHandle);
}

void FTEnemy::DoUpdate() {
    ReadInteracting();
    if (refreshTimer > 0) refreshTimer -= Time::deltaTime();
    if (refreshTimer > 0) return;
    if (active && battle && battle->battleState == 1 && !isInteracting && !isDead) HandleCombo(0.1f, false);
    // Restarted whether or not a punch was thrown, so an enemy that is busy now tries again a
    // second later.
    refreshTimer = 1;
}

}  // namespace FT
