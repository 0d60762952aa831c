#pragma once
// The game's two scenes: the start scene (build index 0) and the game scene (build index 1).
class Scene;

namespace Content {
constexpr int kStartScene = 0;
constexpr int kGameScene = 1;

// How the next builds of the game scene set it up (the command line's choices).
struct SceneOptions {
    bool showSplash = true;  // false: the first level is built at the first frame
    bool autoplay = false;   // the built-in player plays the level
    unsigned long long autoplaySeed = 1;
    bool autoplayNovice = false;  // the built-in player plays as a first-time player
    bool devMenu = false;         // the menu offers the developer options
};
void SetSceneOptions(const SceneOptions& options);
const SceneOptions& GetSceneOptions();

// Registers both builders with the scene manager. The game scene registers the templates and
// names the physics layers when it builds.
void RegisterScenes();
void BuildStartScene(Scene& scene);
void BuildGameScene(Scene& scene);
}  // namespace Content
