#pragma once
// A scene owns its objects and drives their lifecycle calls, phase by phase.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class GameObject;
class Transform;
namespace Lifecycle {
void Sync(Component* c);
}

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<Transform*>& RootTransforms() const { return m_roots; }
    void SetRootSiblingIndex(Transform* root, int index);
    size_t objectCount() const { return m_objects.size(); }
    size_t componentCount() const { return m_components.size(); }
    // Components the loop of `phase` visits (enabled, on active objects, overriding it).
    size_t phaseListSize(FramePhase phase) const;

    // Frame phases, called by the engine loop in its order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroys();
    // OnApplicationPause on its live components, in creation order.
    void BroadcastApplicationPause(bool paused);
    // Every object gets OnDisable / OnDestroy, then the scene is empty.
    void Unload();

    // Moves a root and its subtree into this scene (scene loads, re-parenting across scenes).
    void Adopt(GameObject* root);

private:
    friend class GameObject;
    friend class Transform;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);
    friend void Lifecycle::Sync(Component*);

    void Register(Component* c);
    // Enabled components on active objects, in creation order, in the lists of the phases their
    // class overrides.
    void EnterPhaseList(Component* c);
    void LeavePhaseList(Component* c);
    void RunPhase(int phase, const char* what, void (Component::*method)());
    static bool BySequence(const Component* a, const Component* b);
    void QueueStart(Component* c);
    void QueueDestroy(GameObject* obj);
    void QueueDestroy(Component* c);
    void AddRoot(Transform* t);
    void RemoveRoot(Transform* t);
    void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out);
    std::unique_ptr<GameObject> Release(GameObject* obj);

    std::string m_name;
    int m_buildIndex;
    std::vector<std::unique_ptr<GameObject>> m_objects;  // creation order
    std::vector<Component*> m_components;                // creation order
    // One per FramePhase bit, in bit order; creation order within each.
    enum { kFixedUpdateList, kUpdateList, kLateUpdateList, kPhases };
    std::vector<Component*> m_phaseLists[kPhases];
    std::vector<Component*> m_phaseSnapshot;
    std::vector<Transform*> m_roots;
    std::vector<Component*> m_pendingStart;
    std::vector<GameObject*> m_destroyObjects;
    std::vector<Component*> m_destroyComponents;
};

// Objects and components built inside a scope get Awake/OnEnable when the outermost scope
// closes, after the builder has set their fields, as if they had been loaded from a file.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    static bool IsOpen();
};
