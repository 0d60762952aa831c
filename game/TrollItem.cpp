/*
 * Arms and plays the troll-mode tricks of a road object. StartStatus() resets the object on a
 * build and sets its colliders and start pose by trick type; ActionTroll() later picks the
 * matching action, at most once until the next StartStatus(). Most actions tween the moving part
 * to EndPosition(), while others kill the runner or change the spinner. The start poses and the
 * end positions must agree, since a tween only knows where it ends.
 */
#include "game/TrollItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenFactories.h"
#include "game/GameManager.h"
#include "game/PoolNames.h"
#include "game/TemplateNames.h"
#include "game/player/PlayerController.h"
#include "game/track/HotBG.h"
#include "game/track/TrackMovers.h"
#include "ui/settings/AudioManager.h"

namespace {
// Prefers the runner set on the game manager and falls back to the player's own instance; the
// result can still be null, so callers check it.
PlayerController* Runner() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->player) return gm->player;
    return PlayerController::Instance();
}

BaseRotation* Spinner(Transform* action) {
    return action ? action->gameObject->GetComponent<BaseRotation>() : nullptr;
}

// Does nothing if the part has no BaseRotation. The scale goes on the separate pivot when there is
// one, else on the rotating object itself.
void SetSpinner(Transform* action, float period, float scale) {
    BaseRotation* spin = Spinner(action);
    if (!spin) return;
    spin->SwitchRotate(period);
    Transform* pivot = spin->pivotRotate ? spin->pivotRotate : spin->transform;
    pivot->SetLocalScale({scale, scale, scale});
}
}  // namespace

// Local positions. The walls use the default: they start 3 units below or above and end at zero.
Vector3 TrollItem::EndPosition(TrollType type) {
    switch (type) {
        case TrollType::RunHug:
            return {0, 0, 2};
        case TrollType::Boom:
            return {0, -0.2f, 0};
        default:
            return Vector3::zero();
    }
}

void TrollItem::StartStatus() {
    m_Fired = false;
    // A trick still moving from the last build must not finish on the new one.
    if (m_ObjAction) {
        DOTween::Kill(m_ObjAction);
        m_ObjAction->SetLocalPosition(Vector3::zero());
    }
    // Done whether armed or not, so a spinner that was sped up and enlarged returns to its normal
    // period and scale.
    if (m_TrollType == TrollType::UpSpeed) SetSpinner(m_ObjAction, kSpinnerPeriod, kSpinnerScale);
    if (m_TrollType == TrollType::RunHug && m_ObjAction)
        if (HotBG* hot = m_ObjAction->gameObject->GetComponent<HotBG>(); hot && hot->anim)
            hot->anim->Rebind();
    // Disarmed, the object behaves as an ordinary one: its moving part shows, the trick trigger is
    // off and the ordinary collider is on.
    if (!isTroll) {
        if (m_ObjAction) m_ObjAction->gameObject->SetActive(true);
        if (m_Collider) m_Collider->SetEnabled(false);
        if (m_Collider_2) m_Collider_2->SetEnabled(true);
        if (m_TrollObj) m_TrollObj->SetActive(false);
        return;
    }
    if (m_TrollObj) m_TrollObj->SetActive(true);
    if (m_Collider) m_Collider->SetEnabled(true);
    if (m_Collider_2) m_Collider_2->SetEnabled(true);
    switch (m_TrollType) {
        case TrollType::WallUp:
            // The wall waits hidden at -3, and Action_1() shows it and raises it to 0 in half a
            // second.
            if (m_ObjAction) {
                m_ObjAction->SetLocalPosition({0, -3, 0});
                m_ObjAction->gameObject->SetActive(false);
            }
            break;
        case TrollType::WallDown:
            if (m_ObjAction) {
                m_ObjAction->SetLocalPosition({0, 3, 0});
                m_ObjAction->gameObject->SetActive(false);
            }
            break;
        case TrollType::RunHug:
            break;
        case TrollType::DeadByMoney:
            if (m_ObjAction) m_ObjAction->gameObject->SetActive(true);
            // While armed, only the trick trigger stays on, so the ordinary collider cannot
            // respond as well.
            if (m_Collider_2) m_Collider_2->SetEnabled(false);
            break;
        case TrollType::Boom:
            if (m_Collider_2) m_Collider_2->SetEnabled(false);
            break;
        case TrollType::UpSpeed:
            break;
    }
}

