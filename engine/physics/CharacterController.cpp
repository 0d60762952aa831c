#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "engine/physics/detail/CapsuleSweep.h"
#include "engine/physics/detail/World.h"
#include "engine/time/Time.h"

using namespace physics_detail;

namespace {

// A sweep stops this far short of the surface. It must exceed Bullet's time-of-impact tolerance
// (0.001), or a move along the ground would catch on the seams between floor pieces.
constexpr float kContactGap = 0.005f;
// Overlaps shallower than this are left to the next sweep.
constexpr float kPenetrationSlop = 0.002f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// Normals this close to horizontal count as sides, not ground or ceiling.
constexpr float kFlatNormal = 0.02f;

// The deepest overlap of the capsule with a solid.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self = nullptr;
    btVector3 lo, hi;  // the capsule's box
    float depth = 0;
    btVector3 push{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return obj->hasContactResponse() && filter.AcceptObject(obj) && ShapeBoxOverlaps(obj, lo, hi);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        float d = -cp.getDistance();
        if (d <= depth) return 0;
        bool selfFirst = w0->getCollisionObject() == self;
        ColliderState* other = selfFirst ? LeafOf(w1, index1) : LeafOf(w0, index0);
        if (!filter.Accept(other)) return 0;
        // The normal lies on the second object and points at the first.
        depth = d;
        push = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
};

struct Touch {
    Handle<Collider> collider;
    uint64_t serial;
    Vector3 point, normal;
    float moveLength;
};

class Mover {
public:
    Mover(World& world, btCapsuleShape* shape, QueryFilter filter, Vector3 start, float cosSlope)
        : pos(start), m_world(world), m_shape(shape), m_filter(filter), m_cosSlope(cosSlope) {}

    Vector3 pos;
    float traveled = 0;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<Touch> touches;
    ColliderState* standing = nullptr;  // what the fall ended on

    struct Snapshot {
        Vector3 pos;
        float traveled;
        CollisionFlags flags;
        size_t touches;
    };
    Snapshot Save() const { return {pos, traveled, flags, touches.size()}; }
    void Restore(const Snapshot& s) {
        pos = s.pos;
        traveled = s.traveled;
        flags = s.flags;
        touches.resize(s.touches);
    }

    // Straight up; returns how far it got.
    float Up(float distance) {
        Vector3 from = pos;
        Vector3 motion{0, distance, 0};
        SweepHit hit;
        if (!Sweep(motion, hit)) {
            Advance(motion, distance);
            return distance;
        }
        Advance(motion, std::max(0.0f, hit.fraction * distance - kContactGap));
        Record(hit);
        return pos.y - from.y;
    }

    // Along the ground, sliding along what blocks; surfaces too steep to walk act as walls.
    // True when such a wall took some of the motion.
    bool Side(Vector3 motion) {
        Vector3 original = motion;
        Vector3 remaining = motion;
        bool blocked = false;
        for (int i = 0; i < kSlideIterations; ++i) {
            float len = remaining.magnitude();
            if (len < 1e-6f) return blocked;
            SweepHit hit;
            if (!Sweep(remaining, hit)) {
                Advance(remaining, len);
                return blocked;
            }
            float moved = std::max(0.0f, hit.fraction * len - kContactGap);
            Advance(remaining, moved);
            Record(hit);
            Vector3 rest = remaining * (1.0f - moved / len);
            Vector3 n = FromBt(hit.normal);
            if (n.y < m_cosSlope) {
                blocked = true;
                n.y = 0;
                if (n.sqrMagnitude() < 1e-12f) return blocked;
                n = n.normalized();
            }
            rest -= n * Vector3::Dot(rest, n);
            // Never turn back against the asked motion (corners would make it jitter).
            if (Vector3::Dot(rest, original) <= 0) return blocked;
            remaining = rest;
        }
        return blocked;
    }

    // Straight down until it stands on walkable ground; steep surfaces are slid down.
    void Down(float distance) {
        Vector3 remaining{0, -distance, 0};
        for (int i = 0; i < kSlideIterations; ++i) {
            float len = remaining.magnitude();
            if (len < 1e-6f) return;
            SweepHit hit;
            if (!Sweep(remaining, hit)) {
                Advance(remaining, len);
                return;
            }
            float moved = std::max(0.0f, hit.fraction * len - kContactGap);
            Advance(remaining, moved);
            Record(hit);
            Vector3 n = FromBt(hit.normal);
            if (n.y >= m_cosSlope) {
                standing = hit.cs;
                return;
            }
            Vector3 rest = remaining * (1.0f - moved / len);
            rest -= n * Vector3::Dot(rest, n);
            if (rest.y >= 0) return;
            remaining = rest;
        }
    }

    void Depenetrate() {
        Vector3 start = pos;
        btCollisionObject probe;
        probe.setCollisionShape(m_shape);
        probe.setUserIndex(kQueryObject);
        for (int i = 0; i < kDepenetrationIterations; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            PenetrationCallback cb;
            cb.filter = m_filter;
            cb.self = &probe;
            m_shape->getAabb(probe.getWorldTransform(), cb.lo, cb.hi);
            // Shallower than the slop is left alone, so the box may shrink by it.
            cb.lo += btVector3(kPenetrationSlop, kPenetrationSlop, kPenetrationSlop);
            cb.hi -= btVector3(kPenetrationSlop, kPenetrationSlop, kPenetrationSlop);
            cb.depth = kPenetrationSlop;
            m_world.bt()->contactTest(&probe, cb);
            if (cb.depth <= kPenetrationSlop || cb.push.length2() < 1e-12f) break;
            pos += FromBt(cb.push.normalized()) * (cb.depth + kContactGap);
        }
        // Pushed away from where it landed: what it stands on is no longer known.
        if (!(pos == start)) standing = nullptr;
    }

private:
    bool Sweep(Vector3 motion, SweepHit& out) {
        return SweepCapsule(m_world.bt(), m_shape, m_filter, ToBt(pos), ToBt(motion), out);
    }

