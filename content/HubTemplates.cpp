// The pooled scenes the menu opens behind the clouds: the building hub ("Building") and the
// money-grab arena ("MiniGame"). For now each is a small set piece whose screen is the canvas
// panel shown while it is out.
#include <fmt/format.h>

#include "content/Parts.h"
#include "content/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Light.h"
#include "ui/ShowPanelWhileActive.h"

namespace Content {

namespace {

GameObject* BuildHub() {
    GameObject* root = GameObject::Create("Building");
    Part(root->transform(), "Ground", PrimitiveType::Cube, {0, -0.25f, 8}, {30, 0.5f, 30},
         {0.45f, 0.7f, 0.4f, 1});
    const Color colors[] = {{0.95f, 0.8f, 0.5f, 1}, {0.7f, 0.8f, 0.95f, 1}, {0.95f, 0.6f, 0.55f, 1}};
    for (int i = 0; i < 3; ++i) {
        float x = -6.f + 6.f * static_cast<float>(i), h = 3.f + 2.f * static_cast<float>(i);
        GameObject* house = Node(root->transform(), fmt::format("House{}", i), {x, 0, 12});
        Part(house->transform(), "Body", PrimitiveType::Cube, {0, h / 2, 0}, {4, h, 4}, colors[i]);
        Part(house->transform(), "Roof", PrimitiveType::Cube, {0, h + 0.3f, 0}, {4.4f, 0.6f, 4.4f},
             {0.55f, 0.3f, 0.25f, 1});
    }
    // The hub's lighting preset turns the runner's sun off; the hub brings its own.
    GameObject* sun = Node(root->transform(), "Sun", {}, {45, 30, 0});
    auto* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Hard;
    light->intensity = 0.9f;
    root->AddComponent<ShowPanelWhileActive>()->panelPath = "Canvas/PanelBuilding";
    return root;
}

GameObject* BuildArena() {
    GameObject* root = GameObject::Create("MiniGame");
    Part(root->transform(), "Floor", PrimitiveType::Cylinder, {0, -0.2f, 8}, {16, 0.2f, 16},
         {0.85f, 0.75f, 0.5f, 1});
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * 30 * Mathf::Deg2Rad;
        Part(root->transform(), fmt::format("Post{}", i), PrimitiveType::Cube,
             {8 * std::cos(a), 0.6f, 8 + 8 * std::sin(a)}, {0.5f, 1.2f, 0.5f}, {0.9f, 0.3f, 0.3f, 1});
    }
    root->AddComponent<ShowPanelWhileActive>()->panelPath = "Canvas/PanelMiniGame";
    return root;
}

}  // namespace

void AddHubTemplates(const AddTemplate& add) {
    add("Building", BuildHub);
    add("MiniGame", BuildArena);
}

}  // namespace Content
