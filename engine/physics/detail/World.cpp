/*
 * Keeps a Bullet dynamics world in line with the engine's colliders and rigidbodies. A collider
 * starts as a standalone object, and RebuildGroup later moves the solid ones of an object with a
 * rigidbody into that body's compound. Sync brings transform and field changes in, using change
 * stamps to pass over what is at rest; Step then simulates and WriteBack carries the poses of
 * active dynamic bodies out. These passes share the slots, the watch map and the dirty, fresh and
 * moved lists, which hold raw pointers, so whatever adds or removes a collider or body has to keep
 * them all in step.
 */
#include "engine/physics/detail/World.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace physics_detail {

namespace {

// Made by the first Get and null again after Destroy. Existing returns it as it is, so a caller
// can ask without creating a world.
World* g_world = nullptr;

// Per layer, the layers it collides with.
std::array<int, 32>& LayerMatrix() {
    // Bit b of entry a is set when layer a meets layer b. All bits start set, so everything
    // collides until SetLayerCollision clears a pair. The table is not part of the world, so its
    // settings outlast Destroy.
    static std::array<int, 32> m = [] {
        std::array<int, 32> a;
        a.fill(~0);
        return a;
    }();
    return m;
}

int GroupOf(int layer) {
    // Layers wrap at 32, so 33 gives the same bit as 1. The shift is unsigned because bit 31 does
    // not fit a signed one.
    return static_cast<int>(1u << (layer & 31));
}

// Boxes thinner than Bullet's default margin would turn inside out.
constexpr float kBoxMargin = 0.04f;
// Floor for half extents and radii, so a size or scale of zero still gives a shape with some
// volume.
constexpr float kMinExtent = 1e-4f;

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject == ancestor) return true;
    return false;
}

GameObject* ParentObject(const GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject : nullptr;
}

int Depth(const Transform* t) {
    // A root has depth 0 and its child 1; WriteBack sorts by this.
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}

// Pairs the dynamics step needs: a dynamic body against anything solid it may touch.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        // Neither side could be pushed, so the solver would have nothing to do with the pair.
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        // Triggers and bodies without colliders have no contact response. Trigger overlaps are
        // found by separate contact tests, not through these pairs.
        if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
        auto facts = [](const btCollisionObject* o, bool& controller, bool& body) {
            controller = false;
            body = o->getUserIndex() == kBodyObject;
            if (o->getUserIndex() == kColliderObject)
                controller = static_cast<ColliderState*>(o->getUserPointer())->controller != nullptr;
        };
        bool ac, ab, bc, bb;
        facts(a, ac, ab);
        facts(b, bc, bb);
        GameObject* ga = World::OwnerOf(a);
        GameObject* gb = World::OwnerOf(b);
        // An object of neither known kind has no owner and so cannot be linked to anything; its
        // pair stands.
        if (!ga || !gb) return true;
        return !World::Linked(ga, ac, ab, gb, bc, bb);
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// World lifetime

World& World::Get() {
    if (!g_world) g_world = new World();
    return *g_world;
}

World* World::Existing() {
    return g_world;
}

void World::Destroy() {
    delete g_world;
    g_world = nullptr;
}

World::World() {
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    m_filter = std::make_unique<PairFilter>();
    // The pair cache keeps a raw pointer, so m_filter has to live as long as the broadphase may
    // call it.
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    // Resting static colliders keep their boxes; Sync updates the ones that moved.
    m_world->setForceUpdateAllAabbs(false);
    // New pairs are only needed by the dynamics step, which finds them itself; a moved collider
    // need not search the trees at once.
    m_broadphase->m_deferedcollide = true;
    // Remembered so that Sync can tell by comparison when the global gravity was changed.
    m_appliedGravity = Physics::gravity;
    m_world->setGravity(ToBt(m_appliedGravity));
}

World::~World() {
    // Objects still holding colliders live on; their transforms are no longer watched.
    for (BodyState* bs : m_bodies) {
        RemoveBody(*bs);
        if (bs->rb) {
            // With a null state a later Unregister of this rigidbody returns at once and does not
            // reach into the deleted world.
            bs->rb->m_state = nullptr;
            bs->rb->transform->Unwatch();
        }
        delete bs;
    }
    // The bodies went first because their compounds point at the shapes these colliders own. Slots
    // emptied by Unregister may still be in the list and are passed over.
    for (Slot& slot : m_colliders) {
        if (!slot.cs) continue;
        RemoveStandalone(*slot.cs);
        slot.cs->collider->m_state = nullptr;
        slot.transform->Unwatch();
        delete slot.cs;
    }
    m_bodies.clear();
    m_colliders.clear();
    // The dynamics world works with the dispatcher, broadphase and solver it was given, so it is
    // destroyed here, while those members still exist.
    m_world.reset();
}

// ---------------------------------------------------------------------------------------------
// Lookups

BodyState* World::StateOf(Rigidbody* rb) {
    return rb ? rb->m_state : nullptr;
}

ColliderState* World::FromShape(const btCollisionShape* leaf) {
    return leaf ? static_cast<ColliderState*>(leaf->getUserPointer()) : nullptr;
}

// Finds the collider behind a hit object. BuildBody adds the compound's shapes in the order of
// children, so the child index of a hit is also the index into that list. With three children,
// index 1 gives the second and -1 gives null; with a single child the index does not matter. A
// body that has only its placeholder gives null.
ColliderState* World::FromObject(const btCollisionObject* obj, int childIndex) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(obj->getUserPointer());
    if (obj->getUserIndex() == kBodyObject) {
        auto* bs = static_cast<BodyState*>(obj->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(bs->children.size()))
            return bs->children[childIndex];
        if (bs->children.size() == 1) return bs->children[0];
    }
    return nullptr;
}

