/*
 * Carries changes of activity, parent and components through to the callbacks that components
 * receive. Attaching a component and switching an object's effective activity both lead to
 * Lifecycle::Sync, which compares what a component has been told with what should hold now.
 * Activity flows from parent to children, while the root lists of the scenes follow parent
 * changes. Callbacks run in the middle of these walks and may change the objects being walked, so
 * flags are stored before the calls.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"

namespace Lifecycle {

// Moves a component on from whatever state it is in; with nothing changed, another call delivers
// no second Awake, OnEnable or OnDisable. Activity is read again after Awake, which may have
// switched the object off.
void Sync(Component* c) {
    if (c->m_destroyed) return;
    GameObject* go = c->gameObject;
    auto active = [go] { return go->activeInHierarchy() && !go->isDestroyed(); };
    if (!c->m_awoken) {
        if (!active()) return;
        if (ConstructionScope::IsOpen()) {
            DeferAwake(c);
            return;
        }
        // Set before the call, so that a Sync reached from inside Awake, for instance through
        // SetActive, does not run Awake again.
        c->m_awoken = true;
        CallAwake(c);
        if (c->m_destroyed) return;
    }
    bool shouldEnable = active() && c->m_enabled;
    if (shouldEnable && !c->m_enabledCalled) {
        c->m_enabledCalled = true;
        if (go->scene()) go->scene()->EnterPhaseList(c);
        CallOnEnable(c);
        // Re-enabling a component whose m_started is set does not queue Start again.
        if (!c->m_started && go->scene()) go->scene()->QueueStart(c);
    } else if (!shouldEnable && c->m_enabledCalled) {
        c->m_enabledCalled = false;
        if (go->scene()) go->scene()->LeavePhaseList(c);
        CallOnDisable(c);
    }
    // Routines live while their object is active; disabling only the component keeps them.
    if (!go->activeInHierarchy() || go->isDestroyed()) OnDeactivated(c);
}

}  // namespace Lifecycle

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), m_scene(scene) {}

GameObject::~GameObject() = default;

// Returns null when there is neither a scene to use nor a parent that has one, so callers must be
// ready for it.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject->scene() : SceneManager::GetActiveScene();
    if (!scene) {
        Debug::LogError(fmt::format("GameObject '{}' created with no scene loaded", name));
        return nullptr;
    }
    return scene->CreateGameObject(std::move(name), parent);
}

// The back pointers and the list entry must be in place before Sync, since Awake can run there and
// use them. While m_transform is still null, a Transform being attached is its own transform,
// which the cast provides.
void GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t framePhases) {
    Component* raw = c.get();
    raw->m_framePhases = framePhases;
    raw->gameObject = this;
    raw->transform = m_transform ? m_transform : dynamic_cast<Transform*>(raw);
    m_components.push_back(std::move(c));
    if (m_scene) m_scene->Register(raw);
    Lifecycle::Sync(raw);
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    RefreshActiveInHierarchy();
}

// An unchanged result ends the walk, because children depend on this object's effective state and
// their own flag alone: SetActive(true) under an inactive parent reaches no callback.
void GameObject::RefreshActiveInHierarchy() {
    Transform* p = m_transform->parent();
    bool now = m_activeSelf && (!p || p->gameObject->m_activeInHierarchy);
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < m_components.size(); ++i) Lifecycle::Sync(m_components[i].get());
    for (size_t i = 0; i < m_transform->children().size(); ++i)
        m_transform->children()[i]->gameObject->RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged(bool wasRoot) {
    Transform* p = m_transform->parent();
    if (m_scene) {
        if (wasRoot && p) m_scene->RemoveRoot(m_transform);
        if (!wasRoot && !p) m_scene->AddRoot(m_transform);
    }
    if (p && p->gameObject->m_scene != m_scene) {
        // A child lives in its parent's scene.
        Scene* from = m_scene;
        if (from) {
            from->RemoveRoot(m_transform);
            p->gameObject->m_scene->Adopt(this);
        }
    }
    // Comes last, so the callbacks it causes run after the root lists and the scene are settled.
    RefreshActiveInHierarchy();
}

// "Canvas/MainPanel" splits into the root name "Canvas" and the rest "MainPanel". A root of the
// right name without an active object at the rest of the path does not end the search; the next
// root is tried.
static GameObject* FindIn(Scene* scene, std::string_view path) {
    if (!scene) return nullptr;
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* root : scene->RootTransforms()) {
        GameObject* go = root->gameObject;
        if (go->name != head || go->isDestroyed()) continue;
        Transform* t = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        if (t && t->gameObject->activeInHierarchy()) return t->gameObject;
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    if (GameObject* g = FindIn(SceneManager::GetActiveScene(), path)) return g;
    return FindIn(SceneManager::PersistentScene(), path);
}

static void CollectTagged(Transform* t, std::string_view tag, std::vector<GameObject*>& out) {
    // Everything under an inactive object is inactive too, so the whole branch is dropped.
    if (!t->gameObject->activeInHierarchy()) return;
    if (t->gameObject->tag == tag) out.push_back(t->gameObject);
    for (Transform* c : t->children()) CollectTagged(c, tag, out);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        if (!s) continue;
        for (Transform* r : s->RootTransforms()) CollectTagged(r, tag, out);
    }
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

void Destroy(GameObject* obj) {
    if (!obj || obj->m_destroyed || !obj->m_scene) return;
    obj->m_scene->QueueDestroy(obj);
}

void Destroy(Component* component) {
    if (!component || component->m_destroyed || !component->gameObject) return;
    if (dynamic_cast<Transform*>(component)) {
        Debug::LogError("A Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    if (Scene* s = component->gameObject->scene()) s->QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform()->root();
    if (root != obj->transform()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects; keeping the root instead");
    }
    if (Scene* p = SceneManager::PersistentScene(); p && root->gameObject->scene() != p) {
        // The old scene is reached through the object itself, so it must let go of the root before
        // the persistent scene adopts it.
        root->gameObject->scene()->RemoveRoot(root);
        p->Adopt(root->gameObject);
        p->AddRoot(root);
    }
}
