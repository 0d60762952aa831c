#pragma once
// Internal to engine/physics, and the one header of it that includes Bullet: the world and the
// records that tie colliders and rigidbodies to Bullet objects. Other code includes Physics.h,
// Collider.h, CharacterController.h and Rigidbody.h only.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

class GameObject;
class Rigidbody;
class CharacterController;

namespace physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// btCollisionObject::getUserIndex() tells what the user pointer is.
enum ObjectKind { kColliderObject = 1, kBodyObject = 2, kQueryObject = 3 };

struct BodyState;

struct ColliderState {
    Collider* collider = nullptr;
    Transform* transform = nullptr;             // the collider's, kept here for the per-step scan
    CharacterController* controller = nullptr;  // the same object, when it is one
    GameObject* gameObject = nullptr;
    uint64_t serial = 0;  // registration order; a re-registered collider gets a new one
    size_t slot = 0;      // index in World's list
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> sweepShape;  // controllers: the capsule grown by the skin
    std::unique_ptr<btCollisionObject> object;     // null while the collider is part of a body
    BodyState* body = nullptr;                     // compound member of this body
    bool onBody = false;                           // a rigidbody sits on its object (a mover)
    ColliderShapeDesc desc;
    Vector3 scale;
    int layer = 0;
    bool trigger = false;
    btDbvtNode* triggerLeaf = nullptr;  // a standalone trigger's box in World::m_triggerBoxes
    bool moved = false;                 // since the last trigger pass; listed in World::m_moved while set
    bool queued = false;                // listed in World::m_toSync
};

struct BodyState {
    Rigidbody* rb = nullptr;
    GameObject* gameObject = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // a body with no collider still falls
    std::vector<ColliderState*> children;
    Vector3 scale;
    uint64_t stamp = ~0ull;
    int layer = 0;
    bool moved = true;    // since the last trigger pass
    bool touched = true;  // its transform (or one above) changed since the last sync
    bool fresh = false;   // has a member in World::m_fresh: its fields are read at every sync
    // Kinematic below a character controller (a ragdoll riding in the capsule): it pairs with
    // nothing and stays out of the trigger pass until it turns dynamic; queries still see it.
    bool aside = false;
    // While aside, its box in the broadphase may lag its pose (see World::Reveal).
    bool boxStale = false;
    // Last values applied to Bullet, to see what the component changed.
    float mass = -1, drag = -1, angularDrag = -1;
    bool kinematic = false, gravity = true;
    int constraints = -1;
};

class World {
public:
    // Created on first use.
    static World& Get();
    // Null until something used physics.
    static World* Existing();
    static void Destroy();

    World();
    ~World();

    void Register(Collider* c);
    // `transformAlive` is false from a destructor, when the object's Transform may be gone.
    void Unregister(Collider* c, bool transformAlive = true);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb, bool transformAlive = true);

    enum class SyncLevel {
        Transforms,  // queries and moves between steps: moved transforms and new colliders
        Step,        // also the fields of controllers, bodies, moved colliders and an eighth of the rest
        Everything,  // every field of every collider
    };
    // Rebuilds changed objects and pushes moved transforms and changed fields (sizes, trigger
    // flags, layers, body settings) into Bullet.
    void Sync(SyncLevel level);
    // One collider brought fully up to date (a controller before it moves).
    void SyncCollider(ColliderState& cs) {
        if (cs.object) SyncStandalone(cs, true);
    }
    void MarkMoved(ColliderState& cs);
    // A query on `layers` is about to run (for a controller, `self`, which ignores what hangs
    // below it): bodies set aside whose boxes lag and that it could see get them updated.
    void Reveal(uint32_t layers, const GameObject* self = nullptr);
    // After the dynamics step: colliders standing alone on bodies (triggers) follow them. Other
    // colliders below a body's object catch up at the next sync.
    void SyncWatched();
    // A controller placed itself: Bullet already has its pose.
    void Placed(ColliderState& cs);
    // The body of `rb`, built now if it is pending; null when it is out of the world.
    BodyState* EnsureBody(Rigidbody* rb);
    // False when nothing is dynamic (then the step has nothing to do).
    bool Step(float dt);
    void TriggerPass();
    void ApplyLayerMatrix();

    btDiscreteDynamicsWorld* bt() { return m_world.get(); }

    // The collider behind a query result: the object hit, and for a compound the child index.
    static ColliderState* FromObject(const btCollisionObject* obj, int childIndex);
    static ColliderState* FromShape(const btCollisionShape* leaf);
    static GameObject* OwnerOf(const btCollisionObject* obj);
    static bool LayersCollide(int a, int b);
    // The layers `layer` meets, one bit each.
    static uint32_t LayersMeeting(int layer);
    static void SetLayerCollision(int a, int b, bool collide);
    // A controller and what hangs below it, or a body and the body right above or below it.
    static bool Linked(GameObject* a, bool aController, bool aBody, GameObject* b, bool bController,
                       bool bBody);

    static ColliderState* StateOf(Collider* c) { return c ? c->m_state : nullptr; }
    static BodyState* StateOf(Rigidbody* rb);
    btTransform PoseOf(const ColliderState& cs) const;

