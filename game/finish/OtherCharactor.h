#pragma once
// The finish companion: looks by status, walks towards the runner, accepts or refuses.
// Template must set: m_ListModel (9: 0..3 man looks, 5..8 woman looks), m_BoyAnimtor,
// m_GirlAnimtor, m_Heart (ParticleSystem), m_SpeedMovement. The trigger tagged "OtherCharactor"
// sits on this object or a child.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

class Animator;
class ParticleSystem;
class Transform;

class OtherCharactor : public Component {
public:
    std::vector<Transform*> m_ListModel;
    Animator* m_BoyAnimtor = nullptr;
    Animator* m_GirlAnimtor = nullptr;
    Animator* m_Animtor = nullptr;
    bool m_IsMan = false;
    int m_StatusId = 0;
    Vector3 m_Forward{0, 0, 1};
    Vector3 m_StarPos{0, 0, 2.248001f};
    float m_SpeedMovement = 5;
    bool m_IsRun = false;
    bool m_Touched = false;
    ParticleSystem* m_Heart = nullptr;

    void Update() override;

    void SetModel(int id, bool isMan, Vector3 dir);
    void SetAction();
    void Propose();

private:
    Routine ProposeRoutine();
    float Heading() const;
};
