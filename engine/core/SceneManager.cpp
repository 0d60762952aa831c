/*
 * Maps build indices to builder functions and keeps two scenes, the active one and a persistent
 * one that survives loads. LoadScene only records an index; ApplyPendingLoad later passes it to
 * LoadSceneNow, which unloads the old scene, builds the new one and tells the listeners.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"

namespace {

struct Entry {
    std::string name;
    SceneManager::Builder build;
};

struct State {
    std::map<int, Entry> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    // Negative means no load is waiting.
    int pending = -1;
    Event<Scene&> loaded;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder build) {
    S().registry[buildIndex] = Entry{std::move(name), std::move(build)};
}

void SceneManager::ClearRegistry() {
    S().registry.clear();
    S().loaded.RemoveAllListeners();
}

void SceneManager::LoadScene(int buildIndex) {
    if (!S().registry.count(buildIndex)) {
        Debug::LogError(fmt::format("Scene with build index {} is not in the build settings", buildIndex));
        return;
    }
    // A later request before the switch replaces this one.
    S().pending = buildIndex;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    auto it = S().registry.find(buildIndex);
    if (it == S().registry.end()) {
        Debug::LogError(fmt::format("Scene with build index {} is not in the build settings", buildIndex));
        return false;
    }
    // Cleared before any callback runs, so a LoadScene made during this load stays pending for the
    // next ApplyPendingLoad.
    S().pending = -1;
    // Unloaded while still the active scene, so OnDestroy callbacks can still get it from
    // GetActiveScene.
    if (S().active) S().active->Unload();
    S().active = std::make_unique<Scene>(it->second.name, buildIndex);
    if (!S().persistent) S().persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    {
        // Closes before the listeners are called; when it is the outermost scope, Awake and
        // OnEnable have run by then.
        ConstructionScope scope;
        it->second.build(*S().active);
    }
    Debug::Log(fmt::format("Scene '{}' ({}) loaded", it->second.name, buildIndex));
    S().loaded.Invoke(*S().active);
    return true;
}

Scene* SceneManager::GetActiveScene() {
    return S().active.get();
}

Scene* SceneManager::PersistentScene() {
    if (!S().persistent) S().persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return S().persistent.get();
}

bool SceneManager::HasPendingLoad() {
    return S().pending >= 0;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().registry.size());
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> fn) {
    return S().loaded.AddListener(std::move(fn));
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    S().loaded.RemoveListener(id);
}

void SceneManager::ApplyPendingLoad() {
    if (S().pending < 0) return;
    LoadSceneNow(S().pending);
}

void SceneManager::Shutdown() {
    // Both scenes are unloaded before either is freed, so callbacks in one can still reach the
    // other.
    if (S().active) S().active->Unload();
    if (S().persistent) S().persistent->Unload();
    S().active.reset();
    S().persistent.reset();
    S().pending = -1;
}
