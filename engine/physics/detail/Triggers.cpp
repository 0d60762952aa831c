// Trigger enter/exit: overlaps of moving colliders with triggers, diffed step to step.
#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "engine/physics/TriggerStay.h"
#include "engine/physics/detail/Callbacks.h"
#include "engine/physics/detail/World.h"

namespace physics_detail {

namespace {

struct PairKey {
    ColliderState* a;
    ColliderState* b;
};

// A mover tests at most this many candidates a pass in the narrow phase. Colliders of a level
// touch a handful of others; only a pile of copies (a broken map) reaches it, and there every
// collider against every other would cost the square of the pile.
constexpr int kMaxCandidatesPerMover = 64;

// Overlaps of one moving object with triggers (or, for a trigger, with anything).
struct TriggerCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    bool selfIsTrigger = false;
    GameObject* selfObject = nullptr;  // a standalone collider's object, else null
    uint32_t meets = ~0u;              // the layers any of self's colliders meets
    std::vector<PairKey>* out = nullptr;
    mutable int budget = kMaxCandidatesPerMover;
    mutable bool capped = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        int kind = obj->getUserIndex();
        if (kind != kColliderObject && kind != kBodyObject) return false;
        if (kind == kBodyObject && static_cast<const BodyState*>(obj->getUserPointer())->aside) return false;
        // Two solids never make a trigger pair.
        if (!selfIsTrigger && obj->hasContactResponse()) return false;
        // Nor do layers that ignore each other, or a collider and another of its own object: the
        // narrow phase is spared what addSingleResult would drop (ragdoll bones meet no item).
        if (kind == kColliderObject) {
            auto* cs = static_cast<const ColliderState*>(obj->getUserPointer());
            if (!(meets & (1u << (cs->layer & 31))) || cs->gameObject == selfObject) return false;
        }
        if (budget <= 0) {
            capped = true;
            return false;
        }
        --budget;
        return true;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() >= 0) return 0;
        bool selfFirst = w0->getCollisionObject() == self;
        ColliderState* mine = selfFirst ? LeafOf(w0, index0) : LeafOf(w1, index1);
        ColliderState* other = selfFirst ? LeafOf(w1, index1) : LeafOf(w0, index0);
        if (!mine || !other || mine == other) return 0;
        if (!mine->trigger && !other->trigger) return 0;
        if (mine->gameObject == other->gameObject) return 0;
        if (!World::LayersCollide(mine->layer, other->layer)) return 0;
        if (mine->serial < other->serial)
            out->push_back({mine, other});
        else
            out->push_back({other, mine});
        return 0;
    }
};

enum class Event { Enter, Stay, Exit };

// Every component of the receiver's object hears about `other`, as long as both still live.
void Deliver(Event ev, const Handle<Collider>& receiver, const Handle<Collider>& other) {
    Collider* r = receiver.get();
    Collider* o = other.get();
    if (!r || !o) return;
    GameObject* go = r->gameObject;
    if (!go || go->isDestroyed() || !go->activeInHierarchy()) return;
    for (Component* c : go->GetComponents<Component>()) {
        if (!other.get()) return;
        switch (ev) {
            case Event::Enter:
                Lifecycle::Guard(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(o); });
                break;
            case Event::Exit:
                Lifecycle::Guard(c, "OnTriggerExit", [&] { c->OnTriggerExit(o); });
                break;
            case Event::Stay:
                if (auto* l = dynamic_cast<TriggerStayListener*>(c))
                    Lifecycle::Guard(c, "OnTriggerStay", [&] { l->OnTriggerStay(o); });
                break;
        }
    }
}

}  // namespace

bool World::IsRegistered(Collider* c, uint64_t serial) const {
    return c && c->m_state && c->m_state->serial == serial;
}

void World::PurgePairs(uint64_t serial) {
    m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(),
                                 [serial](const Pair& p) { return p.a == serial || p.b == serial; }),
                  m_pairs.end());
}

