#pragma once
// Base of every collider. A collider is in the physics world while it is enabled and its object is
// active in the hierarchy; its layer and tag are those of its GameObject, its size follows the
// transform's lossy scale.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

class Rigidbody;

namespace physics_detail {
class World;
struct ColliderState;
}  // namespace physics_detail

enum class ColliderShape { Box, Sphere, Capsule };

// What a collider looks like in its own space, before scale.
struct ColliderShapeDesc {
    ColliderShape type = ColliderShape::Box;
    Vector3 center;
    Vector3 dims;       // box: size; sphere: (radius, 0, 0); capsule: (radius, height, controller skin or 0)
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    bool operator==(const ColliderShapeDesc&) const = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    Vector3 center;
    bool isTrigger = false;

    // The world box; empty at the object's position while the collider is out of the world.
    Bounds bounds() const;
    // The rigidbody this collider moves with (one on its own object), if any.
    Rigidbody* attachedRigidbody() const;
    int layer() const;

    virtual ColliderShapeDesc shapeDesc() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class physics_detail::World;
    physics_detail::ColliderState* m_state = nullptr;
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
    ColliderShapeDesc shapeDesc() const override { return {ColliderShape::Box, center, size, 1}; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderShapeDesc shapeDesc() const override {
        return {ColliderShape::Sphere, center, {radius, 0, 0}, 1};
    }
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;
    ColliderShapeDesc shapeDesc() const override {
        return {ColliderShape::Capsule, center, {radius, height, 0}, direction};
    }
};
