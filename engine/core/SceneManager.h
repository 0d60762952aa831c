#pragma once
// Scenes by build index. A load replaces the active scene at the end of the frame.
#include <functional>
#include <string>

class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(int buildIndex, std::string name, Builder build);
    static void ClearRegistry();
    // Deferred: the switch happens at the end of the current frame.
    static void LoadScene(int buildIndex);
    // Immediate switch, for start-up and tests (not from inside a component callback).
    static bool LoadSceneNow(int buildIndex);
    static Scene* GetActiveScene();
    // Holds what DontDestroyOnLoad kept.
    static Scene* PersistentScene();
    static bool HasPendingLoad();
    static int sceneCountInBuildSettings();
    // Called after every load with the new scene; the id is for RemoveSceneLoadedListener.
    static int AddSceneLoadedListener(std::function<void(Scene&)> fn);
    static void RemoveSceneLoadedListener(int id);

    // Engine loop only.
    static void ApplyPendingLoad();
    static void Shutdown();
};
