#include "content/Scenes.h"

#include "engine/core/SceneManager.h"

namespace Content {

namespace {
SceneOptions g_options;
}

void SetSceneOptions(const SceneOptions& options) { g_options = options; }
const SceneOptions& GetSceneOptions() { return g_options; }

void RegisterScenes() {
    SceneManager::RegisterScene(kStartScene, "Start", BuildStartScene);
    SceneManager::RegisterScene(kGameScene, "Game", BuildGameScene);
}

}  // namespace Content