GameObject* World::OwnerOf(const btCollisionObject* obj) {
    if (obj->getUserIndex() == kColliderObject)
        return static_cast<ColliderState*>(obj->getUserPointer())->gameObject;
    if (obj->getUserIndex() == kBodyObject) return static_cast<BodyState*>(obj->getUserPointer())->gameObject;
    return nullptr;
}

bool World::LayersCollide(int a, int b) {
    auto& m = LayerMatrix();
    // One row is enough, because SetLayerCollision writes both directions and keeps the table
    // symmetric.
    return (m[a & 31] & GroupOf(b)) != 0;
}

uint32_t World::LayersMeeting(int layer) {
    return static_cast<uint32_t>(LayerMatrix()[layer & 31]);
}

// Changes the table alone. Turning off 3 and 5 clears bit 5 of row 3 and bit 3 of row 5. Objects
// already in the world hold a copy of their row as filter mask, which ApplyLayerMatrix renews.
void World::SetLayerCollision(int a, int b, bool collide) {
    auto& m = LayerMatrix();
    if (collide) {
        m[a & 31] |= GroupOf(b);
        m[b & 31] |= GroupOf(a);
    } else {
        m[a & 31] &= ~GroupOf(b);
        m[b & 31] &= ~GroupOf(a);
    }
}

// Tells whether two objects belong together and so must not push each other: the same object, a
// controller and anything below it, or two bodies of which one is the direct parent of the other.
// Bodies two levels apart are not linked by that last rule.
bool World::Linked(GameObject* a, bool aController, bool aBody, GameObject* b, bool bController, bool bBody) {
    if (a == b) return true;
    if (aController && IsAncestorOrSelf(a, b)) return true;
    if (bController && IsAncestorOrSelf(b, a)) return true;
    if (aBody && bBody && (ParentObject(a) == b || ParentObject(b) == a)) return true;
    return false;
}

btTransform World::PoseOf(const ColliderState& cs) const {
    Transform* t = cs.collider->transform;
    btTransform tr;
    // Shapes are built around their own origin, so the object sits at the collider's centre, not
    // at the transform. An unrotated transform at (5, 0, 0) with scale 2 and centre (0, 1, 0)
    // gives (5, 2, 0).
    tr.setOrigin(ToBt(t->localToWorldMatrix().MultiplyPoint(cs.desc.center)));
    // A controller's capsule stays upright.
    tr.setRotation(cs.controller ? btQuaternion::getIdentity() : ToBt(t->rotation()));
    return tr;
}

// ---------------------------------------------------------------------------------------------
// Registration

void World::Register(Collider* c) {
    if (c->m_state) return;
    auto* cs = new ColliderState();
    cs->collider = c;
    cs->transform = c->transform;
    cs->controller = dynamic_cast<CharacterController*>(c);
    cs->gameObject = c->gameObject;
    // Serials only count up and are shared with bodies. A trigger pair remembered by serial
    // therefore cannot match a new collider that happens to reuse an old address.
    cs->serial = m_nextSerial++;
    // This is the index the push_back below will fill, so nothing may be added to m_colliders in
    // between.
    cs->slot = m_colliders.size();
    cs->layer = c->gameObject->layer;
    cs->trigger = c->isTrigger;
    cs->desc = c->shapeDesc();
    cs->scale = c->transform->lossyScale();
    // AddStandalone hands the shape to Bullet and places the object by desc, so both have to be
    // set before it runs.
    BuildShape(*cs, cs->desc, cs->scale);
    c->m_state = cs;
    c->transform->Watch();
    m_watchOf[c->transform].colliders.push_back(cs);
    m_colliders.push_back({cs, c->transform, c->transform->changeStamp(), false});
    ++m_liveColliders;
    // Makes the following syncs read this collider's fields whatever their level, until one that
    // reads all fields clears the list.
    m_fresh.push_back(cs);
    // Until its group is rebuilt it stands alone, so queries see it at once.
    AddStandalone(*cs);
    // The object has a rigidbody: the next sync decides whether this collider joins its compound.
    if (m_bodyOf.count(c->gameObject)) MarkDirty(c->gameObject);
}

// Takes a collider, a body or both off the watch map; null leaves that part alone. The transform
// serves only as a key here and is not read, so this also works after it has been destroyed. An
// entry with nothing left is erased.
void World::Unwatch(Transform* t, ColliderState* cs, BodyState* bs) {
    auto it = m_watchOf.find(t);
    if (it == m_watchOf.end()) return;
    Watched& w = it->second;
    if (cs) w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), cs), w.colliders.end());
    if (bs && w.body == bs) w.body = nullptr;
    if (w.colliders.empty() && !w.body) m_watchOf.erase(it);
}

// Removes a collider for good. Each list that may hold the raw state pointer is cleared before the
// delete at the end, and its trigger pairs are dropped, so no exit call follows. Pass
// transformAlive as false when the transform is already gone, and its watch is not touched.
void World::Unregister(Collider* c, bool transformAlive) {
    ColliderState* cs = c->m_state;
    if (!cs) return;
    if (transformAlive) cs->transform->Unwatch();
    Unwatch(cs->transform, cs, nullptr);
    if (cs->queued) m_toSync.erase(std::remove(m_toSync.begin(), m_toSync.end(), cs), m_toSync.end());
    PurgePairs(cs->serial);
    if (cs->body) {
        BodyState* bs = cs->body;
        auto& ch = bs->children;
        ch.erase(std::remove(ch.begin(), ch.end(), cs), ch.end());
        // The compound still points at the shape: take it out before the shape goes.
        RemoveBody(*bs);
        // Rebuilt from the remaining children; if none is left the body goes on with the
        // placeholder shape.
        BuildBody(*bs);
    }
    RemoveStandalone(*cs);
    if (cs->moved) m_moved.erase(std::remove(m_moved.begin(), m_moved.end(), cs), m_moved.end());
    m_fresh.erase(std::remove(m_fresh.begin(), m_fresh.end(), cs), m_fresh.end());
    // Emptied, not erased: erasing would shift the slots behind it and make the index stored in
    // their colliders wrong. Compact closes the gap later.
    m_colliders[cs->slot] = Slot{};
    --m_liveColliders;
    c->m_state = nullptr;
    delete cs;
}

