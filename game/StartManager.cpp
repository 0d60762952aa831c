#include "game/StartManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "publisher/Loom.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MirraSDKManager.h"

void StartManager::Start() {
    // The SDK's reports are queued through Loom: it must exist before the first one can arrive.
    Loom::Initialize();
    MRXSDKManager* sdk = MRXSDKManager::Instance();
    if (!sdk) return;
    sdk->InitSDK([] {
        Debug::Log("StartManager: SDK initialised; loading the game scene");
        MirraSDKManager::ShowOrHideBanner(false);
        SceneManager::LoadScene(kGameSceneIndex);
    });
}

void BuildStartSceneObjects(Scene& scene) {
    scene.CreateGameObject("StartManager")->AddComponent<StartManager>();
}
