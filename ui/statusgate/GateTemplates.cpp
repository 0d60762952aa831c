// The status gate's set piece "ReviewGame": a plaza where the road ends, two pillars with barrier
// wings (open: pointing up; shut: across the road), a sign, and the dancing girl on a stage. Its
// origin is the gate line, where the arrival trigger stands; it faces +z.
#include "content/Figures.h"
#include "content/Layers.h"
#include "content/Parts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Tags.h"
#include "game/TemplateNames.h"
#include "ui/statusgate/ReviewGame.h"

namespace {

using namespace Content;

constexpr float kWidth = 12, kLength = 15, kRoad = 6;
const Color kPillar{0.95f, 0.82f, 0.3f, 1};
const Color kWing{0.9f, 0.2f, 0.25f, 1};

// A wing hinged at its pillar's top, reaching `reach` units towards the road's middle.
Transform* Wing(Transform* root, const char* name, float x, float towards) {
    GameObject* hinge = Node(root, name, {x, 1.4f, 0});
    for (int k = 0; k < 3; ++k)
        Part(hinge->transform(), "Bar", PrimitiveType::Cube, {towards * (0.45f + k * 0.95f), 0, 0},
             {0.9f, 0.28f, 0.16f}, k % 2 ? Color::white() : kWing);
    return hinge->transform();
}

GameObject* Gate() {
    const CharacterTable& c = Tables().characters;
    GameObject* root = Node(nullptr, Templates::ReviewGame);
    Transform* rt = root->transform();
    root->tag = Tags::ReviewGame;
    root->layer = Layers::Track;
    AddBox(root, {0, 20, 0.3f}, {kRoad + 2, 40, 0.6f}, true);
    auto* gate = root->AddComponent<ReviewGame>();

    GameObject* plaza = Part(rt, "Plaza", PrimitiveType::Cube, {0, -0.5f, kLength * 0.5f},
                             {kWidth, 1, kLength}, {0.88f, 0.84f, 0.92f, 1});
    plaza->layer = Layers::Ground;
    AddBox(plaza, {}, Vector3::one(), false);
    Texture(plaza, "marble", TexturePattern::Grid, {4, 5});
    const float h = kRoad * 0.5f + 0.4f;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* pillar = Part(rt, side < 0 ? "PillarL" : "PillarR", PrimitiveType::Cube,
                                  {side * h, 1.6f, 0}, {0.6f, 3.2f, 0.6f}, kPillar);
        pillar->layer = Layers::Obstacle;
        Part(pillar->transform(), "Cap", PrimitiveType::Sphere, {0, 0.58f, 0}, {1.4f, 0.2f, 1.4f},
             Color::white());
    }
    gate->m_Gate1 = Wing(rt, "Gate1", h - 0.3f, -1);
    gate->m_Gate2 = Wing(rt, "Gate2", -h + 0.3f, 1);
    // The rule, high over the gate where the finish camera passes under it.
    AddLabel(rt, "Sign", "亿万富翁 ONLY", {0, 7.5f, 1}, 0.55f, {1, 0.85f, 0.2f, 1});

    Part(rt, "Stage", PrimitiveType::Cylinder, {0, 0.1f, 10.5f}, {3, 0.1f, 3}, {0.55f, 0.25f, 0.7f, 1});
    GameObject* girl = Node(rt, "Girl", {0, 0.2f, 10.5f}, {0, 180, 0});
    const SkinRow& skin = c.girlSkins.empty() ? SkinRow{} : c.girlSkins.front();
    LookRow look = c.girlLooks[4];
    look.top = {0.98f, 0.35f, 0.6f, 1};
    look.bottom = {0.98f, 0.35f, 0.6f, 1};
    GameObject* dancer = BuildFigure(girl->transform(), "Figure", {skin.skin, skin.hair, look, true}, false);
    dancer->transform()->SetLocalScale({1.15f, 1.15f, 1.15f});
    gate->m_GirlCharacter = AddAnimator(girl, "Crowd");
    gate->m_PosMan = Node(rt, "PosMan", {0, 0, 8.8f})->transform();
    SetLayerDeep(girl, Layers::Scenery);
    return root;
}

}  // namespace

void ReviewGame::AddTemplates(const AddSetPiece& add) {
    add(Templates::ReviewGame, [] { return Gate(); });
}
