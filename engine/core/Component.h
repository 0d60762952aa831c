#pragma once
// A component: game code overrides the lifecycle calls it needs; the scene calls them in the
// frame order of the engine loop.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class GameObject;
class Transform;
class Collider;
struct ControllerColliderHit;
class Routine;
class Coroutine;
class Component;

namespace Lifecycle {
void Sync(Component* c);
}

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts, raised after the physics step.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Components without FixedUpdate/Update/LateUpdate (transforms, renderers, colliders ...)
    // say so, and the frame's phase loops never visit them. A subclass that adds those calls
    // must answer true again.
    virtual bool ReceivesFrameCalls() const { return true; }

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Timed routines bound to this component: they stop with it (see engine/routine).
    Coroutine* StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine* routine);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class Scene;
    friend void Lifecycle::Sync(Component*);
    friend void Destroy(Component*);
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable delivered without a matching OnDisable
    bool m_destroyed = false;
    bool m_inPhaseList = false;
    uint64_t m_sequence = 0;  // creation order within the process
};
