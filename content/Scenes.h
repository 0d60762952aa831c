#pragma once
// The game's two scenes: the start scene (build index 0) and the game scene (build index 1).
class Scene;

namespace Content {
constexpr int kStartScene = 0;
constexpr int kGameScene = 1;

// What the command line may change in the scenes; set before the scenes are loaded.
struct SceneOptions {
    bool showSplash = true;
};
void SetSceneOptions(const SceneOptions& options);
const SceneOptions& GetSceneOptions();

// Registers both builders with the scene manager.
void RegisterScenes();
void BuildStartScene(Scene& scene);
void BuildGameScene(Scene& scene);
}  // namespace Content
