/*
 * Answers overlap and ray queries, runs the fixed step and reads the world back for dumps, all on
 * the single shared World. A query brings the transforms up to date, reveals the layers in its
 * mask, lets Bullet collect hits in a callback, and only then converts them to colliders in a
 * fixed order. Queries and Simulate create the world when needed, while SyncTransforms and
 * DumpColliders leave a missing world missing. The layer matrix is reached through static World
 * calls, so it can be set with no world and has to be restored separately on Reset.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsDump.h"
#include "engine/physics/detail/Callbacks.h"
#include "engine/physics/detail/World.h"

using namespace physics_detail;

namespace {

constexpr Vector3 kDefaultGravity{0, -9.81f, 0};

std::vector<Collider*> Overlap(btConvexShape& shape, Vector3 center, Quaternion rotation, int layerMask,
                               bool includeTriggers) {
    World& w = World::Get();
    w.Sync(World::SyncLevel::Transforms);
    w.Reveal(static_cast<uint32_t>(layerMask));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    // The user index tells what kind of object this is, and so how its user pointer may be read; a
    // query carries neither a ColliderState nor a BodyState.
    query.setUserIndex(kQueryObject);
    query.setWorldTransform(btTransform(ToBt(rotation.normalized()), ToBt(center)));
    OverlapCallback cb;
    cb.self = &query;
    cb.filter.layerMask = layerMask;
    cb.filter.includeTriggers = includeTriggers;
    // contactTest does not add the query object to the world, so the object and its shape need to
    // live only for this call.
    w.bt()->contactTest(&query, cb);
    // Bullet reports contacts in the order its broadphase walks them, which can shift as objects
    // move. Sorting by serial makes the result repeatable.
    std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderState* cs : cb.found) out.push_back(cs->collider);
    return out;
}

// Returns true when the query must be dropped, so callers bail out on true. A size of exactly zero
// is accepted, and the callers then raise it to 1e-4.
bool BadQuery(const char* what, float size, Vector3 p) {
    if (std::isfinite(size) && size >= 0 && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
        return false;
    Debug::LogError(fmt::format("Physics.{}: bad size {} or position ({}, {}, {}); nothing is hit", what,
                                size, p.x, p.y, p.z));
    return true;
}

// The ray, or false for a direction of no length.
bool RayEnds(Vector3 origin, Vector3 direction, float maxDistance, btVector3& from, btVector3& to,
             float& length) {
    float mag = direction.magnitude();
    // Both tests are written as negated comparisons so that NaN, which fails every comparison, is
    // refused along with zero.
    if (!(mag > 1e-12f) || !(maxDistance > 0)) return false;
    // Infinity is a legal distance and becomes 1e6. The direction need not be unit length: with
    // direction (0, 0, 2) and distance 10, the scale is 10 / 2 = 5 and the ray ends 10 units away.
    length = std::isfinite(maxDistance) ? std::min(maxDistance, 1e6f) : 1e6f;
    from = ToBt(origin);
    to = ToBt(origin + direction * (length / mag));
    return true;
}

RaycastHit ToHit(const RayCallback::Hit& h, const btVector3& from, const btVector3& to, float length) {
    RaycastHit hit;
    hit.collider = h.cs->collider;
    hit.point = FromBt(from.lerp(to, h.fraction));
    btVector3 n = h.normal;
    // Normalizing a zero vector would divide by zero, so such a normal is passed on as zero.
    if (n.length2() > 0) n.normalize();
    hit.normal = FromBt(n);
    // The fraction runs from 0 to 1 along the ray, so 0.25 of a ray 10 long is a distance of 2.5.
    hit.distance = h.fraction * length;
    return hit;
}

}  // namespace

Vector3 Physics::gravity = kDefaultGravity;

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              bool includeTriggers) {
    if (BadQuery("OverlapSphere", radius, center)) return {};
    // The floor keeps the shape from being degenerate, so radius 0 acts as a tiny probe around the
    // point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(sphere, center, Quaternion::identity(), layerMask, includeTriggers);
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, bool includeTriggers) {
    // Builds the full list and tests it for emptiness, so it costs as much as OverlapSphere and
    // answers false for a bad radius or position.
    return !OverlapSphere(center, radius, layerMask, includeTriggers).empty();
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask, bool includeTriggers) {
    float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    if (BadQuery("OverlapBox", smallest, center)) return {};
    btVector3 half(std::max(halfExtents.x, 1e-4f), std::max(halfExtents.y, 1e-4f),
                   std::max(halfExtents.z, 1e-4f));
    btBoxShape box(half);
    // Bullet counts the margin as part of the box, so it has to stay below the thinnest half
    // extent. Half extents (0.02, 1, 1) get a margin of 0.01, while (0.5, 0.5, 0.5) keep 0.04.
    box.setMargin(std::min(0.04f, half[half.minAxis()] * 0.5f));
    return Overlap(box, center, orientation, layerMask, includeTriggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool includeTriggers) {
    btVector3 from, to;
    float length;
    // Tested before the world is touched, so a ray without length costs no sync. On this and on a
    // miss, `hit` keeps its old contents.
    if (!RayEnds(origin, direction, maxDistance, from, to, length)) return false;
    World& w = World::Get();
    w.Sync(World::SyncLevel::Transforms);
    w.Reveal(static_cast<uint32_t>(layerMask));
    RayCallback cb;
    cb.filter.layerMask = layerMask;
    cb.filter.includeTriggers = includeTriggers;
    w.bt()->rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    // Without collectAll, the front entry is taken as the nearest hit and no sorting is done here.
    hit = ToHit(cb.hits.front(), from, to, length);
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      bool includeTriggers) {
    RaycastHit unused;
    return Raycast(origin, direction, unused, maxDistance, layerMask, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, bool includeTriggers) {
    btVector3 from, to;
    float length;
    if (!RayEnds(origin, direction, maxDistance, from, to, length)) return {};
    World& w = World::Get();
    w.Sync(World::SyncLevel::Transforms);
    w.Reveal(static_cast<uint32_t>(layerMask));
    RayCallback cb;
    cb.collectAll = true;
    cb.filter.layerMask = layerMask;
    cb.filter.includeTriggers = includeTriggers;
    w.bt()->rayTest(from, to, cb);
    // All hits lie on the same segment, so comparing fractions compares distances. Equal fractions
    // fall back to the serial, which keeps ties in a repeatable order.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.cs->serial < b.cs->serial;
    });
    std::vector<RaycastHit> out;
    for (auto& h : cb.hits) out.push_back(ToHit(h, from, to, length));
    return out;
}

void Physics::SyncTransforms() {
    if (World* w = World::Existing()) w->Sync(World::SyncLevel::Everything);
}

// The order matters: moved colliders are taken in before the bodies step, and triggers are checked
// last so that they see the poses after the step. SyncWatched runs only if Step returns true, but
// the trigger pass runs on every call.
void Physics::Simulate(float dt) {
    World& w = World::Get();
    w.Sync(World::SyncLevel::Step);
    if (w.Step(dt)) w.SyncWatched();
    w.TriggerPass();
}

namespace {

// Appends one record with the shape's size as Bullet holds it and the given world pose. Shapes
// other than box, sphere and capsule add nothing.
void Describe(const btCollisionShape* shape, const btTransform& pose, const ColliderState& cs,
              std::vector<DumpedCollider>& out) {
    DumpedCollider d;
    d.trigger = cs.trigger;
    d.layer = cs.layer;
    d.position = FromBt(pose.getOrigin());
    d.rotation = FromBt(pose.getRotation());
    d.margin = shape->getMargin();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            d.shape = DumpedCollider::Shape::Box;
            // These half extents leave out the margin, which is recorded separately: a half extent
            // of 0.5 with a margin of 0.04 is written as 0.46 and 0.04.
            d.dims = FromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithoutMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            d.shape = DumpedCollider::Shape::Sphere;
            d.dims = {static_cast<const btSphereShape*>(shape)->getRadius(), 0, 0};
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(shape);
            d.shape = DumpedCollider::Shape::Capsule;
            // The half height covers the straight part only, without the caps: a capsule 2 high
            // end to end with radius 0.5 has a half height of 0.5.
            d.dims = {c->getRadius(), c->getHalfHeight(), 0};
            d.axis = c->getUpAxis();
            break;
        }
        default:
            return;
    }
    out.push_back(d);
}

}  // namespace

std::vector<DumpedCollider> Physics::DumpColliders() {
    std::vector<DumpedCollider> out;
    World* w = World::Existing();
    if (!w) return out;
    // As the last sync left them: reading must not change when fields are taken in.
    btCollisionObjectArray& objects = w->bt()->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* obj = objects[i];
        if (obj->getUserIndex() == kColliderObject) {
            auto* cs = static_cast<const ColliderState*>(obj->getUserPointer());
            if (!cs->controller) Describe(obj->getCollisionShape(), obj->getWorldTransform(), *cs, out);
        } else if (obj->getUserIndex() == kBodyObject) {
            auto* bs = static_cast<const BodyState*>(obj->getUserPointer());
            auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
            // Child k of the compound and entry k of bs->children describe the same collider, so
            // the two lists must stay in step; the loop ends at the shorter one.
            for (int k = 0; k < compound->getNumChildShapes() && k < static_cast<int>(bs->children.size());
                 ++k)
                Describe(compound->getChildShape(k),
                         obj->getWorldTransform() * compound->getChildTransform(k), *bs->children[k], out);
        }
    }
    return out;
}

// Takes the size from the sweep shape and the centre from the Bullet object, without syncing
// first. The outputs are untouched when it returns false.
bool Physics::ControllerCapsule(CharacterController* controller, Vector3& centre, float& radius,
                                float& halfHeight) {
    ColliderState* cs = World::StateOf(controller);
    if (!cs || !cs->object || !cs->sweepShape) return false;
    auto* capsule = static_cast<const btCapsuleShape*>(cs->sweepShape.get());
    centre = FromBt(cs->object->getWorldTransform().getOrigin());
    radius = capsule->getRadius();
    halfHeight = capsule->getHalfHeight();
    return true;
}

void Physics::Reset() {
    World::Destroy();
    gravity = kDefaultGravity;
    // The matrix outlives the world, so it is reset by hand. No ApplyLayerMatrix is needed, since
    // the world has just been destroyed.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) World::SetLayerCollision(a, b, true);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError(
            fmt::format("Physics.IgnoreLayerCollision: layers {} and {} must be 0..31", layer1, layer2));
        return;
    }
    // The matrix stores whether two layers collide, the opposite of `ignore`, hence the negation
    // here and in GetIgnoreLayerCollision.
    World::SetLayerCollision(layer1, layer2, !ignore);
    // A live world has to be told about the change; without one, storing it in the matrix is
    // enough.
    if (World* w = World::Existing()) w->ApplyLayerMatrix();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Out-of-range layers read as not ignored, without the error that the setter logs.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !World::LayersCollide(layer1, layer2);
}
