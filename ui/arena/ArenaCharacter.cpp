/*
 * Gives the arena's player and bots what they share: money carried and banked, the bills that show
 * it, movement, and being knocked down by cars. Contacts arrive in OnTriggerEnter: a car leads to
 * KnockDown, a pile to PickUp, the character's own home to OnHome. TakePile and BankCarried move
 * the unit counts, while the bill lists are only display, drawn from the board's pool. Two
 * generation counters retire coroutines still waiting when their state ends. UseBody has to come
 * before a ragdoll, since it selects the animator and collects the bones.
 */
#include "ui/arena/ArenaCharacter.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/PoolNames.h"
#include "ui/arena/ArenaLayout.h"
#include "ui/arena/ArenaNames.h"
#include "ui/arena/BoardMinigame.h"
#include "ui/arena/MoneyAutoGen.h"
#include "ui/settings/AudioManager.h"

namespace {

void ShowFigure(Animator* body, bool shown) {
    if (!body) return;
    Transform* t = body->transform;
    if (t->childCount() > 0) t->GetChild(0)->gameObject->SetActive(shown);
    body->SetEnabled(shown);
}

}  // namespace

void ArenaCharacter::UseBody(bool isMan) {
    // The ragdoll ends while rbRagDoll still holds the old body's bones; after the switch nothing
    // would put them back to rest.
    if (m_RagdollOn) SetRagdoll(false);
    ShowFigure(m_AnimMan, isMan);
    ShowFigure(m_AnimGirl, !isMan);
    animator = isMan ? m_AnimMan : m_AnimGirl;
    rbRagDoll.clear();
    m_RestPose.clear();
    if (!animator) return;
    rbRagDoll = animator->gameObject->GetComponentsInChildren<Rigidbody>(true);
    for (Rigidbody* rb : rbRagDoll)
        m_RestPose.push_back({Handle<Transform>(rb->transform), rb->transform->localPosition(),
                              rb->transform->localRotation()});
    SetBonesInWorld(false);
}

// Bones that ride along with a walking body only cost the physics step: they are in the world
// while the ragdoll is on.
void ArenaCharacter::SetBonesInWorld(bool inWorld) {
    for (Rigidbody* rb : rbRagDoll) {
        rb->SetEnabled(inWorld);
        for (Collider* c : rb->gameObject->GetComponents<Collider>()) c->SetEnabled(inWorld);
    }
}

// The animator is off while the ragdoll is on, or it would go on posing the bones. Ending the
// ragdoll takes the bones out of the world before resetting their local pose; starting it frees
// them and puts them in the world before they receive a velocity.
void ArenaCharacter::SetRagdoll(bool on, Vector3 push) {
    m_RagdollOn = on;
    if (animator) animator->SetEnabled(!on);
    if (!on) {
        SetBonesInWorld(false);
        for (const BonePose& b : m_RestPose)
            if (Transform* t = b.bone.get()) {
                t->SetLocalPosition(b.localPosition);
                t->SetLocalRotation(b.localRotation);
            }
    }
    for (Rigidbody* rb : rbRagDoll) {
        rb->isKinematic = !on;
        rb->freezeRotation = !on;
        rb->drag = on ? 0.8f : 0;  // the fall stays beside the road
    }
    if (!on) return;
    SetBonesInWorld(true);
    // A tumble about the axis across the push.
    Vector3 spin = Vector3::Cross(Vector3::up(), push) * 1.5f;
    // For a push of (0, 2.2, 1.8) the spin is (2.7, 0, 0): the upward part drops out and the body
    // tips over in the direction of the throw.
    for (Rigidbody* rb : rbRagDoll) {
        rb->SetVelocity(push);
        rb->SetAngularVelocity(spin);
    }
}

void ArenaCharacter::SetRunAnim(bool running) {
    if (animator && animator->enabled()) animator->SetBool(ArenaNames::kIsRun, running);
}

void ArenaCharacter::ResetAnimation() {
    if (m_RagdollOn) SetRagdoll(false);
    if (!animator) return;
    animator->SetBool(ArenaNames::kIsRun, false);
    animator->Play("Idle", 0);
}

