// What hurts on the road: boxes that knock the runner back, traps that kill, a spinning blade and
// a crusher. Box colliders sit on a child so that the box object is their parent; trap colliders
// sit two levels down so that the trap object is their grandparent.
#include "content/Layers.h"
#include "content/Parts.h"
#include "content/Tables.h"
#include "content/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Tags.h"
#include "game/TemplateNames.h"
#include "game/track/TrackMovers.h"

namespace Content {

namespace {

GameObject* Crate(Transform* parent, const char* name, Vector3 pos) {
    const TrackTable& t = Tables().track;
    const float s = t.boxSize;
    GameObject* crate =
        Part(parent, name, PrimitiveType::Cube, pos + Vector3{0, s * 0.5f, 0}, {s, s, s}, t.boxColor);
    Mark(crate, Tags::Box, Layers::Obstacle);
    AddBox(crate, {}, Vector3::one(), false);
    Part(crate->transform(), "BandH", PrimitiveType::Cube, {0, 0, 0}, {1.02f, 0.18f, 1.02f}, t.boxBand);
    Part(crate->transform(), "BandV", PrimitiveType::Cube, {0, 0, 0}, {0.18f, 1.02f, 1.02f}, t.boxBand);
    return crate;
}

GameObject* Box(bool stack) {
    GameObject* root = Node(nullptr, stack ? "BoxStack" : "Box");
    const float s = Tables().track.boxSize;
    Crate(root->transform(), "Crate", {});
    if (stack) {
        Crate(root->transform(), "Crate2", {0, s, 0});
        Crate(root->transform(), "Crate3", {0, 0, s * 0.9f});
    }
    return root;
}

GameObject* Trap() {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "Trap");
    GameObject* base = Part(root->transform(), "Base", PrimitiveType::Cube, {0, 0.03f, 0},
                            {t.roadWidth, 0.06f, t.trapDepth}, t.trapColor);
    // Child of the (scaled) base in world units again.
    GameObject* spikes = Node(base->transform(), "Spikes");
    spikes->transform()->SetLocalScale({1 / t.roadWidth, 1 / 0.06f, 1 / t.trapDepth});
    Mark(spikes, Tags::Trap, Layers::Track);
    AddBox(spikes, {0, t.trapHeight * 0.5f, 0}, {t.roadWidth, t.trapHeight, t.trapDepth}, true);
    for (int i = 0; i < 8; ++i)
        for (int row = 0; row < 2; ++row)
            Part(spikes->transform(), "Spike", PrimitiveType::Cylinder,
                 {-t.roadWidth * 0.5f + (i + 0.5f) * t.roadWidth / 8, t.trapHeight * 0.45f,
                  (row - 0.5f) * 0.5f},
                 {0.12f, t.trapHeight * 0.45f, 0.12f}, t.trapSpike);
    return root;
}

// A two-bladed spinner on a post at the road's side; its blades sweep across the road.
GameObject* Spinner() {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "Spinner");
    Transform* rt = root->transform();
    Part(rt, "Post", PrimitiveType::Cylinder, {t.spinnerHubOffset, t.spinnerHubHeight * 0.5f, 0.3f},
         {0.3f, t.spinnerHubHeight * 0.5f, 0.3f}, t.spinnerHub);
    GameObject* pivot = Node(rt, "Pivot", {t.spinnerHubOffset, t.spinnerHubHeight, 0});
    Part(pivot->transform(), "Hub", PrimitiveType::Cylinder, {}, {0.5f, 0.15f, 0.5f}, t.spinnerHub,
         {90, 0, 0});
    GameObject* blade = Part(pivot->transform(), "Blade", PrimitiveType::Cube, {},
                             {t.spinnerBladeLength * 2, 0.25f, 0.25f}, t.spinnerColor);
    Mark(blade, Tags::Trap, Layers::Track);
    AddBox(blade, {}, Vector3::one(), true);
    auto* spin = root->AddComponent<BaseRotation>();
    spin->pivotRotate = pivot->transform();
    return root;
}

// A block hanging over the road that drops one unit and rises again.
GameObject* Crusher() {
    const TrackTable& t = Tables().track;
    const float w = t.roadWidth;
    GameObject* root = Node(nullptr, "Crusher");
    Transform* rt = root->transform();
    GameObject* block =
        Part(rt, "Block", PrimitiveType::Cube, {0, t.crusherBottom + t.crusherHeight * 0.5f, 0},
             {w - 0.6f, t.crusherHeight, 1.2f}, t.crusherColor);
    Mark(block, Tags::Box, Layers::Obstacle);
    AddBox(block, {}, Vector3::one(), false);
    Part(block->transform(), "Stripe", PrimitiveType::Cube, {0, -0.4f, -0.51f}, {1, 0.15f, 0.02f},
         {1, 0.8f, 0.1f, 1});
    float top = t.crusherBottom + t.crusherHeight + 1.5f;
    Part(rt, "FrameL", PrimitiveType::Cube, {-w * 0.5f, top * 0.5f, 0}, {0.25f, top, 0.25f},
         {0.3f, 0.3f, 0.32f, 1});
    Part(rt, "FrameR", PrimitiveType::Cube, {w * 0.5f, top * 0.5f, 0}, {0.25f, top, 0.25f},
         {0.3f, 0.3f, 0.32f, 1});
    Part(rt, "FrameTop", PrimitiveType::Cube, {0, top, 0}, {w + 0.25f, 0.25f, 0.25f}, {0.3f, 0.3f, 0.32f, 1});
    // Only the block bobs; the gantry stays.
    block->AddComponent<ObjectUpDown>();
    return root;
}

}  // namespace

void AddObstacleTemplates(const AddTemplate& add) {
    add(Templates::Box, [] { return Box(false); });
    add(Templates::BoxStack, [] { return Box(true); });
    add(Templates::Trap, [] { return Trap(); });
    add(Templates::Spinner, [] { return Spinner(); });
    add(Templates::Crusher, [] { return Crusher(); });
}

}  // namespace Content
