/*
 * Recycles scene objects by template name. Each template has a bucket of handles to its waiting
 * instances, and each built instance has a record, keyed by address, that points back to its
 * bucket. Spawn takes a waiting instance or builds one, places and activates it, then runs the
 * hooks; Despawn runs the hooks, parks the instance under the inactive root and returns it to its
 * bucket. Spawn and Prewarm call EnsureRoot before they take a bucket, because it may empty all of
 * this state when the old scene is gone.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>
#include <exception>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/pool/Poolable.h"

// The registry is held by reference: it must outlive the pool, and templates registered later are
// seen as well.
ObjectPool::ObjectPool(std::string name, const TemplateRegistry& templates)
    : m_name(std::move(name)), m_templates(templates) {}

ObjectPool::~ObjectPool() {
    if (GameObject* r = m_root.get()) Destroy(r);
}

void ObjectPool::Clear() {
    if (GameObject* r = m_root.get()) Destroy(r);
    m_root = {};
    m_hadRoot = false;
    // Records hold pointers into the buckets, so both are emptied together. A spawned instance
    // loses its record here and is a stranger to the pool from then on.
    m_buckets.clear();
    m_records.clear();
    m_order.clear();
    m_created = 0;
}

bool ObjectPool::EnsureRoot() {
    GameObject* r = m_root.get();
    if (r && !r->isDestroyed()) return true;
    // The scene the pool lived in is gone, and every instance with it: start over.
    if (m_hadRoot) Clear();
    r = GameObject::Create("(pool) " + m_name);
    if (!r) {
        Debug::LogError(fmt::format("Pool '{}': no scene is loaded", m_name));
        return false;
    }
    r->SetActive(false);
    m_root = Handle<GameObject>(r);
    // Set only once a root exists, so that the very first use does not go through Clear.
    m_hadRoot = true;
    return true;
}

// The address finds the record, then the handle must resolve to that same address, so a later
// object at a re-used address is not taken for the instance. The destroyed flag is read last, when
// the handle has shown that the pointer is live.
const ObjectPool::Record* ObjectPool::Lookup(const GameObject* obj) const {
    auto it = m_records.find(obj);
    if (it == m_records.end() || it->second.obj.get() != obj || obj->isDestroyed()) return nullptr;
    return &it->second;
}

void ObjectPool::ReportUnknown(const std::string& templateName) const {
    std::string names;
    for (const std::string& n : m_templates.Names()) names += (names.empty() ? "" : ", ") + n;
    Debug::LogError(fmt::format("Pool '{}': no template named '{}'; registered: {}", m_name, templateName,
                                names.empty() ? "(none)" : names));
}

// Both callers open a ConstructionScope first and keep it open until the object is placed or
// parked. The new record starts out as spawned; Prewarm turns that off.
GameObject* ObjectPool::Build(const std::string& templateName, const TemplateRegistry::Builder& builder,
                              Bucket& bucket) {
    Scene* scene = SceneManager::GetActiveScene();
    // Marks where a failed builder's leftovers begin: with 5 roots before and 7 after, indices 5
    // and 6 are removed. This counts on new roots being added at the end.
    size_t rootsBefore = scene ? scene->RootTransforms().size() : 0;
    GameObject* obj = nullptr;
    std::string failure = "built nothing";
    try {
        obj = builder();
    } catch (const std::exception& e) {
        obj = nullptr;
        failure = fmt::format("threw: {}", e.what());
    } catch (...) {
        obj = nullptr;
        failure = "threw";
    }
    if (!obj || obj->isDestroyed()) {
        Debug::LogError(fmt::format("Pool '{}': template '{}' {}", m_name, templateName, failure));
        // Whatever the failed builder left at the top of the scene goes, switched off first so that
        // no half-built object wakes up when the construction scope closes.
        if (scene && scene == SceneManager::GetActiveScene()) {
            std::vector<Transform*> roots = scene->RootTransforms();
            for (size_t i = rootsBefore; i < roots.size(); ++i) {
                GameObject* g = roots[i]->gameObject;
                if (g == m_root.get()) continue;
                g->SetActive(false);
                Destroy(g);
            }
        }
        return nullptr;
    }
    obj->name = templateName;
    // Overwrites a stale record left by a dead object at the same address; a plain insert would
    // keep the old handle, and Lookup would then reject the new object. The scale is taken before
    // any parent is set.
    m_records.insert_or_assign(
        obj, Record{&bucket, Handle<GameObject>(obj), true, obj->transform()->localScale()});
    m_order.push_back(obj);
    ++m_created;
    return obj;
}

// Needs a live root, so callers run EnsureRoot first.
void ObjectPool::Park(GameObject* obj) {
    obj->SetActive(false);
    obj->transform()->SetParent(m_root.get()->transform(), false);
}

void ObjectPool::Notify(GameObject* obj, bool spawned) {
    // Destroys are deferred, so the pointers stay valid through the calls.
    std::vector<IPoolable*> hooks = obj->GetComponentsInChildren<IPoolable>(true);
    for (IPoolable* h : hooks) {
        // A hook may despawn (or respawn) the instance; the rest then no longer apply.
        const Record* rec = Lookup(obj);
        // If the first of three OnSpawned hooks despawns the instance, the nested Despawn has
        // already notified the hierarchy and cleared the flag, so this loop stops before the
        // second.
        if (!rec || rec->spawned != spawned) return;
        if (spawned)
            h->OnSpawned();
        else
            h->OnDespawned();
    }
}

GameObject* ObjectPool::Spawn(const std::string& templateName, Vector3 position, Quaternion rotation,
                              Transform* parent) {
    const TemplateRegistry::Builder* builder = m_templates.Find(templateName);
    auto bit = m_buckets.find(templateName);
    // Waiting instances can still be handed out after their template was unregistered.
    bool hasFree = bit != m_buckets.end() && !bit->second.free.empty();
    if (!builder && !hasFree) {
        ReportUnknown(templateName);
        return nullptr;
    }
    if (!EnsureRoot()) return nullptr;
    // Looked up again because EnsureRoot may have cleared the map. Rehashing does not move the
    // elements of an unordered_map, so records can keep the bucket's address.
    Bucket& bucket = m_buckets[templateName];

    GameObject* obj = nullptr;
    // Takes the most recently parked instance first and drops dead handles on the way: with A
    // alive and B and C dead behind it, C and B are discarded and A is used.
    while (!bucket.free.empty() && !obj) {
        GameObject* candidate = bucket.free.back().get();
        bucket.free.pop_back();
        if (candidate && Lookup(candidate)) obj = candidate;
    }

    // The order matters: the parent comes before the world position, since re-parenting with false
    // keeps local values and would move the object. Activation comes last, so OnEnable sees the
    // final placement and the spawned flag.
    auto place = [&](GameObject* g) {
        Record& rec = m_records.at(g);
        rec.spawned = true;
        Transform* t = g->transform();
        if (t->parent() != parent) t->SetParent(parent, false);
        t->SetLocalScale(rec.builtScale);
        t->SetPositionAndRotation(position, rotation);
        g->SetActive(true);
    };

    if (obj) {
        place(obj);
    } else {
        // Reached when the waiting handles all proved dead or EnsureRoot has just cleared them.
        if (!builder) {
            ReportUnknown(templateName);
            return nullptr;
        }
        // Closes at the end of this block, after place, so with no outer scope open Awake and
        // OnEnable run before the OnSpawned hooks.
        ConstructionScope scope;
        obj = Build(templateName, *builder, bucket);
        if (!obj) return nullptr;
        place(obj);
    }
    Notify(obj, true);
    return obj;
}

void ObjectPool::Despawn(GameObject* instance) {
    if (!instance) {
        Debug::LogWarning(fmt::format("Pool '{}': despawn of a null object ignored", m_name));
        return;
    }
    auto it = m_records.find(instance);
    // Checks the handle itself instead of calling Lookup, so an instance already marked destroyed
    // is passed over quietly below and not reported as foreign.
    if (it == m_records.end() || it->second.obj.get() != instance) {
        Debug::LogError(fmt::format("Pool '{}': '{}' was not spawned by this pool; it is left as it is",
                                    m_name, instance->name));
        return;
    }
    if (instance->isDestroyed()) return;
    if (!it->second.spawned) {
        Debug::LogWarning(fmt::format("Pool '{}': '{}' is already despawned", m_name, instance->name));
        return;
    }
    if (!EnsureRoot()) return;
    // Cleared before the hooks run: Notify compares against it, and a hook that despawns the same
    // instance again gets the warning above instead of recursing.
    it->second.spawned = false;
    Bucket* bucket = it->second.bucket;
    Notify(instance, false);
    // A hook may have destroyed it; then it is not kept.
    if (instance->isDestroyed()) return;
    Park(instance);
    // Offered for re-use last, so a Spawn made from a hook or OnDisable cannot pick up an instance
    // that is still being put away.
    bucket->free.emplace_back(instance);
}

void ObjectPool::DespawnAll() {
    Prune();
    // Works on a copy because hooks may spawn and so grow m_order. Each entry is looked up again,
    // as an earlier hook may have despawned or destroyed it.
    std::vector<const GameObject*> order = m_order;
    for (const GameObject* o : order) {
        const Record* rec = Lookup(o);
        if (rec && rec->spawned) Despawn(const_cast<GameObject*>(o));
    }
}

void ObjectPool::Prewarm(const std::string& templateName, int count) {
    const TemplateRegistry::Builder* builder = m_templates.Find(templateName);
    if (!builder) {
        ReportUnknown(templateName);
        return;
    }
    if (!EnsureRoot()) return;
    Bucket& bucket = m_buckets[templateName];
    // Tops up to the count: asking for 5 with 2 waiting builds 3, and a count already met builds
    // nothing.
    for (int missing = count - CountInactive(templateName); missing > 0; --missing) {
        ConstructionScope scope;
        GameObject* obj = Build(templateName, *builder, bucket);
        if (!obj) return;
        m_records.at(obj).spawned = false;
        // Parked before the scope closes: it wakes (Awake, OnEnable) at its first spawn.
        Park(obj);
        bucket.free.emplace_back(obj);
    }
}

void ObjectPool::Prune() {
    std::erase_if(m_records, [](const auto& kv) {
        const GameObject* g = kv.second.obj.get();
        return g != kv.first || g->isDestroyed();
    });
    // Must follow the pruning of the records, which Lookup reads.
    std::erase_if(m_order, [this](const GameObject* o) { return !Lookup(o); });
}

int ObjectPool::CountActive(const std::string& templateName) const {
    auto bit = m_buckets.find(templateName);
    if (bit == m_buckets.end()) return 0;
    int n = 0;
    for (const GameObject* o : m_order)
        if (const Record* rec = Lookup(o); rec && rec->spawned && rec->bucket == &bit->second) ++n;
    return n;
}

int ObjectPool::CountInactive(const std::string& templateName) const {
    auto bit = m_buckets.find(templateName);
    if (bit == m_buckets.end()) return 0;
    int n = 0;
    // Dead handles can stay in the bucket until Spawn pops them, so its size alone would count too
    // many.
    for (const Handle<GameObject>& h : bit->second.free)
        if (GameObject* g = h.get(); g && Lookup(g)) ++n;
    return n;
}

bool ObjectPool::IsSpawned(const GameObject* obj) const {
    const Record* rec = obj ? Lookup(obj) : nullptr;
    return rec && rec->spawned;
}

bool ObjectPool::Owns(const GameObject* obj) const {
    return obj && Lookup(obj);
}
