/*
 * Holds the one set of scene options, kept in a function-local static that starts with the
 * defaults, and registers both scene builders with the scene manager.
 */
#include "content/Scenes.h"

#include "engine/core/SceneManager.h"

namespace Content {

namespace {
SceneOptions& Options() {
    static SceneOptions options;
    return options;
}
}  // namespace

void SetSceneOptions(const SceneOptions& options) {
    Options() = options;
}
const SceneOptions& GetSceneOptions() {
    return Options();
}

void RegisterScenes() {
    SceneManager::RegisterScene(kStartScene, "Start", BuildStartScene);
    SceneManager::RegisterScene(kGameScene, "Game", BuildGameScene);
}

}  // namespace Content
