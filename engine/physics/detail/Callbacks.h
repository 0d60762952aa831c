#pragma once
// Internal to engine/physics: Bullet query callbacks that see colliders, layers and triggers.
#include <vector>

#include "engine/physics/detail/World.h"

namespace physics_detail {

// Which colliders a query may see.
struct QueryFilter {
    int layerMask = ~0;
    bool includeTriggers = false;
    // Controller sweeps: skip this object and what hangs below it, and honour the layer matrix.
    GameObject* self = nullptr;
    int selfLayer = -1;

    bool Accept(const ColliderState* cs) const;
    // Early test on the Bullet object (a body stands for all its colliders).
    bool AcceptObject(const btCollisionObject* obj) const;
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    struct Hit {
        ColliderState* cs;
        float fraction;
        btVector3 normal;
    };
    QueryFilter filter;
    bool collectAll = false;
    std::vector<Hit> hits;  // the nearest only, unless collectAll

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

// Colliders that overlap a query object (distance below zero).
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self = nullptr;
    std::vector<ColliderState*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                             const btCollisionObjectWrapper* w1, int partId1, int index1) override;
};

// The collider of one side of a contact result.
ColliderState* LeafOf(const btCollisionObjectWrapper* w, int index);

}  // namespace physics_detail
