/*
 * Drives the finish companion through three calls: SetModel picks the look and stands it at its
 * start, SetAction starts the walk once, and Propose stops it and plays the ending. Update moves
 * it only while m_IsRun is set. The status id splits both walk and ending: 0 and 1 take the sad
 * branch, higher ids the happy one.
 */
#include "game/finish/OtherCharactor.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenFactories.h"

// Yaw in degrees for a forward along an axis: (0, 0, 1) gives 0, (1, 0, 0) gives 90, (-1, 0, 0)
// gives -90 and (0, 0, -1) gives -180.
float OtherCharactor::Heading() const {
    float h = 90 * m_Forward.x;
    if (static_cast<int>(m_Forward.z) != 0) h += 90 * (m_Forward.z - 1);
    return h;
}

void OtherCharactor::SetModel(int id, bool isMan, Vector3 dir) {
    // A woman's looks sit five places on, so her id 2 shows entry 7; ids from 4 up match no entry
    // and hide them all.
    int shown = id < 4 ? (isMan ? id : id + 5) : -1;
    for (int i = 0; i < static_cast<int>(m_ListModel.size()); ++i)
        if (Transform* t = m_ListModel[i]) t->gameObject->SetActive(i == shown);
    m_IsMan = isMan;
    m_Forward = dir;
    m_StatusId = id;
    m_Touched = false;
    m_Animtor = isMan ? m_BoyAnimtor : m_GirlAnimtor;
    DOTween::Kill(transform);
    transform->SetLocalPosition(Vector3{isMan ? -0.5f : 0.5f, 0, 0} + m_StarPos);
    transform->SetLocalEulerAngles({0, 180, 0});
    m_IsRun = false;
    if (!m_Animtor) return;
    if (id > 1) {
        m_Animtor->SetTrigger("Finish");
    } else {
        m_Animtor->Rebind();
        m_Animtor->CrossFadeInFixedTime("Idle_Texting", 0.1f);
    }
}

void OtherCharactor::SetAction() {
    if (m_Touched) return;
    m_Touched = true;
    DORotate(transform, {0, Heading() - (m_IsMan ? 0.0f : 0.001f), 0}, 0.5f);
    m_IsRun = true;
    if (!m_Animtor) return;
    if (m_StatusId <= 1)
        m_Animtor->SetBool("SadWalk", true);
    else
        m_Animtor->SetTrigger("FinishWalk");
}

void OtherCharactor::Update() {
    if (m_IsRun) transform->Translate(m_Forward * (0.4f * m_SpeedMovement * Time::deltaTime()));
}

void OtherCharactor::Propose() {
    m_IsRun = false;
    float turn = m_StatusId <= 1 ? 180.0f : (m_IsMan ? 90.0f : -90.0f);
    DORotate(transform, {0, Heading() + turn, 0}, 1);
    StartCoroutine(ProposeRoutine());
}

Routine OtherCharactor::ProposeRoutine() {
    co_await WaitForSeconds{1};
    if (m_StatusId <= 1) {
        if (m_Animtor) m_Animtor->SetBool("SadWalk", false);
        co_return;
    }
    if (m_Animtor) m_Animtor->SetTrigger("IsPropose");
    co_await WaitForSeconds{0.5f};
    if (!m_IsMan) DORotate(transform, {0, Heading() - 90, 0}, 1);
    co_await WaitForSeconds{1};
    // For forward (0, 0, 1) this is (0.227, 0, 0): the man, who started at x -0.5, moves towards
    // +x and the woman, from 0.5, towards -x.
    Vector3 side = Vector3{m_Forward.z, 0, -m_Forward.x} * 0.227f;
    DOMove(transform, transform->position() + (m_IsMan ? side : -side), 0.2f);
    if (m_Animtor) m_Animtor->SetTrigger("IsKiss");
    co_await WaitForSeconds{0.5f};
    if (m_Heart) {
        m_Heart->gameObject->SetActive(true);
        m_Heart->Play();
    }
}
