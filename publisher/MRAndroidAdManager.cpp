#include "publisher/MRAndroidAdManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

GameObject* FindOrCreateAdObject() {
    if (Scene* kept = SceneManager::PersistentScene())
        for (GameObject* root : kept->GetRootGameObjects())
            if (root->name == "AdObject") return root;
    GameObject* go = GameObject::Create("AdObject");
    if (go) DontDestroyOnLoad(go);
    return go;
}

MRAndroidAdManager* MRAndroidAdManager::Instance() {
    static Handle<MRAndroidAdManager> s_instance;
    if (MRAndroidAdManager* m = s_instance.get()) return m;
    if (Application::isQuitting()) return nullptr;
    GameObject* go = FindOrCreateAdObject();
    if (!go) return nullptr;
    MRAndroidAdManager* m = go->GetComponent<MRAndroidAdManager>();
    if (!m) m = go->AddComponent<MRAndroidAdManager>();
    s_instance = m;
    return m;
}
