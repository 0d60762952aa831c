#pragma once
// A road object with a trick for troll mode. Armed only when the level is built in troll mode.
// Template must set: m_ObjAction (moving part), m_Collider (trick trigger, tag "TrollItem");
// optional m_Collider_2 (ordinary collider), m_TrollObj (shown only while armed).
#include "engine/core/Component.h"

class Collider;
class GameObject;
class Transform;

enum class TrollType : int { WallUp = 0, WallDown = 1, RunHug = 2, DeadByMoney = 3, Boom = 4, UpSpeed = 5 };

class TrollItem : public Component {
public:
    TrollType m_TrollType = TrollType::WallUp;
    bool isTroll = false;
    Transform* m_ObjAction = nullptr;
    Collider* m_Collider = nullptr;
    Collider* m_Collider_2 = nullptr;
    GameObject* m_TrollObj = nullptr;

    // Arms or disarms the object.
    void StartStatus();
    // Plays the trick; the tricks themselves come with troll mode.
    void ActionTroll();
};