// Only records the body. The Bullet object is made by RebuildGroup at the next sync, or earlier by
// EnsureBody, so colliders added and fields set in the meantime are taken in at once.
void World::Register(Rigidbody* rb) {
    if (rb->m_state) return;
    if (m_bodyOf.count(rb->gameObject)) {
        Debug::LogWarning(
            fmt::format("'{}' has more than one Rigidbody; the extra one is ignored", rb->name()));
        // m_state stays null for the extra one, so its Unregister returns early and leaves the
        // first body alone.
        return;
    }
    auto* bs = new BodyState();
    bs->rb = rb;
    bs->gameObject = rb->gameObject;
    bs->serial = m_nextSerial++;
    rb->m_state = bs;
    rb->transform->Watch();
    m_watchOf[rb->transform].body = bs;
    m_bodies.push_back(bs);
    m_bodyOf[rb->gameObject] = bs;
    MarkDirty(rb->gameObject);
}

// Removes a rigidbody and turns its colliders back into standalone objects, so they stay in the
// world without it.
void World::Unregister(Rigidbody* rb, bool transformAlive) {
    BodyState* bs = rb->m_state;
    if (!bs) return;
    if (transformAlive) rb->transform->Unwatch();
    Unwatch(rb->transform, nullptr, bs);
    RemoveBody(*bs);
    std::vector<ColliderState*> members = bs->children;
    bs->children.clear();
    for (ColliderState* cs : members) {
        // AddStandalone refuses a collider that still has a body, so the link is cut first.
        cs->body = nullptr;
        AddStandalone(*cs);
    }
    // Goes through the whole object and not just the members, because triggers and controllers
    // were marked too though they never joined the compound.
    for (auto& comp : bs->gameObject->components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->m_state) c->m_state->onBody = false;
    m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), bs), m_bodies.end());
    m_bodyOf.erase(bs->gameObject);
    m_watchedDirty = true;
    rb->m_state = nullptr;
    delete bs;
}

// Asks for the object's group to be rebuilt and lists it once however often it is asked. The list
// holds handles, so an object destroyed before the rebuild is passed over.
void World::MarkDirty(GameObject* go) {
    for (auto& h : m_dirty)
        if (h.get() == go) return;
    m_dirty.emplace_back(go);
}

void World::RebuildDirty() {
    if (m_dirty.empty()) return;
    std::vector<Handle<GameObject>> dirty;
    // The shared list is emptied before the work starts, so a mark made during a rebuild is kept
    // for the next round.
    dirty.swap(m_dirty);
    for (auto& h : dirty)
        if (GameObject* go = h.get()) RebuildGroup(go);
}

// Puts the solid colliders of an object with a rigidbody into the body's compound; triggers and
// controllers stay on their own.
void World::RebuildGroup(GameObject* go) {
    auto it = m_bodyOf.find(go);
    BodyState* bs = it == m_bodyOf.end() ? nullptr : it->second;
    std::vector<ColliderState*> members;
    for (auto& comp : go->components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || !c->m_state) continue;
        ColliderState* cs = c->m_state;
        // Set for triggers and controllers as well: it puts those that stand alone on the list
        // that is checked at every step.
        cs->onBody = bs != nullptr;
        if (bs && !cs->trigger && !cs->controller) members.push_back(cs);
    }
    if (!bs) return;
    // The body leaves the world before its children change, since replacing a shape below frees
    // one the old compound still points at.
    RemoveBody(*bs);
    // All links are cut and then set again for the members. A former child with neither body nor
    // object afterwards is one that dropped out, which is how the later loop finds it.
    for (ColliderState* cs : bs->children) cs->body = nullptr;
    // A member's shape may date from AddComponent, before its size was set: the compound (and
    // the inertia an early push is taken with) gets the fields as they are now.
    Vector3 scale = go->transform()->lossyScale();
    for (ColliderState* cs : members) {
        RemoveStandalone(*cs);
        cs->body = bs;
        ColliderShapeDesc d = cs->collider->shapeDesc();
        if (!(d == cs->desc) || !(scale == cs->scale)) BuildShape(*cs, d, scale);
    }
    // Former members that are triggers now, or gone from the list, stand alone again.
    for (ColliderState* cs : bs->children)
        if (!cs->body && !cs->object) AddStandalone(*cs);
    bs->children = members;
    BuildBody(*bs);
    m_watchedDirty = true;
}

// ---------------------------------------------------------------------------------------------
// Shapes and Bullet objects

