#pragma once
// What the arena's player and bots share: a capsule moved by hand with its own gravity, a man's
// and a woman's body (one shown, as the menu's choice), a ragdoll for knock-downs, the bills
// stacked in the hands and the bills banked at home. The builder sets the fields.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

class Animator;
class CharacterController;
class MoneyAutoGen;
class Rigidbody;
class Transform;

class ArenaCharacter : public Component {
public:
    static constexpr float kGravity = -12.262501f;
    static constexpr float kHopSpeed = 4.429447f;
    static constexpr float kDownTime = 3;    // on the ground after a knock-down
    static constexpr float kImmuneTime = 2;  // walking again, cars pass through

    std::string displayName;  // in the arena's log: "player", "bot1" ...
    CharacterController* characterController = nullptr;
    Animator* m_AnimMan = nullptr;
    Animator* m_AnimGirl = nullptr;
    Animator* animator = nullptr;  // the body in use
    std::vector<Rigidbody*> rbRagDoll;
    Transform* m_BoxMoney = nullptr;      // where the hands hold the bills
    Transform* m_BoxMoneyEarn = nullptr;  // where the home stack grows
    float homeSpacing = 0.5f;             // between the home stack's columns
    std::vector<Transform*> m_ListMoney;
    std::vector<Transform*> m_ListMoneyEarn;
    const char* homeTag = nullptr;  // the tag of the home it banks at
    int m_MoneyEarn = 0;       // units carried
    int m_TotalMoneyEarn = 0;  // units banked in this game
    bool m_DeadByCar = false;  // a car can knock it down now
    bool m_IsRun = false;      // it may move
    Vector3 m_Velocity;

    // Shows the man's or the woman's body and takes its animator and bones.
    void UseBody(bool isMan);
    // On: the animator stops and the bones fall, pushed by `push`; off: they go back in place.
    void SetRagdoll(bool on, Vector3 push = {});
    bool ragdollOn() const { return m_RagdollOn; }
    void SetRunAnim(bool running);
    // Idle, ragdoll off.
    void ResetAnimation();
    // A negative vertical speed restarts at -2, then gravity pulls: the fall of this frame. The
    // capsule takes it in the same move as its walk (one sweep a frame, not two).
    Vector3 Fall(float dt);
    void MoveBy(Vector3 motion);
    // Walks the capsule to a place at once (collision off for the move).
    void PlaceAt(Vector3 position);

    void AddHandBills(int count);
    // One bill at a time, `interval` apart; a knock-down or reset stops what is still to come.
    void AddHandBillsOverTime(int count, float interval);
    void AddHomeBills(int count);
    void ReturnHandBills();
    // Bundles fall from the hands (one per ten bills, and one more), the bills go back to the pool.
    void DropHandBills();
    // Every bill in the hands and at home back to the pool; pending knock-down timers stop.
    void ClearAll();

    // A car hit it (tag "Car"): it drops what it carries and lies down for a while.
    void KnockDown(Vector3 carPosition);
    bool knockedDown() const { return m_Down; }

    // A pile (tag "Money"), its home, or a car.
    void OnTriggerEnter(Collider* other) override;
    virtual void PickUp(MoneyAutoGen* pile) = 0;
    virtual void OnHome() = 0;

protected:
    // The arena's clock is running.
    static bool Playing();
    // Takes the pile's units into the hands unless they hold more than 14, the pile is not out or
    // the clock is not running; true when taken.
    bool TakePile(MoneyAutoGen* pile);
    // What the hands carry goes onto the home stack and counts as banked; false with empty hands.
    bool BankCarried();
    virtual void OnKnockedDown() {}
    // After the time on the ground it walks again, once the clock has run out no more.
    virtual void OnGetUp() { m_IsRun = Playing(); }
    // Whether the immunity may end in knock-downs again: not once the clock has run out.
    virtual bool MayBeHitAgain() const { return Playing(); }

private:
    struct BonePose {
        Handle<Transform> bone;
        Vector3 localPosition;
        Quaternion localRotation;
    };
    void SetBonesInWorld(bool inWorld);
    Routine BillsOverTime(int count, float interval, int generation);
    Routine Recover(int generation);
    void AddHandBill();

    std::vector<BonePose> m_RestPose;
    bool m_RagdollOn = false;
    bool m_Down = false;
    // A routine whose generation is no longer current ends at its next wake.
    int m_BillsGeneration = 0;
    int m_RecoverGeneration = 0;
};
