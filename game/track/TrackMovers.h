#pragma once
// Small behaviours of road objects: floor switch, flag, bobbing and spinning obstacles.
// SwitchRoad: m_SwitchRoad (the plate), m_Wall (the wall it lowers); tag "SwitchRoad" trigger.
// Flag: tag "Flag" trigger on the flag object (m_FlagPole is the part that rises; null: self).
// ObjectUpDown: moves its own transform; put it on a child of the template (it keeps its local
// start position). BaseRotation: pivotRotate (null: self).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

class Transform;

class SwitchRoad : public Component {
public:
    Transform* m_SwitchRoad = nullptr;
    Transform* m_Wall = nullptr;
    Vector3 m_SwitchStart;
    Vector3 m_WallStart;

    void Awake() override;
    void OnEnable() override;
    void TurnOfWall();

private:
    bool m_Stored = false;
};

class Flag : public Component {
public:
    bool m_isShow = false;
    Transform* m_FlagPole = nullptr;

    void OnEnable() override;
    void ShowAds();

private:
    Routine ShowAdsLater(int level);
};

class ObjectUpDown : public Component {
public:
    Vector3 originalPos;
    Vector3 posTarget;
    bool move = false;
    float m_TimeDelay = 1.2f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Bob();
    Tween m_Tween;
};

class BaseRotation : public Component {
public:
    Transform* pivotRotate = nullptr;
    Tween tween;

    void Start() override;
    void SwitchRotate(float timePerRound);

private:
    float m_Period = 2.5f;
    bool m_Started = false;
};