    void Advance(Vector3 motion, float distance) {
        float len = motion.magnitude();
        if (len <= 0 || distance <= 0) return;
        pos += motion * (distance / len);
        traveled += distance;
    }

    void Record(const SweepHit& hit) {
        Vector3 n = FromBt(hit.normal);
        if (n.y > kFlatNormal)
            flags |= CollisionFlags::Below;
        else if (n.y < -kFlatNormal)
            flags |= CollisionFlags::Above;
        else
            flags |= CollisionFlags::Sides;
        for (const Touch& t : touches)
            if (t.serial == hit.cs->serial) return;
        touches.push_back({hit.cs->collider, hit.cs->serial, FromBt(hit.point), n, traveled});
    }

    World& m_world;
    btCapsuleShape* m_shape;
    QueryFilter m_filter;
    float m_cosSlope;
};

}  // namespace

CollisionFlags CharacterController::Move(Vector3 motion) {
    World* world = World::Existing();
    if (!world || !World::StateOf(this)) return CollisionFlags::None;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Debug::LogError(
            fmt::format("CharacterController.Move on '{}': motion is not finite; ignored", name()));
        return CollisionFlags::None;
    }
    m_standingOn = nullptr;
    // Picks up teleports of this transform and whatever else moved since the last query.
    world->Sync(World::SyncLevel::Transforms);
    ColliderState* cs = World::StateOf(this);
    if (!cs || !cs->object) return CollisionFlags::None;
    // Height, radius and skin may have changed since the last step.
    world->SyncCollider(*cs);
    if (!cs->sweepShape) return CollisionFlags::None;
    world->Reveal(World::LayersMeeting(gameObject->layer), gameObject);

    QueryFilter filter;
    filter.self = gameObject;
    filter.selfLayer = gameObject->layer;
    float limit = std::clamp(slopeLimit, 0.0f, 90.0f);
    float cosSlope = std::cos(limit * Mathf::Deg2Rad) - 1e-4f;
    Vector3 start = FromBt(cs->object->getWorldTransform().getOrigin());
    Mover mover(*world, static_cast<btCapsuleShape*>(cs->sweepShape.get()), filter, start, cosSlope);

    Vector3 horizontal{motion.x, 0, motion.z};
    if (motion.y > 0) mover.Up(motion.y);
    if (horizontal.sqrMagnitude() > 1e-12f) {
        Mover::Snapshot before = mover.Save();
        // Steps up only from the ground (in the air a ledge is just a wall), and only when
        // something blocked the way: an open road costs no extra sweeps.
        float step = isGrounded ? std::clamp(stepOffset, 0.0f, std::fabs(height * cs->scale.y)) : 0.0f;
        if (mover.Side(horizontal) && step > 0) {
            Mover::Snapshot flat = mover.Save();
            mover.Restore(before);
            float climbed = mover.Up(step);
            mover.Side(horizontal);
            if (climbed > 0) mover.Down(climbed);
            Vector3 along = horizontal.normalized();
            float flatGain = Vector3::Dot(flat.pos - before.pos, along);
            float stepGain = Vector3::Dot(mover.pos - before.pos, along);
            if (stepGain <= flatGain + 1e-4f) mover.Restore(flat);
        }
    }
    if (motion.y < 0) mover.Down(-motion.y);
    // A sweep that met nothing ended clear of every solid it could reach: overlaps are only
    // looked for where something was touched.
    if (mover.flags != CollisionFlags::None) mover.Depenetrate();

    Vector3 delta = mover.pos - start;
    if (delta.sqrMagnitude() > 0) {
        transform->SetPosition(transform->position() + delta);
        btTransform pose(btQuaternion::getIdentity(), ToBt(mover.pos));
        cs->object->setWorldTransform(pose);
        cs->object->setInterpolationWorldTransform(pose);
        world->bt()->updateSingleAabb(cs->object.get());
        world->Placed(*cs);
    }
    float dt = Time::deltaTime();
    velocity = dt > 0 ? delta / dt : Vector3::zero();
    collisionFlags = mover.flags;
    isGrounded = HasFlag(mover.flags, CollisionFlags::Below);
    m_standingOn = mover.standing ? mover.standing->collider : nullptr;
    m_standingStamp = mover.standing ? mover.standing->transform->changeStamp() : 0;
    m_ownStamp = transform->changeStamp();

    if (!mover.touches.empty()) {
        Handle<CharacterController> self(this);
        Vector3 direction = motion.sqrMagnitude() > 0 ? motion.normalized() : Vector3::zero();
        for (const Touch& t : mover.touches) {
            ControllerColliderHit hit;
            hit.controller = this;
            hit.collider = t.collider.get();
            hit.point = t.point;
            hit.normal = t.normal;
            hit.moveDirection = direction;
            hit.moveLength = t.moveLength;
            for (Component* c : gameObject->GetComponents<Component>()) {
                if (!self.get() || !t.collider.get()) break;
                Lifecycle::Guard(c, "OnControllerColliderHit", [&] { c->OnControllerColliderHit(hit); });
            }
        }
    }
    return mover.flags;
}

Collider* CharacterController::standingOn() const {
    Collider* c = m_standingOn.get();
    if (!c || !World::StateOf(const_cast<CharacterController*>(this))) return nullptr;
    if (!World::StateOf(c) || c->isTrigger) return nullptr;
    if (transform->changeStamp() != m_ownStamp || c->transform->changeStamp() != m_standingStamp)
        return nullptr;
    return c;
}
