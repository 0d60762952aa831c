#pragma once
// A road object with a trick for troll mode. Armed only when the level is built in troll mode.
// Template must set: m_ObjAction (moving part), m_Collider (trick trigger, tag "TrollItem");
// optional m_Collider_2 (ordinary collider), m_TrollObj (the tell: shown only while armed).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Collider;
class GameObject;
class Transform;

enum class TrollType : int { WallUp = 0, WallDown = 1, RunHug = 2, DeadByMoney = 3, Boom = 4, UpSpeed = 5 };

// The values a map may give `trollType`.
inline bool IsTrollType(int value) {
    return value >= 0 && value <= 5;
}

class TrollItem : public Component {
public:
    TrollType m_TrollType = TrollType::WallUp;
    bool isTroll = false;
    Transform* m_ObjAction = nullptr;
    Collider* m_Collider = nullptr;
    Collider* m_Collider_2 = nullptr;
    GameObject* m_TrollObj = nullptr;

    // Arms or disarms the object, and puts its moving parts back (every build calls it).
    void StartStatus();
    // Plays the trick, once per build.
    void ActionTroll();
    void Action_1();  // WallUp: the wall shoots up
    void Action_2();  // WallDown: the wall drops
    void Action_3();  // RunHug: the temptation runs at the runner
    void Action_4();  // DeadByMoney: the fake jackpot
    void Action_5();  // Boom: the floor button
    void Action_6();  // UpSpeed: the spinner grows and speeds up

    bool fired() const { return m_Fired; }
    // Where the moving part ends when the trick plays (local to the object's parent), for a
    // reader of tells; the spinner's pivot scale for UpSpeed.
    static Vector3 EndPosition(TrollType type);
    static constexpr float kSpinnerScale = 2.6f, kSpinnerScaleFired = 4.0f;
    static constexpr float kSpinnerPeriod = 2.5f, kSpinnerPeriodFired = 0.2f;

private:
    bool m_Fired = false;
};