// Returns the step's displacement and moves nothing itself. A falling body starts each step again
// at -2, so downward speed does not build up from step to step, while an upward speed such as
// KnockDown's hop carries over.
Vector3 ArenaCharacter::Fall(float dt) {
    if (m_Velocity.y < 0) m_Velocity.y = -2;
    m_Velocity.y += kGravity * dt;
    return m_Velocity * dt;
}

void ArenaCharacter::MoveBy(Vector3 motion) {
    if (characterController) characterController->Move(motion);
}

void ArenaCharacter::PlaceAt(Vector3 position) {
    if (characterController) characterController->SetEnabled(false);
    transform->SetPosition(position);
    transform->SetRotation(Quaternion::identity());
    if (characterController) characterController->SetEnabled(true);
}

// Rows of five, fanned a little, each row on the one before.
void ArenaCharacter::AddHandBill() {
    // The place follows from the number of bills held: with 7 in hand the new one goes to row 1, y
    // 0.045, middle column, yaw near 90. A failed spawn adds nothing, so the list can be shorter
    // than the count asked for.
    const int n = static_cast<int>(m_ListMoney.size());
    GameObject* bill =
        BoardPool().Spawn(ArenaNames::kBill, Vector3::zero(), Quaternion::identity(), m_BoxMoney);
    if (!bill) return;
    Transform* t = bill->transform();
    const int k = n % 5;
    t->SetLocalPosition({(k - 2) * 0.012f + Random::Range(-0.025f, 0.025f), (n / 5) * 0.045f,
                         Random::Range(-0.025f, 0.025f)});
    t->SetLocalRotation(
        Quaternion::Euler(Random::Range(-3.0f, 3.0f), 90 + (k - 2) * 7 + Random::Range(-6.0f, 6.0f), 0));
    m_ListMoney.push_back(t);
}

void ArenaCharacter::AddHandBills(int count) {
    for (int i = 0; i < count; ++i) AddHandBill();
}

void ArenaCharacter::AddHandBillsOverTime(int count, float interval) {
    if (count <= 0) return;
    StartCoroutine(BillsOverTime(count, interval, m_BillsGeneration));
}

Routine ArenaCharacter::BillsOverTime(int count, float interval, int generation) {
    // ReturnHandBills raises m_BillsGeneration, which ends this loop at its next check, so no late
    // bill appears in emptied hands.
    for (int i = 0; i < count && generation == m_BillsGeneration; ++i) {
        AddHandBill();
        co_await WaitForSeconds{interval};
    }
}

// Five columns side by side, each growing upward.
void ArenaCharacter::AddHomeBills(int count) {
    for (int i = 0; i < count; ++i) {
        const int n = static_cast<int>(m_ListMoneyEarn.size());
        GameObject* bill =
            BoardPool().Spawn(ArenaNames::kBill, Vector3::zero(), Quaternion::identity(), m_BoxMoneyEarn);
        if (!bill) return;
        Transform* t = bill->transform();
        t->SetLocalPosition({(n % 5 - 2) * homeSpacing, (n / 5) * 0.045f, Random::Range(-0.02f, 0.02f)});
        t->SetLocalRotation(Quaternion::Euler(0, Random::Range(-8.0f, 8.0f), 0));
        m_ListMoneyEarn.push_back(t);
    }
}

void ArenaCharacter::ReturnHandBills() {
    ++m_BillsGeneration;
    ObjectPool& pool = BoardPool();
    for (Transform* t : m_ListMoney)
        if (t && pool.IsSpawned(t->gameObject)) pool.Despawn(t->gameObject);
    m_ListMoney.clear();
}

void ArenaCharacter::DropHandBills() {
    const int n = static_cast<int>(m_ListMoney.size());
    if (n > 0) {
        Vector3 at = m_BoxMoney ? m_BoxMoney->position() : transform->position();
        // One bundle plus one for each full ten bills: 9 bills drop 1, 10 drop 2, 25 drop 3. The
        // list has to be counted before ReturnHandBills empties it.
        for (int i = 0; i < n / 10 + 1; ++i)
            if (BoardMinigame* board = BoardMinigame::Instance())
                board->SpawnBundle(at + Vector3{0, 0.1f * static_cast<float>(i), 0});
    }
    ReturnHandBills();
}

