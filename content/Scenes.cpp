#include "content/Scenes.h"

#include "engine/core/SceneManager.h"

namespace Content {

void RegisterScenes() {
    SceneManager::RegisterScene(kStartScene, "Start", BuildStartScene);
    SceneManager::RegisterScene(kGameScene, "Game", BuildGameScene);
}

}  // namespace Content
