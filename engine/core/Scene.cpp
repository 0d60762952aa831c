/*
 * Owns a scene's objects through m_objects; the component, root and queue lists are raw pointers
 * to what those objects hold. Register numbers a component, EnterPhaseList puts it into the sorted
 * list of each phase in its m_framePhases, and RunPhase calls it from there once RunStarts has
 * started it. Destruction is queued until FlushDestroys, which makes the callbacks, unlinks and
 * only then frees, so pointers held during a frame stay usable up to that point. Adopt moves a
 * subtree between scenes, taking each object out of its old scene with Release.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"

Scene::Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() {
    // After an explicit Unload this finds nothing left to destroy, so no callback runs twice.
    Unload();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
    // The object is on the heap, so raw stays valid when m_objects grows.
    GameObject* raw = obj.get();
    m_objects.push_back(std::move(obj));
    auto t = std::make_unique<Transform>();
    raw->m_transform = t.get();
    raw->AttachComponent(std::move(t), FramePhasesOf<Transform>());
    // A parent from another scene counts as none: the new object becomes a root here.
    if (parent && parent->gameObject->scene() == this) {
        raw->m_transform->m_parent = parent;
        parent->m_children.push_back(raw->m_transform);
        raw->m_activeInHierarchy = parent->gameObject->activeInHierarchy();
    } else {
        AddRoot(raw->m_transform);
    }
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : m_roots) out.push_back(t->gameObject);
    return out;
}

void Scene::AddRoot(Transform* t) {
    if (std::find(m_roots.begin(), m_roots.end(), t) == m_roots.end()) m_roots.push_back(t);
}

void Scene::RemoveRoot(Transform* t) {
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), t), m_roots.end());
}

// The root is taken out first, so index counts places among the other roots. With A, B, C, moving
// A to 2 leaves B, C and gives B, C, A; an index of 9 clamps to the same place.
void Scene::SetRootSiblingIndex(Transform* root, int index) {
    RemoveRoot(root);
    index = std::clamp(index, 0, static_cast<int>(m_roots.size()));
    m_roots.insert(m_roots.begin() + index, root);
}

void Scene::QueueStart(Component* c) {
    m_pendingStart.push_back(c);
}

namespace {
// Shared by all scenes, so adopted components still compare by creation order. 0 is kept for "not
// numbered yet".
uint64_t g_sequence = 0;
}  // namespace

bool Scene::BySequence(const Component* a, const Component* b) {
    return a->m_sequence < b->m_sequence;
}

void Scene::Register(Component* c) {
    if (c->m_sequence == 0) c->m_sequence = ++g_sequence;
    m_components.push_back(c);
}

// The m_inPhaseLists bits make a repeated call harmless. Inserting by sequence puts a re-enabled
// component back in its old place: number 5 goes between 3 and 7, not at the end.
void Scene::EnterPhaseList(Component* c) {
    for (int i = 0; i < kPhases; ++i) {
        const uint8_t bit = static_cast<uint8_t>(1 << i);
        if (!(c->m_framePhases & bit) || (c->m_inPhaseLists & bit)) continue;
        std::vector<Component*>& list = m_phaseLists[i];
        list.insert(std::upper_bound(list.begin(), list.end(), c, BySequence), c);
        c->m_inPhaseLists |= bit;
    }
}

// Expects a single phase bit; a combination of bits matches no list and gives 0.
size_t Scene::phaseListSize(FramePhase phase) const {
    for (int i = 0; i < kPhases; ++i)
        if (phase == 1 << i) return m_phaseLists[i].size();
    return 0;
}

void Scene::LeavePhaseList(Component* c) {
    for (int i = 0; i < kPhases && c->m_inPhaseLists; ++i) {
        const uint8_t bit = static_cast<uint8_t>(1 << i);
        if (!(c->m_inPhaseLists & bit)) continue;
        std::vector<Component*>& list = m_phaseLists[i];
        // The list is sorted by unique sequence numbers, so a binary search finds the one possible
        // position.
        auto it = std::lower_bound(list.begin(), list.end(), c, BySequence);
        if (it != list.end() && *it == c) list.erase(it);
        c->m_inPhaseLists &= static_cast<uint8_t>(~bit);
    }
}

// Walks a copy: callbacks may enable, disable, create or destroy components. New ones are not
// started yet and wait for the next frame.
void Scene::RunPhase(int phase, const char* what, void (Component::*method)()) {
    // A member rather than a local, so its capacity is reused each frame. A callback must not run
    // another phase of this scene, as that would overwrite the list being walked.
    m_phaseSnapshot = m_phaseLists[phase];
    for (Component* c : m_phaseSnapshot)
        if (c->m_started && c->isActiveAndEnabled()) Lifecycle::Guard(c, what, [&] { (c->*method)(); });
}

void Scene::RunStarts() {
    // Start may enable more components; they join this pass.
    for (size_t i = 0; i < m_pendingStart.size(); ++i) {
        // Indexed, with the pointer copied out, because a Start that queues more components may
        // reallocate the vector.
        Component* c = m_pendingStart[i];
        if (c->m_started || c->m_destroyed || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a component queued twice still starts once.
        c->m_started = true;
        Lifecycle::Guard(c, "Start", [&] { c->Start(); });
    }
    // Keep the ones that were not active yet; they start when they become so.
    std::vector<Component*> keep;
    for (Component* c : m_pendingStart)
        if (!c->m_started && !c->m_destroyed && c->m_enabledCalled) keep.push_back(c);
    m_pendingStart.swap(keep);
}

void Scene::BroadcastApplicationPause(bool paused) {
    // A copy, since a callback may register components. m_started is not checked, so this can
    // reach a component before its Start.
    const std::vector<Component*> all = m_components;
    for (Component* c : all)
        if (c->m_enabledCalled && !c->m_destroyed && c->isActiveAndEnabled())
            Lifecycle::Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Scene::RunFixedUpdate() {
    RunPhase(kFixedUpdateList, "FixedUpdate", &Component::FixedUpdate);
}

void Scene::RunUpdate() {
    RunPhase(kUpdateList, "Update", &Component::Update);
}

void Scene::RunLateUpdate() {
    RunPhase(kLateUpdateList, "LateUpdate", &Component::LateUpdate);
}

void Scene::QueueDestroy(GameObject* obj) {
    m_destroyObjects.push_back(obj);
}

void Scene::QueueDestroy(Component* c) {
    m_destroyComponents.push_back(c);
}

// Lists a parent before its children, which is also the order in which FlushDestroys makes their
// callbacks.
void Scene::CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (Transform* c : obj->transform()->children()) CollectSubtree(c->gameObject, out);
}

// OnDisable goes only to a component enabled on an active object; OnDeactivated runs either way.
static void TearDown(Component* c) {
    bool wasEnabled = c->enabled() && c->isActiveAndEnabled();
    if (wasEnabled) Lifecycle::CallOnDisable(c);
    Lifecycle::OnDeactivated(c);
}

void Scene::FlushDestroys() {
    if (m_destroyObjects.empty() && m_destroyComponents.empty()) return;
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        std::vector<Component*> comps;
        // Swapped out so that callbacks can queue more while this batch is walked; the outer loop
        // takes those next.
        comps.swap(m_destroyComponents);
        for (Component* c : comps) {
            if (c->m_destroyed) continue;
            TearDown(c);
            // A component that never awoke gets no OnDestroy.
            if (c->m_awoken) Lifecycle::CallOnDestroy(c);
            c->m_destroyed = true;
            c->m_enabledCalled = false;
            LeavePhaseList(c);
        }
        std::vector<GameObject*> objs;
        objs.swap(m_destroyObjects);
        std::vector<GameObject*> doomed;
        for (GameObject* o : objs)
            if (!o->m_destroyed) CollectSubtree(o, doomed);
        for (GameObject* o : doomed) {
            // An object can be listed twice: queueing P and its child C gives P, C, C, and the
            // second C is skipped here.
            if (o->m_destroyed) continue;
            for (auto& c : o->m_components) {
                if (c->m_destroyed) continue;
                TearDown(c.get());
                if (c->m_awoken) Lifecycle::CallOnDestroy(c.get());
                c->m_destroyed = true;
                c->m_enabledCalled = false;
                LeavePhaseList(c.get());
            }
            o->m_destroyed = true;
        }
        // Unlinking waits until the whole batch is marked, so only the top of a doomed subtree is
        // erased from a surviving parent's children.
        for (GameObject* o : doomed) {
            Transform* t = o->transform();
            if (t->parent() && !t->parent()->gameObject->m_destroyed) {
                auto& sib = t->parent()->m_children;
                sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
            }
            if (!t->parent()) RemoveRoot(t);
        }
    }
    // Compact once per flush instead of erasing one by one.
    auto deadComp = [](Component* c) { return c->m_destroyed; };
    // The raw pointer lists must be compacted first: deadComp reads each component, and the loops
    // below free them.
    m_components.erase(std::remove_if(m_components.begin(), m_components.end(), deadComp),
                       m_components.end());
    m_pendingStart.erase(std::remove_if(m_pendingStart.begin(), m_pendingStart.end(), deadComp),
                         m_pendingStart.end());
    for (auto& o : m_objects) {
        auto& v = o->m_components;
        v.erase(std::remove_if(v.begin(), v.end(), [](auto& c) { return c->m_destroyed; }), v.end());
    }
    m_objects.erase(
        std::remove_if(m_objects.begin(), m_objects.end(), [](auto& o) { return o->m_destroyed; }),
        m_objects.end());
}

void Scene::Unload() {
    // Queueing the roots is enough, as FlushDestroys collects everything under them.
    for (Transform* r : std::vector<Transform*>(m_roots)) QueueDestroy(r->gameObject);
    FlushDestroys();
    m_objects.clear();
    m_components.clear();
    for (auto& list : m_phaseLists) list.clear();
    m_roots.clear();
    m_pendingStart.clear();
}

// Hands ownership to the caller, or null when the object is not in this scene. Leaving the phase
// lists also clears the component's bits, without which EnterPhaseList in the new scene would skip
// it. m_roots is not touched here or in Adopt.
std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
    auto it = std::find_if(m_objects.begin(), m_objects.end(), [&](auto& p) { return p.get() == obj; });
    if (it == m_objects.end()) return nullptr;
    auto owned = std::move(*it);
    m_objects.erase(it);
    for (auto& c : owned->m_components) {
        LeavePhaseList(c.get());
        m_components.erase(std::remove(m_components.begin(), m_components.end(), c.get()),
                           m_components.end());
        m_pendingStart.erase(std::remove(m_pendingStart.begin(), m_pendingStart.end(), c.get()),
                             m_pendingStart.end());
    }
    return owned;
}

void Scene::Adopt(GameObject* root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        Scene* from = o->m_scene;
        // Objects already here are left alone, so adopting the same subtree again changes nothing.
        if (from == this) continue;
        std::unique_ptr<GameObject> owned = from ? from->Release(o) : nullptr;
        o->m_scene = this;
        if (!owned) continue;
        for (auto& c : owned->m_components) {
            m_components.push_back(c.get());
            if (c->m_enabledCalled) EnterPhaseList(c.get());
            // Release dropped it from the old scene's queue, so a component still waiting for
            // Start must be queued again here.
            if (c->m_enabledCalled && !c->m_started) m_pendingStart.push_back(c.get());
        }
        m_objects.push_back(std::move(owned));
    }
}