void World::TriggerPass() {
    // Only what moved, changed shape or appeared since the last pass can start or end an overlap;
    // a controller or body at rest keeps its pairs as they are.
    auto isMover = [](const ColliderState* cs) { return cs->moved || (cs->body && cs->body->moved); };

    std::vector<PairKey> found;
    TriggerCallback cb;
    cb.out = &found;
    size_t capped = 0;
    auto test = [&](btCollisionObject* self, bool isTrigger, GameObject* object, uint32_t meets) {
        cb.self = self;
        cb.selfIsTrigger = isTrigger;
        cb.selfObject = object;
        cb.meets = meets;
        cb.budget = kMaxCandidatesPerMover;
        cb.capped = false;
        m_world->contactTest(self, cb);
        if (cb.capped) ++capped;
    };
    for (ColliderState* cs : m_moved) {
        if (!cs->object) continue;
        // A solid meets only triggers: with no trigger's box near its own there is nothing to find.
        btBroadphaseProxy* proxy = cs->object->getBroadphaseHandle();
        if (!cs->trigger && proxy && !TriggerBoxNear(proxy)) continue;
        test(cs->object.get(), cs->trigger, cs->gameObject, LayersMeeting(cs->layer));
    }
    for (BodyState* bs : m_bodies) {
        if (!bs->moved || bs->aside || !bs->body || !bs->body->isInWorld() || bs->children.empty()) continue;
        uint32_t meets = 0;
        for (const ColliderState* child : bs->children) meets |= LayersMeeting(child->layer);
        test(bs->body.get(), false, nullptr, meets);
    }
    if (capped > 0)
        Debug::LogWarning(
            fmt::format("Physics: {} colliders each touch more than {} others; the overlaps past "
                        "that are not reported this step",
                        capped, kMaxCandidatesPerMover));

    std::vector<Pair> current;
    current.reserve(found.size() + m_pairs.size());
    for (const PairKey& k : found)
        current.push_back({k.a->serial, k.b->serial, k.a->collider, k.b->collider});
    // Pairs of which neither side moved cannot have changed.
    for (const Pair& p : m_pairs) {
        Collider* a = p.ca.get();
        Collider* b = p.cb.get();
        if (!IsRegistered(a, p.a) || !IsRegistered(b, p.b)) continue;
        if (isMover(a->m_state) || isMover(b->m_state)) continue;
        current.push_back(p);
    }
    auto less = [](const Pair& x, const Pair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; };
    auto same = [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; };
    std::sort(current.begin(), current.end(), less);
    current.erase(std::unique(current.begin(), current.end(), same), current.end());

    struct Note {
        Event ev;
        Handle<Collider> a, b;
    };
    std::vector<Note> notes;
    size_t i = 0, j = 0;
    while (i < m_pairs.size() || j < current.size()) {
        if (j == current.size() || (i < m_pairs.size() && less(m_pairs[i], current[j]))) {
            // Left the overlap; a side that left the world is forgotten without a call.
            const Pair& p = m_pairs[i++];
            if (IsRegistered(p.ca.get(), p.a) && IsRegistered(p.cb.get(), p.b))
                notes.push_back({Event::Exit, p.ca, p.cb});
        } else if (i == m_pairs.size() || less(current[j], m_pairs[i])) {
            const Pair& p = current[j++];
            notes.push_back({Event::Enter, p.ca, p.cb});
        } else {
            const Pair& p = current[j++];
            ++i;
            notes.push_back({Event::Stay, p.ca, p.cb});
        }
    }
    m_pairs = std::move(current);
    for (ColliderState* cs : m_moved) cs->moved = false;
    m_moved.clear();
    for (BodyState* bs : m_bodies) bs->moved = false;

    // Callbacks last: they may move, enable, disable or destroy anything.
    bool anyStay = TriggerStayListener::liveCount > 0;
    for (const Note& n : notes) {
        if (n.ev == Event::Stay && !anyStay) continue;
        Deliver(n.ev, n.a, n.b);
        Deliver(n.ev, n.b, n.a);
    }
}

}  // namespace physics_detail
