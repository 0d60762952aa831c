#pragma once
// The status gate at the end of a level: two barrier wings and a dancing girl. Only a billionaire
// passes: the girl dances, the runner walks up to her and dances too, and the level is won. Any
// other status sees the wings swing shut, and the level is lost.
// The gate's root carries this component and its arrival trigger. Template must set: m_Gate1,
// m_Gate2 (the wings), m_GirlCharacter (her animator), m_PosMan (where the runner walks to).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Animator;
class Collider;
class GameObject;
class PlayerController;
class Transform;

class ReviewGame : public Component {
public:
    Transform* m_Gate1 = nullptr;
    Transform* m_Gate2 = nullptr;
    Animator* m_GirlCharacter = nullptr;
    Transform* m_PosMan = nullptr;
    PlayerController* m_PlayerControl = nullptr;

    void OnEnable() override;
    void OnTriggerEnter(Collider* other) override;

    void Success();
    void Failure();
    bool open() const;

    using AddSetPiece = std::function<void(const std::string& name, std::function<GameObject*()> build)>;
    static void AddTemplates(const AddSetPiece& add);

private:
    void Open();
    Routine FailRoutine();
    bool m_Busy = false;
};
