#pragma once
// A named node of the scene: a transform, a list of components, a tag, a layer, active state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Tags.h"
#include "engine/core/Transform.h"

class Scene;

// dynamic_cast is slow here when the check fails (type names are compared as strings), and the
// game asks for components constantly. Without virtual inheritance the pointer offset from a
// component to a T is fixed per dynamic type, so it is remembered in a small table per T. Each
// set holds two types: where type_info objects land is up to the linker, and two hot types
// sharing one slot would cast again on every call.
template <class T>
T* ComponentCast(Component* c) {
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
    static Slot sets[64][2];
    const std::type_info* dynamicType = &typeid(*c);
    Slot* set = sets[(reinterpret_cast<std::uintptr_t>(dynamicType) >> 4) & 63];
    Slot* slot = &set[0];
    if (slot->type != dynamicType) {
        slot = &set[1];
        if (slot->type != dynamicType) {
            // The newest type takes the first slot; the one it displaces keeps the second.
            set[1] = set[0];
            slot = &set[0];
            T* t = dynamic_cast<T*>(c);
            slot->offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNoCast;
            slot->type = dynamicType;
        }
    }
    if (slot->offset == kNoCast) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot->offset);
}

class GameObject : public Object {
public:
    // Created in the active scene, or in the parent's scene under `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // First object, active in the hierarchy, whose path from a root matches ("Canvas/MainPanel").
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    std::string name;
    std::string tag = EngineTags::Untagged;
    int layer = 0;

    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), FramePhasesOf<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->m_destroyed) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->m_destroyed) out.push_back(t);
        return out;
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : m_transform->children())
            if (T* t = c->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = m_transform; t; t = t->parent())
            if (T* c = t->gameObject->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    bool isDestroyed() const { return m_destroyed; }

private:
    friend class Scene;
    friend class Transform;
    friend void Destroy(Component*);
    friend void Destroy(GameObject*);
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(std::string n, Scene* scene);

    // Every component comes in here, with the frame phases of its class.
    void AttachComponent(std::unique_ptr<Component> c, uint8_t framePhases);
    void OnParentChanged(bool wasRoot);
    void RefreshActiveInHierarchy();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->m_destroyed) out.push_back(t);
        for (Transform* c : m_transform->children())
            c->gameObject->CollectInChildren<T>(out, includeInactive);
    }

    Scene* m_scene;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
};

// Deferred to the end of the frame; the object's children go with it.
void Destroy(GameObject* obj);
void Destroy(Component* component);
// Waits `delay` seconds of scaled time first.
void Destroy(GameObject* obj, float delay);
// Keeps the object (a root) alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