void World::BuildShape(ColliderState& cs, const ColliderShapeDesc& d, Vector3 s) {
    std::unique_ptr<btCollisionShape> shape;
    switch (d.type) {
        case ColliderShape::Box: {
            // Mirrored scales count by size: a side of 2 at scale -3 gives a half extent of 3. A
            // side of 0 becomes the minimum extent.
            btVector3 half(std::max(std::fabs(d.dims.x * s.x) * 0.5f, kMinExtent),
                           std::max(std::fabs(d.dims.y * s.y) * 0.5f, kMinExtent),
                           std::max(std::fabs(d.dims.z * s.z) * 0.5f, kMinExtent));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(
                std::min(kBoxMargin, half.minAxis() == 0 ? half.x() : half[half.minAxis()] * 0.5f));
            shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere cannot be stretched, so the largest scale counts: radius 0.5 at scale (1,
            // -3, 2) becomes 1.5.
            float r = std::fabs(d.dims.x) * std::max(MaxAbs(s.x, s.y), std::fabs(s.z));
            shape = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
            break;
        }
        case ColliderShape::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float along = std::fabs(s[axis]);
            // The radius follows the larger scale of the two axes across the capsule, and the
            // height follows the one along it.
            float across = axis == 0 ? MaxAbs(s.y, s.z) : (axis == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y));
            float r = std::max(std::fabs(d.dims.x) * across, kMinExtent);
            // Bullet wants the length between the two cap centres. Height 2 with radius 0.5 leaves
            // 1; height 0.6 with radius 0.5 would be negative, so it becomes 0 and the capsule is
            // a sphere.
            float cyl = std::max(std::fabs(d.dims.y) * along - 2 * r, 0.0f);
            auto make = [axis](float radius, float h) -> std::unique_ptr<btCollisionShape> {
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, h);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, h);
                return std::make_unique<btCapsuleShape>(radius, h);
            };
            shape = make(r, cyl);
            // Only the radius grows, which widens the capsule by the same amount on all sides; a
            // negative value adds nothing.
            if (cs.controller) cs.sweepShape = make(r + std::max(d.dims.z, 0.0f), cyl);
            break;
        }
    }
    // FromShape reads this pointer to get from a compound's child back to its collider.
    shape->setUserPointer(&cs);
    cs.desc = d;
    cs.scale = s;
    // The object is switched over before the next line frees the old shape. A compound is not
    // updated here: for a collider in a body, the caller takes the body out first and runs
    // BuildBody afterwards.
    if (cs.object) cs.object->setCollisionShape(shape.get());
    cs.shape = std::move(shape);
}

