#include "engine/physics/detail/CapsuleSweep.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace physics_detail {

namespace {

// A hit whose normal does not face the motion is touched, not blocking.
constexpr float kGrazing = 1e-3f;

struct Candidates : btBroadphaseAabbCallback {
    const QueryFilter* filter = nullptr;
    btVector3 lo, hi;
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (obj->hasContactResponse() && filter->AcceptObject(obj) && ShapeBoxOverlaps(obj, lo, hi))
            found.push_back(obj);
        return true;
    }
};

// Bullet's general sweep against one object, keeping the nearest hit that faces the motion.
struct OneObjectCallback : btCollisionWorld::ConvexResultCallback {
    const QueryFilter* filter = nullptr;
    btVector3 dir;
    SweepHit hit;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(dir) > -kGrazing) return m_closestHitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* cs = World::FromObject(r.m_hitCollisionObject, child);
        if (!filter->Accept(cs)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit = {cs, r.m_hitFraction, n, r.m_hitPointLocal};
        return r.m_hitFraction;
    }
};

// World half extents of a box whose axes lie along the world's, or false for a turned box.
bool AxisAlignedHalfExtents(const btBoxShape* box, const btMatrix3x3& basis, btVector3& half) {
    btVector3 local = box->getHalfExtentsWithMargin();
    for (int row = 0; row < 3; ++row) {
        float e = 0;
        int ones = 0;
        for (int col = 0; col < 3; ++col) {
            float v = std::fabs(basis[row][col]);
            if (v > 1 - 1e-6f) {
                ++ones;
                e = local[col];
            } else if (v > 1e-6f) {
                return false;
            }
        }
        if (ones != 1) return false;
        half[row] = e;
    }
    return true;
}

// Straight up or down, an upright capsule meets a box first with the sphere at its leading end:
// that is a vertical ray against the box grown by the radius with rounded edges, worked out here
// because every grounded step makes this sweep and the general one costs ten times more.
bool VerticalBoxSweep(const btCapsuleShape* capsule, const btVector3& from, float dy, const btVector3& center,
                      const btVector3& half, float& fraction, btVector3& normal, btVector3& point) {
    float r = capsule->getRadius();
    float sign = dy < 0 ? -1.0f : 1.0f;
    btVector3 sphere = from + btVector3(0, sign * capsule->getHalfHeight(), 0);
    float ox = sphere.x() - center.x(), oz = sphere.z() - center.z();
    float dx = std::max(std::fabs(ox) - half.x(), 0.0f);
    float dz = std::max(std::fabs(oz) - half.z(), 0.0f);
    float rest = r * r - dx * dx - dz * dz;
    if (rest <= 0) return false;
    float h = std::sqrt(rest);
    // The sphere's centre height at contact, on the face it comes to.
    float face = center.y() - sign * half.y();
    float contact = face - sign * h;
    float travel = (contact - sphere.y()) * sign;
    if (travel < 0) {
        // Already past the contact height: inside the grown box, or beyond it.
        if ((sphere.y() - center.y()) * sign > 0) return false;
        travel = 0;
    }
    if (travel > std::fabs(dy)) return false;
    fraction = travel / std::fabs(dy);
    normal = btVector3(ox > 0 ? dx : -dx, -sign * h, oz > 0 ? dz : -dz) / r;
    point = btVector3(center.x() + std::clamp(ox, -half.x(), half.x()), face,
                      center.z() + std::clamp(oz, -half.z(), half.z()));
    return true;
}

}  // namespace

bool ShapeBoxOverlaps(const btCollisionObject* obj, const btVector3& lo, const btVector3& hi) {
    btVector3 a, b;
    obj->getCollisionShape()->getAabb(obj->getWorldTransform(), a, b);
    return a.x() <= hi.x() && b.x() >= lo.x() && a.y() <= hi.y() && b.y() >= lo.y() && a.z() <= hi.z() &&
           b.z() >= lo.z();
}

bool SweepCapsule(btCollisionWorld* world, const btCapsuleShape* capsule, const QueryFilter& filter,
                  const btVector3& from, const btVector3& motion, SweepHit& out) {
    float len = motion.length();
    if (len <= 0) return false;
    btVector3 dir = motion / len;
    btTransform start(btQuaternion::getIdentity(), from);
    btTransform end(btQuaternion::getIdentity(), from + motion);
    Candidates candidates;
    candidates.filter = &filter;
    btVector3 a0, a1, b0, b1;
    capsule->getAabb(start, a0, a1);
    capsule->getAabb(end, b0, b1);
    candidates.lo = a0;
    candidates.lo.setMin(b0);
    candidates.hi = a1;
    candidates.hi.setMax(b1);
    world->getBroadphase()->aabbTest(candidates.lo, candidates.hi, candidates);

    bool vertical = std::fabs(dir.x()) < 1e-6f && std::fabs(dir.z()) < 1e-6f;
    SweepHit best;
    for (btCollisionObject* obj : candidates.found) {
        const btCollisionShape* shape = obj->getCollisionShape();
        btVector3 half;
        if (vertical && obj->getUserIndex() == kColliderObject &&
            shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
            AxisAlignedHalfExtents(static_cast<const btBoxShape*>(shape), obj->getWorldTransform().getBasis(),
                                   half)) {
            float fraction;
            btVector3 normal, point;
            if (!VerticalBoxSweep(capsule, from, motion.y(), obj->getWorldTransform().getOrigin(), half,
                                  fraction, normal, point))
                continue;
            if (normal.dot(dir) > -kGrazing || fraction >= best.fraction) continue;
            auto* cs = static_cast<ColliderState*>(obj->getUserPointer());
            if (!filter.Accept(cs)) continue;
            best = {cs, fraction, normal, point};
            continue;
        }
        OneObjectCallback cb;
        cb.filter = &filter;
        cb.dir = dir;
        cb.m_closestHitFraction = best.fraction;
        btCollisionWorld::objectQuerySingle(capsule, start, end, obj, shape, obj->getWorldTransform(), cb, 0);
        if (cb.hit.cs && cb.hit.fraction < best.fraction) best = cb.hit;
    }
    if (!best.cs) return false;
    out = best;
    return true;
}

}  // namespace physics_detail
