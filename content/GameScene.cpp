#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "services/ServiceLayerObjects.h"

namespace Content {

void BuildGameScene(Scene& scene) {
    auto* camRig = GameObject::Create("CameraRig");
    auto* cam = GameObject::Create("Main Camera", camRig->transform());
    cam->tag = "MainCamera";
    cam->transform()->SetLocalPosition({0, 6.5f, -8.5f});
    cam->transform()->SetLocalEulerAngles({25, 0, 0});
    auto* light = GameObject::Create("Directional Light");
    light->transform()->SetEulerAngles({50, -30, 0});
    GameObject::Create("Level");
    BuildServiceLayerObjects(scene, ServiceLayerOptions{.showSplash = GetSceneOptions().showSplash});
}

}  // namespace Content
