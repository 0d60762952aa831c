/*
 * Finds or makes the one kept object that carries the platform ad components, and hands out the
 * Android one from it.
 */
#include "publisher/MRAndroidAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

GameObject* FindOrCreateAdObject() {
    // Searching the kept scene first prevents a second "AdObject" when another ad component asks.
    if (Scene* kept = SceneManager::PersistentScene())
        for (GameObject* root : kept->GetRootGameObjects())
            if (root->name == "AdObject") return root;
    GameObject* go = GameObject::Create("AdObject");
    if (go) DontDestroyOnLoad(go);
    return go;
}

MRAndroidAdManager* MRAndroidAdManager::Instance() {
    static Handle<MRAndroidAdManager> s_instance;
    return AdObjectComponent(s_instance);
}