void ArenaCharacter::ClearAll() {
    ReturnHandBills();
    ObjectPool& pool = BoardPool();
    for (Transform* t : m_ListMoneyEarn)
        if (t && pool.IsSpawned(t->gameObject)) pool.Despawn(t->gameObject);
    m_ListMoneyEarn.clear();
    // Retires a waiting Recover so that it cannot act on the cleared character. The unit counts,
    // the ragdoll and m_DeadByCar are left as they are.
    ++m_RecoverGeneration;
    m_Down = false;
}

// Despite its name, m_DeadByCar is true while a car may knock the character down; it turns false
// at the hit and Recover can restore it. Carried units are lost and already 0 when OnKnockedDown
// runs; banked ones stay.
void ArenaCharacter::KnockDown(Vector3 carPosition) {
    if (!m_DeadByCar) return;
    AudioManager::Instance()->PlayOneShot(ArenaNames::kSoundImpact, 1);
    m_MoneyEarn = 0;
    OnKnockedDown();
    DropHandBills();
    m_IsRun = false;
    m_DeadByCar = false;
    m_Down = true;
    m_Velocity.y = kHopSpeed;
    // Thrown away from the car and up.
    Vector3 away = transform->position() - carPosition;
    away.y = 0;
    // Standing 3 units along +x from the car gives a push of (1.8, 2.2, 0). A car at the same spot
    // leaves no direction, so forward is used.
    Vector3 push = (away.magnitude() > 1e-3f ? away.normalized() : Vector3::forward()) * 1.8f;
    push.y = 2.2f;
    SetRagdoll(true, push);
    SetRunAnim(false);
    if (BoardMinigame* board = BoardMinigame::Instance()) {
        Vector3 at = transform->position();
        board->Note(fmt::format("knockdown {} at {:.1f} {:.1f}", displayName, at.x, at.z));
    }
    StartCoroutine(Recover(++m_RecoverGeneration));
}

Routine ArenaCharacter::Recover(int generation) {
    co_await WaitForSeconds{kDownTime};
    // ClearAll or a newer knockdown raises the counter, and the older routine then leaves without
    // touching anything. After getting up, the character still cannot be hit for kImmuneTime.
    if (generation != m_RecoverGeneration) co_return;
    SetRagdoll(false);
    m_Down = false;
    OnGetUp();
    co_await WaitForSeconds{kImmuneTime};
    if (generation != m_RecoverGeneration) co_return;
    if (MayBeHitAgain()) m_DeadByCar = true;
}

void ArenaCharacter::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject;
    if (go->CompareTag(ArenaNames::kTagCar)) {
        if (m_DeadByCar) KnockDown(other->transform->position());
    } else if (go->CompareTag(ArenaNames::kTagMoney)) {
        PickUp(go->GetComponentInParent<MoneyAutoGen>());
    } else if (homeTag && go->CompareTag(homeTag)) {
        OnHome();
    }
}

bool ArenaCharacter::Playing() {
    BoardMinigame* board = BoardMinigame::Instance();
    return board && board->_gameState == BoardMinigame::GameState::Start;
}

bool ArenaCharacter::TakePile(MoneyAutoGen* pile) {
    if (!pile || !pile->visible()) return false;
    // The limit tests the load before the pickup, so a pile may carry it past: with a limit of 10,
    // a load of 10 plus 4 units gives 14.
    if (m_MoneyEarn > ArenaLayout::kMaxPickupFrom || !Playing()) return false;
    AudioManager::Instance()->PlayOneShot(ArenaNames::kSoundPickup, 1);
    pile->Take();
    m_MoneyEarn += pile->numMoney;
    if (BoardMinigame* board = BoardMinigame::Instance())
        board->Note(fmt::format("pickup {} pile {} units {}", displayName, pile->id, pile->numMoney));
    return true;
}

bool ArenaCharacter::BankCarried() {
    if (m_MoneyEarn <= 0) return false;
    AudioManager::Instance()->PlayOneShot(ArenaNames::kSoundBank, 1);
    // Has to come before m_MoneyEarn is cleared: 3 units at 2 bills each would lay 6 bills. The
    // total below counts units, not bills.
    AddHomeBills(m_MoneyEarn * ArenaLayout::kBillsPerUnitAtHome);
    m_TotalMoneyEarn += m_MoneyEarn;
    if (BoardMinigame* board = BoardMinigame::Instance())
        board->Note(fmt::format("bank {} units {}", displayName, m_MoneyEarn));
    m_MoneyEarn = 0;
    ReturnHandBills();
    return true;
}