// Gives a collider a Bullet object of its own, and does nothing if it has one or is part of a
// body. Group, mask, trigger flag and activation state are fixed here, so a change of layer or
// trigger goes through RemoveStandalone and back.
void World::AddStandalone(ColliderState& cs) {
    if (cs.object || cs.body) return;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(cs.shape.get());
    obj->setUserPointer(&cs);
    obj->setUserIndex(kColliderObject);
    int flags = cs.controller ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (cs.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Controllers wake the bodies they touch; the rest sleep so the step skips their boxes.
    obj->forceActivationState(cs.controller ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    btTransform pose = PoseOf(cs);
    obj->setWorldTransform(pose);
    obj->setInterpolationWorldTransform(pose);
    m_world->addCollisionObject(obj.get(), GroupOf(cs.layer), LayerMatrix()[cs.layer & 31]);
    cs.object = std::move(obj);
    // Copies the box of the broadphase proxy, which exists only once the object has been added to
    // the world.
    RefreshTriggerBox(cs);
    Slot& slot = m_colliders[cs.slot];
    slot.standalone = true;
    // The pose was taken from the transform just now, so the next sync need not place the object
    // again.
    slot.stamp = cs.transform->changeStamp();
    MarkMoved(cs);
    m_watchedDirty = true;
    ++m_treeChurn;
}

void World::RemoveStandalone(ColliderState& cs) {
    if (!cs.object) return;
    if (cs.triggerLeaf) {
        m_triggerBoxes.remove(cs.triggerLeaf);
        cs.triggerLeaf = nullptr;
    }
    // The world holds a raw pointer to the object, so it is taken out before it is freed.
    m_world->removeCollisionObject(cs.object.get());
    cs.object.reset();
    m_colliders[cs.slot].standalone = false;
    m_watchedDirty = true;
}

// Triggers have their boxes in a second tree as well, so a moving solid can learn cheaply that no
// trigger is near and skip its contact test.
void World::RefreshTriggerBox(ColliderState& cs) {
    btBroadphaseProxy* proxy = cs.object ? cs.object->getBroadphaseHandle() : nullptr;
    if (!cs.trigger || !proxy) return;
    btDbvtVolume box = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    if (cs.triggerLeaf)
        m_triggerBoxes.update(cs.triggerLeaf, box, btScalar(0.5));  // grown: small moves cost nothing
    else
        cs.triggerLeaf = m_triggerBoxes.insert(box, &cs);
}

// The stored boxes can be larger than the real ones, so true means a trigger may be near, and
// false rules out an overlap of the boxes.
bool World::TriggerBoxNear(const btBroadphaseProxy* proxy) const {
    struct Any : btDbvt::ICollide {
        bool found = false;
        void Process(const btDbvtNode*) override { found = true; }
    } any;
    m_triggerBoxes.collideTV(m_triggerBoxes.m_root, btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax),
                             any);
    return any.found;
}

// Accepts the pose the object has now: the current stamp is stored, so the next sync sees no
// movement, while the trigger pass still hears of it.
void World::Placed(ColliderState& cs) {
    RefreshTriggerBox(cs);
    m_colliders[cs.slot].stamp = cs.transform->changeStamp();
    MarkMoved(cs);
}

// The flag mirrors membership in m_moved, so a collider enters the list once however often it
// moves before TriggerPass clears both.
void World::MarkMoved(ColliderState& cs) {
    if (cs.moved) return;
    cs.moved = true;
    m_moved.push_back(&cs);
}

// Makes the Bullet body anew from the current children. The old body must already be out of the
// world, and each child's shape must be built for the present scale.
void World::BuildBody(BodyState& bs) {
    Rigidbody* rb = bs.rb;
    Transform* t = rb->transform;
    bs.scale = t->lossyScale();
    bs.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(bs.children.size()));
    for (ColliderState* cs : bs.children) {
        btTransform local;
        local.setIdentity();
        // The child shapes are already scaled, and the compound has no scale of its own, so the
        // offset is scaled by hand: centre (0, 1, 0) at scale 2 sits at (0, 2, 0).
        local.setOrigin(ToBt(Vector3::Scale(cs->desc.center, bs.scale)));
        bs.compound->addChildShape(local, cs->shape.get());
    }
    // A rigidbody without solid colliders still has to fall and move. A tiny sphere gives the
    // compound a box and an inertia, and the flag set further down keeps it from pushing anything.
    bool empty = bs.children.empty();
    if (empty) {
        if (!bs.placeholder) bs.placeholder = std::make_unique<btSphereShape>(0.01f);
        btTransform local;
        local.setIdentity();
        bs.compound->addChildShape(local, bs.placeholder.get());
    }
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    // Read before the old body is replaced below, so adding or removing a collider in flight does
    // not stop the object.
    if (bs.body) {
        linear = bs.body->getLinearVelocity();
        angular = bs.body->getAngularVelocity();
    }
    // The mass of 1 is provisional; ApplyBodyProps sets the real one. There is no motion state, so
    // poses are written and read directly on the body.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, bs.compound.get());
    bs.body = std::make_unique<btRigidBody>(info);
    bs.body->setUserPointer(&bs);
    bs.body->setUserIndex(kBodyObject);
    if (empty)
        bs.body->setCollisionFlags(bs.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    btTransform pose(ToBt(t->rotation()), ToBt(t->position()));
    bs.body->setWorldTransform(pose);
    bs.body->setInterpolationWorldTransform(pose);
    bs.layer = rb->gameObject->layer;
    // Has to come before AddBody: Bullet sorts a body by its static and kinematic flags when it is
    // added, and bs.kinematic decides whether it is counted as dynamic.
    ApplyBodyProps(bs, true);
    AddBody(bs);
    ++m_treeChurn;
    if (!bs.kinematic) {
        bs.body->setLinearVelocity(linear);
        bs.body->setAngularVelocity(angular);
    }
    bs.stamp = t->changeStamp();
    bs.moved = true;
}

namespace {

// Starts at the parent, so a controller on the body's own object does not count.
bool RidesController(const BodyState& bs) {
    for (const Transform* t = bs.rb->transform->parent(); t; t = t->parent())
        if (t->gameObject->GetComponent<CharacterController>()) return true;
    return false;
}

}  // namespace

void World::AddBody(BodyState& bs) {
    btRigidBody* body = bs.body.get();
    // Group and mask of nothing: no pair is looked for, with anything.
    bs.aside = bs.kinematic && RidesController(bs);
    int group = bs.aside ? 0 : GroupOf(bs.layer);
    int mask = bs.aside ? 0 : LayerMatrix()[bs.layer & 31];
    m_world->addRigidBody(body, group, mask);
    // Gravity is set on add; a body that does not use it has it taken away again.
    if (!bs.gravity) body->setGravity(btVector3(0, 0, 0));
    // Step simulates only while this count is above zero, so each add of a dynamic body needs its
    // matching RemoveBody.
    if (!bs.kinematic) ++m_dynamicBodies;
}

// Takes the body out of the world but keeps the Bullet object alive, so BuildBody can still read
// its velocity and ApplyBodyProps can add it again. Repeated calls do no harm to the counts.
void World::RemoveBody(BodyState& bs) {
    if (bs.boxStale) --m_staleBoxes;
    bs.boxStale = false;  // a body put back gets its box anew
    if (!bs.body) return;
    if (bs.body->isInWorld()) {
        m_world->removeRigidBody(bs.body.get());
        if (!bs.kinematic) --m_dynamicBodies;
    }
}

// Applies mass, kinematic state, gravity, constraints and drag; the body must be out of the
// world when `force` changes its kind.
void World::ApplyBodyProps(BodyState& bs, bool force) {
    Rigidbody* rb = bs.rb;
    int constraints = rb->constraints | (rb->freezeRotation ? RigidbodyConstraints::FreezeRotation : 0);
    bool kindChanged = force || rb->isKinematic != bs.kinematic;
    // Sync calls this often, so unchanged fields end it here, before the inertia is worked out and
    // a sleeping body is woken.
    if (!kindChanged && rb->mass == bs.mass && rb->drag == bs.drag && rb->angularDrag == bs.angularDrag &&
        rb->useGravity == bs.gravity && constraints == bs.constraints)
        return;
    btRigidBody* body = bs.body.get();
    bool inWorld = body->isInWorld();
    // RemoveBody looks at the old bs.kinematic to decide whether to lower the dynamic count, so it
    // must run before the new value is stored.
    if (kindChanged && inWorld) RemoveBody(bs);

    float mass = rb->mass;
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(mass > 0)) {
        if (mass != bs.mass)
            Debug::LogWarning(fmt::format("Rigidbody on '{}' has mass {}; using 0.0001", rb->name(), mass));
        mass = 1e-4f;
    }
    // Stores the mass as it was set, not the replacement, so a mass left at 0 compares equal next
    // time and does not warn again.
    bs.mass = rb->mass;
    bs.kinematic = rb->isKinematic;
    bs.gravity = rb->useGravity;
    bs.constraints = constraints;
    bs.drag = rb->drag;
    bs.angularDrag = rb->angularDrag;

    // setMassProps(0) marks a body static; a kinematic one must not be, or it would never move.
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (bs.kinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // Kept awake, since its moves come from code and the bodies it touches have to notice
        // them.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // The inertia comes from the compound, which must therefore hold its final shapes by now.
        bs.compound->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(flags);
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    body->updateInertiaTensor();

    // A factor of 0 cancels motion along or about that axis, and 1 leaves it free.
    auto axis = [&](int bit) { return (constraints & bit) ? 0.0f : 1.0f; };
    namespace rc = RigidbodyConstraints;
    body->setLinearFactor(
        btVector3(axis(rc::FreezePositionX), axis(rc::FreezePositionY), axis(rc::FreezePositionZ)));
    body->setAngularFactor(
        btVector3(axis(rc::FreezeRotationX), axis(rc::FreezeRotationY), axis(rc::FreezeRotationZ)));

    // Drag slows by 1 / (1 + drag dt) per step; Bullet damps by (1 - d)^dt.
    float dt = std::max(Time::fixedDeltaTime(), 1e-4f);
    // Solves for the d that gives the same loss per step. With drag 1 and dt 0.02 a step should
    // keep 1 / 1.02 = 0.980 of the speed; d = 1 - 1.02^-50 = 0.628, and 0.372^0.02 is 0.980 again.
    // Zero, negative or NaN drag gives no damping.
    auto damping = [dt](float drag) {
        if (!(drag > 0)) return 0.0f;
        return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
    };
    body->setDamping(damping(bs.drag), damping(bs.angularDrag));

    int bodyFlags = body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // With this flag a later change of the world's gravity passes the body by.
    body->setFlags(bs.gravity ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(bs.gravity && !bs.kinematic ? m_world->getGravity() : btVector3(0, 0, 0));

    if (kindChanged && inWorld) AddBody(bs);
}

// ---------------------------------------------------------------------------------------------
// Sync

void World::Compact() {
    // Equal counts mean there is no empty slot. Otherwise live slots move down in order, so A,
    // empty, C becomes A, C and C's index changes from 2 to 1. Keeping the order matters because
    // Sync sorts by it.
    if (m_liveColliders == m_colliders.size()) return;
    size_t out = 0;
    for (Slot& slot : m_colliders) {
        if (!slot.cs) continue;
        slot.cs->slot = out;
        m_colliders[out++] = slot;
    }
    m_colliders.resize(out);
}

// Collects the standalone colliders that Step-level syncs check every time: controllers and those
// on an object with a rigidbody. Code that changes standalone or onBody has to set m_watchedDirty,
// or this list goes stale.
void World::RefreshWatched() {
    if (!m_watchedDirty) return;
    m_watched.clear();
    for (Slot& slot : m_colliders)
        if (slot.cs && slot.standalone && (slot.cs->controller || slot.cs->onBody))
            m_watched.push_back(slot.cs);
    m_watchedDirty = false;
}

bool World::FieldsChanged(const ColliderState& cs) {
    const Collider* c = cs.collider;
    return c->gameObject->layer != cs.layer || c->isTrigger != cs.trigger || !(c->shapeDesc() == cs.desc);
}

// Brings one standalone collider up to date; it must have its Bullet object. With fields false
// only the transform is looked at, which is cheaper but misses changed sizes, layers and trigger
// flags.
void World::SyncStandalone(ColliderState& cs, bool fields) {
    Slot& slot = m_colliders[cs.slot];
    uint64_t stamp = slot.transform->changeStamp();
    bool descChanged = false;
    ColliderShapeDesc d;
    if (fields) {
        Collider* c = cs.collider;
        if (c->gameObject->layer != cs.layer || c->isTrigger != cs.trigger) {
            cs.layer = c->gameObject->layer;
            cs.trigger = c->isTrigger;
            RemoveStandalone(cs);
            AddStandalone(cs);
            // A collider that turned solid belongs in the body's compound, which only a regroup
            // can do.
            if (cs.onBody) MarkDirty(cs.gameObject);
        }
        d = c->shapeDesc();
        descChanged = !(d == cs.desc);
    }
    if (stamp == slot.stamp && !descChanged) return;
    // An unchanged stamp means an unchanged scale, which saves working it out through the parents.
    Vector3 scale = stamp == slot.stamp ? cs.scale : slot.transform->lossyScale();
    if (descChanged || !(scale == cs.scale)) BuildShape(cs, descChanged ? d : cs.desc, scale);
    btTransform pose = PoseOf(cs);
    cs.object->setWorldTransform(pose);
    cs.object->setInterpolationWorldTransform(pose);
    // The world does not refresh boxes of resting objects by itself, so it is done here, and
    // before the trigger tree copies the box.
    m_world->updateSingleAabb(cs.object.get());
    RefreshTriggerBox(cs);
    slot.stamp = stamp;
    MarkMoved(cs);
}

// Brings one body up to date. A changed layer or a child's trigger flip is left to a regroup, a
// new scale or shape rebuilds the body, and a plain move only sets the pose.
void World::SyncBody(BodyState& bs, bool fields) {
    Rigidbody* rb = bs.rb;
    Transform* t = rb->transform;
    if (fields && rb->gameObject->layer != bs.layer) {
        MarkDirty(bs.gameObject);
        return;
    }
    uint64_t stamp = t->changeStamp();
    Vector3 scale = stamp == bs.stamp ? bs.scale : t->lossyScale();
    bool rebuild = !(scale == bs.scale);
    if (fields) {
        for (ColliderState* cs : bs.children) {
            ColliderShapeDesc d = cs->collider->shapeDesc();
            if (!(d == cs->desc)) {
                rebuild = true;
                cs->desc = d;
            }
            // Trigger and layer flips regroup the object.
            if (cs->collider->isTrigger != cs->trigger || cs->collider->gameObject->layer != cs->layer) {
                // Stored at once because RebuildGroup sorts members by cs->trigger, and so the
                // same flip is not found again at the next sync.
                cs->trigger = cs->collider->isTrigger;
                cs->layer = cs->collider->gameObject->layer;
                MarkDirty(bs.gameObject);
            }
        }
    }
    if (rebuild) {
        // BuildShape frees the shapes the old compound points at, so the body is out of the world
        // until BuildBody has made a new compound.
        RemoveBody(bs);
        for (ColliderState* cs : bs.children) BuildShape(*cs, cs->desc, scale);
        BuildBody(bs);
        return;
    }
    if (fields) ApplyBodyProps(bs, false);
    if (stamp != bs.stamp) {
        // Moved by code (or by a parent): the body jumps there, keeping its speed.
        btTransform pose(ToBt(t->rotation()), ToBt(t->position()));
        bs.body->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation pose when a step follows: Bullet derives
        // the speed it pushes with from the two.
        if (!bs.kinematic || m_dynamicBodies == 0) bs.body->setInterpolationWorldTransform(pose);
        // A sleeping body would stay hanging where the code put it.
        if (!bs.kinematic) bs.body->activate(true);
        // Only queries look at the box of a body set aside: it catches up before one that could
        // see it, and at every step.
        if (bs.aside && !fields) {
            // m_staleBoxes equals the number of bodies with boxStale set, so it is raised only on
            // the change from false to true.
            if (!bs.boxStale) ++m_staleBoxes;
            bs.boxStale = true;
        } else {
            RefreshBox(bs);
        }
        bs.stamp = stamp;
        bs.moved = true;
    }
    // Catches a box left stale by an earlier transforms-only sync when the body has not moved
    // since.
    if (fields && bs.boxStale) RefreshBox(bs);
}

void World::RefreshBox(BodyState& bs) {
    m_world->updateSingleAabb(bs.body.get());
    if (bs.boxStale) --m_staleBoxes;
    bs.boxStale = false;
}

// Refreshes the postponed boxes a coming query could hit. `layers` has one bit per layer, so a
// mask with only bit 3 set touches bodies on layer 3 alone. Bodies at or below `self` are left
// stale, since the query filter refuses them anyway.
void World::Reveal(uint32_t layers, const GameObject* self) {
    if (m_staleBoxes == 0) return;
    for (BodyState* bs : m_bodies) {
        if (!bs->boxStale || !(layers & static_cast<uint32_t>(GroupOf(bs->layer)))) continue;
        if (self && IsAncestorOrSelf(self, bs->gameObject)) continue;
        RefreshBox(*bs);
    }
}

void World::TidyTrees(int threshold) {
    int fixed = m_broadphase->m_sets[1].m_leaves;
    // Churn adds up new objects and the change in size of the static tree. Ten additions and a
    // tree going from 100 to 106 leaves make 16, enough for the threshold used after a step.
    m_treeChurn += std::abs(fixed - m_fixedLeaves);
    m_fixedLeaves = fixed;
    if (m_treeChurn < threshold) return;
    // A small bottom-up bucket: Bullet's default of 128 costs milliseconds on a long road.
    m_broadphase->m_sets[0].optimizeTopDown(8);
    m_broadphase->m_sets[1].optimizeTopDown(8);
    m_treeChurn = 0;
}

// Turns the transforms that changed into work for Sync: colliders go on m_toSync and bodies get
// their touched flag. A moved parent moves its children, so the walk goes down from each one.
void World::CollectMoved() {
    Transform::TakeMoved(m_movedTransforms);
    for (Transform* moved : m_movedTransforms) {
        // Down from the transform that changed, only where something is watched.
        m_walk.assign(1, moved);
        while (!m_walk.empty()) {
            Transform* t = m_walk.back();
            m_walk.pop_back();
            if (t->watchedHere() > 0) {
                auto it = m_watchOf.find(t);
                if (it != m_watchOf.end()) {
                    for (ColliderState* cs : it->second.colliders)
                        if (!cs->queued) {
                            // A collider can be reached from several moved transforms, such as a
                            // parent and its child; the flag lets it in once.
                            cs->queued = true;
                            m_toSync.push_back(cs);
                        }
                    if (it->second.body) it->second.body->touched = true;
                }
            }
            // A larger count below than here means some descendant is watched; otherwise the whole
            // branch is skipped.
            if (t->watchedBelow() > t->watchedHere())
                for (Transform* c : t->children())
                    if (c->watchedBelow() > 0) m_walk.push_back(c);
        }
    }
}

// Brings Bullet up to date with the scene. Groups are rebuilt and slots compacted first, so the
// passes after that find each collider in its proper place with a valid index. The level sets how
// widely fields are read: only for new colliders, for a rotating share, or for all.
void World::Sync(SyncLevel level) {
    RebuildDirty();
    Compact();
    CollectMoved();
    // Fields of new colliders are often set just after they were added.
    for (size_t i = 0; i < m_fresh.size(); ++i) {
        ColliderState* cs = m_fresh[i];
        if (m_colliders[cs->slot].standalone)
            SyncStandalone(*cs, true);
        else if (cs->body)
            cs->body->fresh = true;
    }
    bool fields = level != SyncLevel::Transforms;
    if (level == SyncLevel::Everything) {
        for (Slot& slot : m_colliders)
            if (slot.standalone) SyncStandalone(*slot.cs, true);
    } else if (level == SyncLevel::Step) {
        // Resting colliders rarely change: an eighth of them a step (each every 0.16 s) keeps a
        // long road cheap.
        RefreshWatched();
        for (ColliderState* cs : m_watched) SyncStandalone(*cs, true);
        size_t n = m_colliders.size();
        // At least 8 and at most all: 100 colliders give 13 a step, 20 give 8, and 5 give 5.
        size_t slice = std::min(n, std::max<size_t>(8, (n + 7) / 8));
        for (size_t k = 0; k < slice; ++k) {
            // Wraps at the end of the list, and also when Compact has made the list shorter than
            // the cursor.
            if (m_pollCursor >= m_colliders.size()) m_pollCursor = 0;
            Slot& slot = m_colliders[m_pollCursor++];
            // Most of the road neither moved nor changed: two reads tell.
            if (slot.standalone && (slot.transform->changeStamp() != slot.stamp || FieldsChanged(*slot.cs)))
                SyncStandalone(*slot.cs, true);
        }
    }
    // The rest that moved, in registration order as ever.
    std::sort(m_toSync.begin(), m_toSync.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->slot < b->slot; });
    for (ColliderState* cs : m_toSync) {
        cs->queued = false;
        Slot& slot = m_colliders[cs->slot];
        // The passes above may have placed it already, and then the stamps agree. Colliders inside
        // a compound are skipped, as their body was marked as touched.
        if (slot.standalone && slot.transform->changeStamp() != slot.stamp) SyncStandalone(*cs, fields);
    }
    m_toSync.clear();
    for (BodyState* bs : m_bodies) {
        bool own = fields || bs->fresh;
        if (!own && !bs->touched) continue;
        bs->touched = false;
        bs->fresh = false;
        SyncBody(*bs, own);
    }
    // Takes up the layer and trigger flips found by the passes above, so they count in this sync
    // and not the next.
    RebuildDirty();
    // After a transforms-only sync the list stays, so fields set later in the same frame are still
    // picked up.
    if (fields) m_fresh.clear();
    // A burst of new colliders (a level being built) is worth a rebuild before the next query.
    TidyTrees(64);
    if (!(Physics::gravity == m_appliedGravity)) {
        m_appliedGravity = Physics::gravity;
        m_world->setGravity(ToBt(m_appliedGravity));
    }
}

// Follows the transforms of controllers and of colliders beside a rigidbody, without reading
// fields or touching the rest.
void World::SyncWatched() {
    RefreshWatched();
    for (ColliderState* cs : m_watched) SyncStandalone(*cs, false);
}

// Gives the caller a usable body before the next sync, for instance to push an object just
// created. It returns null for a rigidbody that is not registered, such as an ignored second one.
BodyState* World::EnsureBody(Rigidbody* rb) {
    BodyState* bs = rb->m_state;
    if (!bs) return nullptr;
    if (!bs->body) {
        RebuildGroup(rb->gameObject);
        // The group was built just now, so its mark would only cause a second rebuild. An object
        // is listed once, so going on after the erase misses nothing.
        for (size_t i = 0; i < m_dirty.size(); ++i)
            if (m_dirty[i].get() == rb->gameObject) m_dirty.erase(m_dirty.begin() + static_cast<long>(i));
    }
    // Fields set just before a call (isKinematic, then a push) take effect first.
    if (bs->body) ApplyBodyProps(*bs, false);
    return bs;
}

void World::ApplyLayerMatrix() {
    auto& m = LayerMatrix();
    for (Slot& slot : m_colliders) {
        ColliderState* cs = slot.cs;
        if (!cs || !cs->object) continue;
        btBroadphaseProxy* p = cs->object->getBroadphaseHandle();
        if (!p) continue;
        // The proxy holds its own copy of the mask from when the object was added, so a changed
        // table has to be written into each one.
        p->m_collisionFilterMask = m[cs->layer & 31];
        m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(p, m_dispatcher.get());
    }
    for (BodyState* bs : m_bodies) {
        if (!bs->body || !bs->body->getBroadphaseHandle()) continue;
        btBroadphaseProxy* p = bs->body->getBroadphaseHandle();
        // A body set aside keeps its empty mask, or it would start to look for pairs again.
        p->m_collisionFilterMask = bs->aside ? 0 : m[bs->layer & 31];
        m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(p, m_dispatcher.get());
        // A sleeping body may rest on a layer it no longer meets, so it is woken to find out.
        bs->body->activate(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Step

bool World::Step(float dt) {
    if (m_dynamicBodies <= 0) {
        // Still let the broadphase file resting colliders into its static tree and rebalance:
        // sweeps and ray casts then search a tidy tree. Without a dynamic body the pair filter
        // takes no pair, so the search for them is skipped.
        m_broadphase->m_deferedcollide = false;
        m_broadphase->calculateOverlappingPairs(m_dispatcher.get());
        m_broadphase->m_deferedcollide = true;
        TidyTrees(16);
        return false;
    }
    // With zero substeps Bullet takes the whole dt as a single step and does not interpolate, so
    // the caller sets the rate.
    m_world->stepSimulation(dt, 0);
    TidyTrees(16);
    WriteBack();
    return true;
}

// Parents first, so a child bone's world pose is set after the bone it hangs from.
void World::WriteBack() {
    std::vector<std::pair<int, BodyState*>> moving;
    for (BodyState* bs : m_bodies)
        if (bs->body && !bs->kinematic && bs->body->isActive())
            moving.emplace_back(Depth(bs->rb->transform), bs);
    if (moving.empty()) return;
    // Bodies of equal depth keep their registration order, so the result does not vary between
    // steps.
    std::stable_sort(moving.begin(), moving.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [depth, bs] : moving) {
        const btTransform& tr = bs->body->getWorldTransform();
        bs->rb->transform->SetPositionAndRotation(FromBt(tr.getOrigin()),
                                                  FromBt(tr.getRotation()).normalized());
    }
    // A second loop, because placing a parent can change the stamps of children. Taken once all
    // poses are set, the stamps keep the next sync from mistaking the step's own writes for a move
    // by code.
    for (auto& [depth, bs] : moving) {
        bs->stamp = bs->rb->transform->changeStamp();
        bs->moved = true;
    }
}

}  // namespace physics_detail
