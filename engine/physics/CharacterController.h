#pragma once
// A capsule moved by explicit calls: sweeps and slides along what it meets, steps over small
// ledges, and reports what it touched. The capsule stays upright whatever the rotation. It is a
// collider of its object's layer for triggers and queries, and it does not collide with the
// colliders of its own object or of objects below it (a ragdoll inside the capsule).
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
inline bool HasFlag(CollisionFlags flags, CollisionFlags bit) {
    return (flags & bit) != CollisionFlags::None;
}

class CharacterController : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    // The capsule keeps this far from what it touches.
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    // Degrees; steeper surfaces cannot be walked up.
    float slopeLimit = 45.0f;

    // Results of the last Move.
    bool isGrounded = false;
    CollisionFlags collisionFlags = CollisionFlags::None;
    Vector3 velocity;

    // Moves by `motion` (world units). Does nothing while the controller is out of the world
    // (disabled, or its object inactive). Before it returns, every component of this object
    // (disabled ones too) gets OnControllerColliderHit once per collider touched, in touch order.
    CollisionFlags Move(Vector3 motion);

    // The solid collider the last Move came down on and stands on (walkable, touched from above),
    // or null: also once this transform, or that collider's, moved since, or the collider left
    // the world or turned trigger. A ground check at the feet can take it instead of a query.
    Collider* standingOn() const;

    ColliderShapeDesc shapeDesc() const override {
        return {ColliderShape::Capsule, center, {radius, height, skinWidth}, 1};
    }

private:
    Handle<Collider> m_standingOn;
    uint64_t m_standingStamp = 0;  // of that collider's transform after the move
    uint64_t m_ownStamp = 0;       // of this transform after the move
};
