#pragma once
// Singleton bases. The component kinds find the one T in the loaded scenes or create an object for it,
// kept across scene loads; NormalSingleton is a plain object.
//
//   class AdsHelper : public Singleton<AdsHelper> { ... };   AdsHelper::Instance()->showGift(...);
//
// After the application has begun to quit none of them creates anything: a late caller gets null.
#include <mutex>
#include <string>
#include <vector>

#include "common/TypeName.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"

namespace singleton_detail {

// Every T in the kept-across-loads scene and the active scene, inactive objects included.
template <class T>
std::vector<T*> FindAll() {
    std::vector<T*> out;
    for (Scene* scene : {SceneManager::PersistentScene(), SceneManager::GetActiveScene()}) {
        if (!scene) continue;
        for (GameObject* root : scene->GetRootGameObjects()) {
            std::vector<T*> found = root->GetComponentsInChildren<T>(true);
            out.insert(out.end(), found.begin(), found.end());
        }
    }
    return out;
}

// A root object holding a new T, kept across loads. `stored` runs before T's Awake, so code that
// T's Awake calls already sees the instance.
template <class T, class Stored>
T* CreateKept(const std::string& objectName, Stored stored) {
    ConstructionScope scope;
    GameObject* go = GameObject::Create(objectName);
    if (!go) return nullptr;
    T* t = go->AddComponent<T>();
    DontDestroyOnLoad(go);
    stored(t);
    return t;
}

// The instance in `slot`, else the first T in the scenes, else a new kept object named `name`.
// `handedOut` runs for a found or created instance.
template <class T, class HandedOut>
T* FindOrCreate(Handle<T>& slot, const std::string& name, HandedOut handedOut) {
    if (T* t = slot.get()) return t;
    std::vector<T*> found = FindAll<T>();
    if (!found.empty()) {
        slot = found.front();
        handedOut(found.front());
        return found.front();
    }
    return CreateKept<T>(name, [&](T* t) {
        slot = t;
        handedOut(t);
    });
}

}  // namespace singleton_detail

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (Application::isQuitting()) {
            Debug::LogWarning(
                "[Singleton] Instance '" + TypeName<T>() +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        if (T* t = s_instance.get()) return t;
        std::vector<T*> found = singleton_detail::FindAll<T>();
        if (found.size() > 1) {
            Debug::LogError(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopening "
                "the scene might fix it.");
        }
        if (!found.empty()) {
            s_instance = found.front();
            return found.front();
        }
        return singleton_detail::CreateKept<T>("(singleton) " + TypeName<T>(), [](T* t) { s_instance = t; });
    }
    static bool HasInstance() { return s_instance.alive(); }

protected:
    // For Awake of a T placed in a scene: true when `self` is (or now becomes) the instance, false when
    // another one already holds the place.
    static bool ClaimInstance(T* self) {
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        if (T* t = s_instance.get()) return t == self;
        s_instance = self;
        return true;
    }

private:
    static inline std::recursive_mutex s_lock;
    static inline Handle<T> s_instance;
};

template <class T>
class MRSingleton : public Component {
public:
    static T* Instance() {
        if (Application::isQuitting()) return nullptr;
        return singleton_detail::FindOrCreate<T>(s_instance, "__" + TypeName<T>(), [](T*) {});
    }
    static bool HasInstance() { return s_instance.alive(); }

private:
    static inline Handle<T> s_instance;
};

// The created object carries the bare type name. OnInstanceCreate runs once per instance, when the
// instance is first handed out (created here, or found in the scene).
template <class T>
class MRXSingleton : public Component {
public:
    static T* Instance() {
        if (Application::isQuitting()) return nullptr;
        return singleton_detail::FindOrCreate<T>(s_instance, TypeName<T>(),
                                                 [](T* t) { t->RunInstanceCreate(); });
    }
    static bool HasInstance() { return s_instance.alive(); }

protected:
    virtual void OnInstanceCreate() {}

private:
    void RunInstanceCreate() {
        if (m_instanceCreated) return;
        m_instanceCreated = true;
        OnInstanceCreate();
    }
    bool m_instanceCreated = false;
    static inline Handle<T> s_instance;
};

template <class T>
class MirraSingleton : public Component {
public:
    static T* Instance() {
        if (Application::isQuitting()) return nullptr;
        return singleton_detail::FindOrCreate<T>(s_instance, TypeName<T>(), [](T*) {});
    }
    static bool HasInstance() { return s_instance.alive(); }

private:
    static inline Handle<T> s_instance;
};

// A plain object, made on first access and kept for the process.
template <class T>
class NormalSingleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};
