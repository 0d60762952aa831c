#pragma once
// What a CharacterController touched during one Move.
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

class CharacterController;
class GameObject;
class Transform;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;  // of the surface touched, pointing towards the controller
    Vector3 moveDirection;
    float moveLength = 0;  // distance moved in this Move before the touch

    GameObject* gameObject() const { return collider ? collider->gameObject : nullptr; }
    Transform* transform() const { return collider ? collider->transform : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};
