/*
 * Links a fighter to its animator in both directions. Init() binds the fighter and the controller,
 * PlayAnimation() starts states, and OnAnimationEvent() turns named events in the clips into
 * damage, combo and recovery calls. Blows therefore land when the clip says so, not when the
 * animation is requested. A helper component sets a flag whenever the animator enters a given
 * state.
 */
#include "game/fight/FTAnimatorHandle.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/fight/FTBattle.h"
#include "game/fight/FTCharacter.h"
#include "ui/settings/AudioManager.h"

namespace FT {

void FTAnimatorHandle::Init(FTCharacter* fighter) {
    character = fighter;
    // An animator or controller that is already set is kept; only missing ones are looked up.
    if (!animator) animator = gameObject->GetComponent<Animator>();
    if (!fightStuff) fightStuff = Animator::LoadController(kControllerPath);
    if (animator && fightStuff) animator->runtimeAnimatorController = fightStuff;
    if (!gameObject->GetComponent<FTResetStateAnim>()) gameObject->AddComponent<FTResetStateAnim>();
}

void FTAnimatorHandle::PlayAnimation(const std::string& stateName, float fadeTime, int layer,
                                     bool isInteracting) {
    if (!animator) return;
    // Set before the fade, so the flag already holds when the new state begins.
    animator->SetBool("isInteracting", isInteracting);
    animator->CrossFadeInFixedTime(stateName, fadeTime, layer);
}

bool FTAnimatorHandle::GetBool(const std::string& name) const {
    return animator && animator->GetBool(name);
}

// The event's string is ignored; target and damage are read when the blow lands. KnockBack()
// differs only in passing true.
void FTAnimatorHandle::Hit(const std::string&) {
    if (character && character->target) character->target->TakeDamage(character->damage, false);
}

void FTAnimatorHandle::KnockBack(const std::string&) {
    if (character && character->target) character->target->TakeDamage(character->damage, true);
}

void FTAnimatorHandle::RecoverStagger() {
    // A finished fight stays finished.
    if (character && character->battle && character->battle->battleState < 2)
        character->battle->battleState = 1;
}

void FTAnimatorHandle::ActiveCombo() {
    if (animator) animator->SetBool("candoCombo", true);
}

void FTAnimatorHandle::DeactiveCombo() {
    if (animator) animator->SetBool("candoCombo", false);
}

void FTAnimatorHandle::OnAnimationEvent(const AnimationEvent& e) {
    const std::string& f = e.functionName;
    // Names are matched exactly, and an unknown one is ignored.
    if (f == "Hit")
        Hit(e.stringParameter);
    else if (f == "KnockBack")
        KnockBack(e.stringParameter);
    else if (f == "RecoverStagger")
        RecoverStagger();
    else if (f == "ActiveCombo")
        ActiveCombo();
    else if (f == "DeactiveCombo")
        DeactiveCombo();
    else if (f == "ResetStun" && character)
        character->ResetStun();
    else if (f == "FootStep" && footStepSound)
        AudioManager::Instance()->PlayOneShot(e.intParameter == 2 ? "walk_2" : "walk_1", 0.6f);
}

void FTResetStateAnim::LateUpdate() {
    Animator* a = gameObject->GetComponent<Animator>();
    // Forgetting the state here lets the next valid frame count as a fresh entry.
    if (!a || !a->runtimeAnimatorController || layer >= a->layerCount()) {
        m_In = false;
        return;
    }
    bool in = a->GetCurrentAnimatorStateInfo(layer).IsName(state);
    // Written only on the frame of entry, so other code can change the flag while the state lasts.
    if (in && !m_In) a->SetBool(stateName, status);
    m_In = in;
}

}  // namespace FT
