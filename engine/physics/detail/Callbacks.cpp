/*
 * Decides which colliders a Bullet query may see and gathers what it hits. A candidate object
 * first passes a cheap test in needsCollision; each hit is then traced to one collider and tested
 * again, because a body can hold several colliders with settings of their own. Ray queries keep
 * the nearest hit or collect them all, while overlap queries list each collider once.
 */
#include "engine/physics/detail/Callbacks.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace physics_detail {

namespace {

bool Below(const GameObject* ancestor, const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject == ancestor) return true;
    return false;
}

}  // namespace

bool QueryFilter::Accept(const ColliderState* cs) const {
    if (!cs) return false;
    if (cs->trigger && !includeTriggers) return false;
    if (!(layerMask & static_cast<int>(1u << (cs->layer & 31)))) return false;
    if (self && Below(self, cs->gameObject)) return false;
    if (selfLayer >= 0 && !World::LayersCollide(selfLayer, cs->layer)) return false;
    return true;
}

bool QueryFilter::AcceptObject(const btCollisionObject* obj) const {
    if (obj->getUserIndex() == kColliderObject)
        return Accept(static_cast<const ColliderState*>(obj->getUserPointer()));
    // Objects that carry neither of the two known kinds are never reported.
    if (obj->getUserIndex() != kBodyObject) return false;
    auto* bs = static_cast<const BodyState*>(obj->getUserPointer());
    if (!(layerMask & static_cast<int>(1u << (bs->layer & 31)))) return false;
    if (self && Below(self, bs->gameObject)) return false;
    if (selfLayer >= 0 && !World::LayersCollide(selfLayer, bs->layer)) return false;
    return true;
}

bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* cs = World::FromObject(r.m_collisionObject, child);
    // Handing back the unchanged fraction leaves the ray at its length, so a refused collider does
    // not hide what lies behind it.
    if (!filter.Accept(cs)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_collisionObject = r.m_collisionObject;
    if (collectAll) {
        hits.push_back({cs, r.m_hitFraction, n});
        return m_closestHitFraction;
    }
    // Shortening the ray makes Bullet drop later hits that are farther away, so the last one
    // stored is the nearest.
    m_closestHitFraction = r.m_hitFraction;
    hits.assign(1, {cs, r.m_hitFraction, n});
    return r.m_hitFraction;
}

ColliderState* LeafOf(const btCollisionObjectWrapper* w, int index) {
    // A leaf shape carries its collider as user pointer; a compound has none, and then the child
    // index decides.
    if (ColliderState* cs = World::FromShape(w->getCollisionShape())) return cs;
    return World::FromObject(w->getCollisionObject(), index);
}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar OverlapCallback::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                          int index0, const btCollisionObjectWrapper* w1, int, int index1) {
    if (cp.getDistance() >= 0) return 0;
    bool selfFirst = w0->getCollisionObject() == self;
    ColliderState* cs = selfFirst ? LeafOf(w1, index1) : LeafOf(w0, index0);
    if (!filter.Accept(cs)) return 0;
    // One collider can yield several contact points, hence the search before it is added.
    if (std::find(found.begin(), found.end(), cs) == found.end()) found.push_back(cs);
    return 0;
}

}  // namespace physics_detail