void TrollItem::ActionTroll() {
    // Once per build: a runner revived on a trick's trigger must not set it off again.
    if (!isTroll || m_Fired) return;
    // Set before the action runs, so a trigger that arrives during it is already refused.
    m_Fired = true;
    switch (m_TrollType) {
        case TrollType::WallUp:
            Action_1();
            break;
        case TrollType::WallDown:
            Action_2();
            break;
        case TrollType::RunHug:
            Action_3();
            break;
        case TrollType::DeadByMoney:
            Action_4();
            break;
        case TrollType::Boom:
            Action_5();
            break;
        case TrollType::UpSpeed:
            Action_6();
            break;
    }
}

void TrollItem::Action_1() {
    if (!m_ObjAction) return;
    m_ObjAction->gameObject->SetActive(true);
    DOLocalMove(m_ObjAction, EndPosition(TrollType::WallUp), 0.5f);
}

void TrollItem::Action_2() {
    if (!m_ObjAction) return;
    m_ObjAction->gameObject->SetActive(true);
    DOLocalMove(m_ObjAction, EndPosition(TrollType::WallDown), 0.3f).SetEase(Ease::InCirc);
}

void TrollItem::Action_3() {
    PlayerController* p = Runner();
    // The voice depends on the runner: "uhhuhMale" for one that is not a man, "GirlSmile" for a
    // man or when there is no runner.
    AudioManager::Instance()->PlayOneShot(p && !p->isMan ? "uhhuhMale" : "GirlSmile", 1);
    if (!m_ObjAction) return;
    HotBG* hot = m_ObjAction->gameObject->GetComponent<HotBG>();
    Animator* anim = hot ? hot->anim : nullptr;
    if (anim) anim->CrossFadeInFixedTime("Run", 0.1f);
    // The tween may finish after the animator is gone, so the callback holds a handle and checks
    // it instead of keeping a raw pointer.
    Handle<Animator> h(anim);
    // Linear over 1 second, so the run covers its 2 units at an even speed.
    DOLocalMove(m_ObjAction, EndPosition(TrollType::RunHug), 1).SetEase(Ease::Linear).OnComplete([h] {
        if (Animator* a = h.get()) a->Rebind();
    });
}

// Passes the moving part as the source of the death, or this object when no part is set.
void TrollItem::Action_4() {
    if (PlayerController* p = Runner()) p->DeadByMoney(m_ObjAction ? m_ObjAction : transform);
}

void TrollItem::Action_5() {
    AudioManager::Instance()->PlayOneShot("Button", 1);
    Transform* button = m_ObjAction ? m_ObjAction : transform;
    // The explosion waits for the 0.1 s press to end. The runner is looked up at that moment, and
    // without one only the sound plays.
    DOLocalMove(button, EndPosition(TrollType::Boom), 0.1f).OnComplete([] {
        AudioManager::Instance()->PlayOneShot("Explosion", 1);
        PlayerController* p = Runner();
        if (!p) return;
        // Spawned before DeadTroll(), at the position where the runner stands when the button goes
        // off.
        BoardPool().Spawn(Templates::FireDeath, p->transform->position(), Quaternion::identity());
        p->DeadTroll();
    });
}

void TrollItem::Action_6() {
    if (!Spinner(m_ObjAction)) return;
    SetSpinner(m_ObjAction, kSpinnerPeriodFired, kSpinnerScaleFired);
}