private:
    void MarkDirty(GameObject* go);
    void RebuildDirty();
    void RebuildGroup(GameObject* go);
    void BuildShape(ColliderState& cs, const ColliderShapeDesc& d, Vector3 scale);
    void AddStandalone(ColliderState& cs);
    void RemoveStandalone(ColliderState& cs);
    void BuildBody(BodyState& bs);
    // Into the world, paired with nothing while it is aside (see BodyState::aside).
    void AddBody(BodyState& bs);
    void RemoveBody(BodyState& bs);
    void ApplyBodyProps(BodyState& bs, bool force);
    void SyncStandalone(ColliderState& cs, bool fields);
    // The polled fields (layer, trigger flag, shape) differ from what Bullet has.
    static bool FieldsChanged(const ColliderState& cs);
    void SyncBody(BodyState& bs, bool fields);
    void RefreshBox(BodyState& bs);
    void WriteBack();
    void Compact();
    void RefreshWatched();
    void TidyTrees(int threshold);
    // What moved since the last sync, from the transforms' list: standalone colliders into
    // m_toSync, bodies touched.
    void CollectMoved();
    void Unwatch(Transform* t, ColliderState* cs, BodyState* bs);
    void PurgePairs(uint64_t serial);
    // Keeps the trigger's box in m_triggerBoxes as Bullet has it.
    void RefreshTriggerBox(ColliderState& cs);
    // Some standalone trigger's box meets this one.
    bool TriggerBoxNear(const btBroadphaseProxy* proxy) const;
    bool IsRegistered(Collider* c, uint64_t serial) const;

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    // The per-step scan reads these, so they sit together rather than behind each collider.
    struct Slot {
        ColliderState* cs = nullptr;  // null once unregistered, until compacted
        Transform* transform = nullptr;
        uint64_t stamp = ~0ull;  // of the transform when its pose last went to Bullet
        bool standalone = false;
    };
    std::vector<Slot> m_colliders;  // registration order
    size_t m_liveColliders = 0;
    std::vector<ColliderState*> m_fresh;  // registered since the last step: fields read on every sync
    size_t m_pollCursor = 0;
    std::vector<BodyState*> m_bodies;
    std::unordered_map<GameObject*, BodyState*> m_bodyOf;
    std::vector<Handle<GameObject>> m_dirty;
    std::vector<ColliderState*> m_moved;    // moved since the last trigger pass
    std::vector<ColliderState*> m_watched;  // standalone controllers and colliders on bodies
    // Per watched transform, what physics keeps of it.
    struct Watched {
        std::vector<ColliderState*> colliders;
        BodyState* body = nullptr;
    };
    std::unordered_map<const Transform*, Watched> m_watchOf;
    std::vector<Transform*> m_movedTransforms;  // scratch
    std::vector<Transform*> m_walk;             // scratch
    std::vector<ColliderState*> m_toSync;       // colliders whose transform may have moved
    bool m_watchedDirty = true;
    // Proxies added, and static leaves the broadphase filed away, since its trees were last
    // rebuilt; inserting a road in order makes them lopsided.
    int m_treeChurn = 0;
    int m_fixedLeaves = 0;
    uint64_t m_nextSerial = 1;
    int m_dynamicBodies = 0;
    int m_staleBoxes = 0;  // bodies with BodyState::boxStale
    Vector3 m_appliedGravity;

    struct Pair {
        uint64_t a, b;  // serials, a < b
        Handle<Collider> ca, cb;
    };
    std::vector<Pair> m_pairs;  // trigger overlaps after the last pass, sorted by (a, b)
    // The boxes of the standalone triggers: a moved solid with none near it cannot meet one, and
    // is spared the search of the whole broadphase.
    btDbvt m_triggerBoxes;
};

}  // namespace physics_detail
