#pragma once
// A named pool of template instances. Its inactive root object, which holds the despawned
// instances, is made in the active scene on first use.
//
// Spawn re-uses a despawned instance of the template, or builds one inside a ConstructionScope
// (so Awake/OnEnable see what the builder set, and run once, at activation). It then parents the
// instance as SetParent(parent, false) (the template's local scale is kept, not the parent's
// undone), puts it at the given world position and rotation, restores the scale it was built
// with, activates it (OnEnable on every spawn) and calls IPoolable::OnSpawned. Spawning while an
// outer construction scope is open (e.g. from a scene builder) defers Awake/OnEnable to the end of
// that scope, as for anything built there.
//
// Despawn calls IPoolable::OnDespawned, deactivates the instance (OnDisable) and moves it under
// the pool root, so it no longer follows its level parent. Instances keep the template name as
// their object name, so the root's children can be looked up by it.
//
// Instances belong to the scene: unloading it destroys them with the root, and the pool then
// starts over on its next use.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/pool/TemplateRegistry.h"

class ObjectPool {
public:
    explicit ObjectPool(std::string name, const TemplateRegistry& templates = TemplateRegistry::Global());
    // Destroys the pool root and the despawned instances in it; spawned ones stay in their scene.
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Null (after an error line) for an unknown template or a failed build.
    GameObject* Spawn(const std::string& templateName, Vector3 position, Quaternion rotation,
                      Transform* parent = nullptr);
    GameObject* Spawn(const std::string& templateName) {
        return Spawn(templateName, Vector3::zero(), Quaternion::identity());
    }
    void Despawn(GameObject* instance);
    void DespawnAll();
    // Builds despawned instances until `count` of the template are waiting.
    void Prewarm(const std::string& templateName, int count);

    int CountActive(const std::string& templateName) const;
    int CountInactive(const std::string& templateName) const;
    // Instances built since the pool (re)started (roots; their children come with them).
    int createdCount() const { return m_created; }
    bool IsSpawned(const GameObject* obj) const;
    bool Owns(const GameObject* obj) const;

    // Destroys the root with the despawned instances, forgets the spawned ones (they stay in their
    // scene) and zeroes the counts. The pool is usable again at once.
    void Clear();

    const std::string& name() const { return m_name; }
    // Null until first needed, or after its scene went away.
    GameObject* root() const { return m_root.get(); }

private:
    struct Bucket {
        std::vector<Handle<GameObject>> free;
    };
    struct Record {
        Bucket* bucket;
        Handle<GameObject> obj;  // guards against a pointer reused by a later object
        bool spawned;
        Vector3 builtScale;
    };

    bool EnsureRoot();
    const Record* Lookup(const GameObject* obj) const;
    GameObject* Build(const std::string& templateName, const TemplateRegistry::Builder& builder,
                      Bucket& bucket);
    void Park(GameObject* obj);
    void Notify(GameObject* obj, bool spawned);
    void Prune();
    void ReportUnknown(const std::string& templateName) const;

    std::string m_name;
    const TemplateRegistry& m_templates;
    Handle<GameObject> m_root;
    bool m_hadRoot = false;
    std::unordered_map<std::string, Bucket> m_buckets;
    // Keyed by address, so a stale pointer is never dereferenced to look it up.
    std::unordered_map<const GameObject*, Record> m_records;
    std::vector<const GameObject*> m_order;  // creation order
    int m_created = 0;
};
