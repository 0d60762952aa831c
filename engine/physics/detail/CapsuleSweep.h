#pragma once
// Internal to engine/physics: sweeps of an upright capsule (a controller) through the world.
#include "engine/physics/detail/Callbacks.h"

namespace physics_detail {

struct SweepHit {
    ColliderState* cs = nullptr;
    float fraction = 1;
    btVector3 normal{0, 0, 0};  // of the surface hit, towards the capsule
    btVector3 point{0, 0, 0};
};

// The first solid the capsule meets moving from `from` by `motion`; surfaces it only grazes or
// moves away from do not count.
bool SweepCapsule(btCollisionWorld* world, const btCapsuleShape* capsule, const QueryFilter& filter,
                  const btVector3& from, const btVector3& motion, SweepHit& out);

// True when the shape's own box (not the padded broadphase one) touches [lo, hi].
bool ShapeBoxOverlaps(const btCollisionObject* obj, const btVector3& lo, const btVector3& hi);

}  // namespace physics_detail
