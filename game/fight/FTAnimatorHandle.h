#pragma once
// The fight's bridge to a fighter's animator: it puts the fight controller on the model's animator,
// plays the fight states, and turns the events of the punch clips into hits.
// FTResetStateAnim stands in for a behaviour on an animator state: when its state is entered on its
// layer, it sets an animator bool (the fight controller's "Empty" state clears "isInteracting").
#include <memory>
#include <string>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"

class Animator;
class AnimatorController;

namespace FT {

class FTCharacter;

class FTAnimatorHandle : public Component, public AnimationEventReceiver {
public:
    Animator* animator = nullptr;
    // The fight controller; loaded from "Animator/FightStuff" when the builder leaves it empty.
    std::shared_ptr<const AnimatorController> fightStuff;
    FTCharacter* character = nullptr;
    bool footStepSound = true;

    static constexpr const char* kControllerPath = "Animator/FightStuff";

    // Takes this object's animator, gives it the fight controller and remembers the fighter.
    void Init(FTCharacter* fighter);
    // Cross-fades `stateName` on `layer` in `fadeTime` s (0: at once) and sets "isInteracting".
    void PlayAnimation(const std::string& stateName, float fadeTime, int layer, bool isInteracting);
    bool GetBool(const std::string& name) const;

    // The clips' events.
    void Hit(const std::string& bodyBones);
    void KnockBack(const std::string& bodyBones);
    void RecoverStagger();
    void ActiveCombo();
    void DeactiveCombo();
    void OnAnimationEvent(const AnimationEvent& e) override;
};

class FTResetStateAnim : public Component {
public:
    int layer = 1;
    std::string state = "Empty";  // the state it belongs to
    std::string stateName = "isInteracting";
    bool status = false;

    void LateUpdate() override;

private:
    bool m_In = false;
};

}  // namespace FT
