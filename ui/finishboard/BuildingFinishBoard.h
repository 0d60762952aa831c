#pragma once
// The building board at the end of a level: the runner walks onto it, leaves the entry trigger and
// is walked around by the on-screen joystick; standing on a plot pays the bills in its hands into
// that plot's building (ItemBuildingFinish). The done button wins the level.
// The board's root carries this component and its entry trigger. Template must set:
// m_BorderCollider (walls around the board), m_TutHandle (the "drag to move" hint over the board).
// The joystick and the done button are the scene's board display (BoardPanel); the board takes
// them when it is shown.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Collider;
class GameObject;
class Joystick;
class PlayerController;

class BuildingFinishBoard : public Component {
public:
    PlayerController* playerCtrl = nullptr;
    Joystick* joystick = nullptr;
    std::vector<Collider*> m_BorderCollider;
    GameObject* m_TutHandle = nullptr;
    bool m_IsOnBuilding = false;
    bool m_IsIdle = true;
    Vector3 direction;
    // Snap the stick's axes to -1, 0, 1 (the joystick's own snap settings are read too).
    bool snapAxes = false;

    // The board the runner stands on, if any.
    static BuildingFinishBoard* Active();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerExit(Collider* other) override;
    void Update() override;
    void DoneClick();

    // The joystick's whole display (its grandparent).
    GameObject* JoystickDisplay() const;
    // A stick set by a program in place of a held pointer (the built-in player); zero lets go.
    void Steer(Vector2 stick) { m_Steer = stick; }

private:
    void ShowDisplay(bool on);
    void Enter(PlayerController* runner);
    Vector2 m_Steer;
};
