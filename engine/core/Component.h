#pragma once
// A component: game code overrides the lifecycle calls it needs; the scene calls them in the
// frame order of the engine loop.
#include <cstdint>
#include <string>
#include <type_traits>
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

enum FramePhase : uint8_t { kPhaseFixedUpdate = 1, kPhaseUpdate = 2, kPhaseLateUpdate = 4 };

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

    // Trigger contacts, raised after the physics step of a fixed step.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    // Raised inside CharacterController::Move, after the move and before Move returns (so in
    // whatever phase called Move), on every component of the controller's object, disabled ones
    // too: once per collider the move touched, in the order they were touched.
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    // The application was left (paused) or came back, between frames (Engine::ApplicationPause):
    // on every enabled component of an active object in both scenes, once per change.
    virtual void OnApplicationPause(bool /*paused*/) {}

    // The frame phases this component's class overrides (FramePhase bits); the phase loops visit
    // a component only in those.
    uint8_t framePhases() const { return m_framePhases; }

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
    uint8_t m_framePhases = 0;
    uint8_t m_inPhaseLists = 0;  // FramePhase bits of the scene lists it is in
    uint64_t m_sequence = 0;     // creation order within the process
};

// The phases that T overrides, found from the types of its methods: `&T::Update` names
// Component's own method unless a class between Component and T overrides it. Runs where
// components are created (GameObject::AddComponent), so nothing has to be declared by hand.
// Frame methods must be public and not overloaded, or this does not compile.
template <class T>
constexpr uint8_t FramePhasesOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using Plain = void (Component::*)();
    uint8_t phases = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) phases |= kPhaseFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) phases |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) phases |= kPhaseLateUpdate;
    return phases;
}
