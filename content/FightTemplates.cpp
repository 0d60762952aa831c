// The fight's set pieces: the arena "FTBattle" (a ring with its enemy fighter, the fighters' marks
// and the camera marks, a crowd behind the ropes) and its trigger "FTTriggerBattle", which a map
// places just before the ring. The ring's origin is where the road meets it; it faces +z.
#include "content/Figures.h"
#include "content/Layers.h"
#include "content/Parts.h"
#include "content/Tables.h"
#include "content/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Tags.h"
#include "game/TemplateNames.h"
#include "game/fight/FTAnimatorHandle.h"
#include "game/fight/FTBattle.h"
#include "game/fight/FTCharacter.h"

namespace Content {

namespace {

// Side of the square ring. Floor, ropes, walls and the stands' distance follow it, but the
// fighters' marks, the camera poses and the places along z in the crowd are plain numbers chosen
// for 12, so they need a new look when it changes.
constexpr float kRingSize = 12;
constexpr float kRingTop = 0;  // flush with the road: the runner walks on
const Color kCanvas{0.86f, 0.87f, 0.9f, 1};
const Color kApron{0.15f, 0.2f, 0.45f, 1};
const Color kPost{0.85f, 0.12f, 0.12f, 1};
const Color kRope{0.95f, 0.95f, 0.95f, 1};

void Ropes(Transform* ring) {
    // The ring is centred on x but starts at z 0, so it covers x −6 to 6 and z 0 to 12.
    const float h = kRingSize * 0.5f;
    const Vector3 posts[4] = {{-h, 0, 0}, {h, 0, 0}, {-h, 0, kRingSize}, {h, 0, kRingSize}};
    for (const Vector3& p : posts) {
        GameObject* post =
            Part(ring, "Post", PrimitiveType::Cylinder, p + Vector3{0, 0.8f, 0}, {0.25f, 0.8f, 0.25f}, kPost);
        post->layer = Layers::Obstacle;
    }
    for (int level = 0; level < 3; ++level) {
        // Ropes at 0.5, 0.95 and 1.4.
        float y = 0.5f + 0.45f * level;
        // Sides and back; the front stays open for the runner.
        Part(ring, "RopeL", PrimitiveType::Cube, {-h, y, kRingSize * 0.5f}, {0.06f, 0.06f, kRingSize}, kRope);
        Part(ring, "RopeR", PrimitiveType::Cube, {h, y, kRingSize * 0.5f}, {0.06f, 0.06f, kRingSize}, kRope);
        Part(ring, "RopeBack", PrimitiveType::Cube, {0, y, kRingSize}, {kRingSize, 0.06f, 0.06f}, kRope);
    }
    // Low walls behind the ropes keep a knocked-back fighter inside.
    for (float side : {-1.0f, 1.0f}) {
        // The wall is a bare node with a box, so nothing is drawn. Its centre at 6.3 and thickness
        // of 0.4 put the inner face at 6.1, just outside the ropes at 6.
        GameObject* wall = Node(ring, side < 0 ? "WallL" : "WallR", {side * (h + 0.3f), 1, kRingSize * 0.5f});
        wall->layer = Layers::Obstacle;
        AddBox(wall, {}, {0.4f, 2, kRingSize}, false);
    }
    // Same fit at the back: the inner face is at z 12.1. There is no wall at the front, where the
    // runner comes in.
    GameObject* back = Node(ring, "WallBack", {0, 1, kRingSize + 0.3f});
    back->layer = Layers::Obstacle;
    AddBox(back, {}, {kRingSize, 2, 0.4f}, false);
}

void Crowd(Transform* root) {
    const CharacterTable& c = Tables().characters;
    GameObject* crowd = Node(root, "Crowd");
    // Runs on over both sides and rows, so neighbouring fans differ and the mix does not start
    // again on each stand.
    int n = 0;
    for (float side : {-1.0f, 1.0f})
        for (int row = 0; row < 2; ++row) {
            // The block grows with the row but keeps its foot on the ground: row 0 spans 0 to 0.6,
            // row 1 spans 0 to 1.8. The fans' height, 0.6 + 1.2 per row, is that top, so the two
            // formulas must change together.
            GameObject* stand = Part(crowd->transform(), "Stand", PrimitiveType::Cube,
                                     {side * (kRingSize * 0.5f + 3 + row * 1.6f), 0.3f + row * 0.6f, 6},
                                     {1.6f, 0.6f + row * 1.2f, kRingSize}, {0.55f, 0.55f, 0.6f, 1});
            (void)stand;
            for (int k = 0; k < 4; ++k, ++n) {
                // Odd numbers are women, even ones men. Both skin tables need at least one row,
                // because their size is the divisor, and both look tables need five. Fan 7 is a
                // woman with look 2.
                const auto& skins = n % 2 ? c.girlSkins : c.manSkins;
                FigureStyle s{skins[static_cast<size_t>(n) % skins.size()].skin,
                              skins[static_cast<size_t>(n) % skins.size()].hair,
                              (n % 2 ? c.girlLooks : c.manLooks)[static_cast<size_t>(n) % 5], n % 2 == 1};
                // Changes the style's own copy of the look; the table row stays as it is.
                if (!c.crowd.empty()) s.look.top = c.crowd[static_cast<size_t>(n) % c.crowd.size()];
                GameObject* fan = BuildSimpleFigure(crowd->transform(), "Fan", s);
                fan->transform()->SetLocalPosition(
                    {side * (kRingSize * 0.5f + 3 + row * 1.6f), 0.6f + row * 1.2f, 1.5f + k * 3.0f});
                // Figures face +z, so a quarter turn inwards makes both sides watch the ring.
                fan->transform()->SetLocalEulerAngles({0, side < 0 ? 90.0f : -90.0f, 0});
                AddAnimator(fan, "Crowd");
            }
        }
    SetLayerDeep(crowd, Layers::Scenery);
}

FT::FTEnemy* Enemy(Transform* root) {
    const CharacterTable& c = Tables().characters;
    // The start mark is a parent of its own, so the enemy's local zero is its starting place: 1.5
    // from the back ropes, turned to face the runner.
    GameObject* start = Node(root, "EnemyStart", {0, kRingTop, kRingSize - 1.5f}, {0, 180, 0});
    GameObject* enemy = Node(start->transform(), "Enemy");
    auto* fighter = enemy->AddComponent<FT::FTEnemy>();
    // A copy, recoloured below for the boss without touching the table. The table must hold at
    // least two looks for men.
    LookRow look = c.manLooks[1];
    look.top = {0.75f, 0.12f, 0.12f, 1};
    look.bottom = {0.1f, 0.1f, 0.12f, 1};
    look.accent = {1, 0.85f, 0.1f, 1};
    FigureStyle style{c.manSkins.empty() ? Color{0.8f, 0.6f, 0.45f, 1} : c.manSkins.back().skin,
                      {0.1f, 0.08f, 0.06f, 1},
                      look,
                      false};
    GameObject* model = BuildFigure(enemy->transform(), "Model", style, false);
    // Larger than the runner: about 1.75 × 1.12, so 1.96 tall.
    model->transform()->SetLocalScale({1.12f, 1.12f, 1.12f});
    Animator* anim = AddAnimator(model, "FightStuff");
    auto* handle = model->AddComponent<FT::FTAnimatorHandle>();
    handle->animator = anim;
    // The controller exists once AddAnimator has loaded it, so the handle is filled after that
    // call.
    handle->fightStuff = anim->runtimeAnimatorController;
    fighter->animatorHandle = handle;
    SetLayerDeep(enemy, Layers::Ragdoll);
    return fighter;
}

GameObject* Arena() {
    GameObject* root = Node(nullptr, "FTBattle");
    Transform* rt = root->transform();
    auto* battle = root->AddComponent<FT::FTBattle>();

    GameObject* ring = Node(rt, "Ring");
    Transform* r = ring->transform();
    // One unit thick with its centre half a unit down, so its top lies exactly at kRingTop.
    GameObject* floor = Part(r, "Canvas", PrimitiveType::Cube, {0, kRingTop - 0.5f, kRingSize * 0.5f},
                             {kRingSize, 1, kRingSize}, kCanvas);
    floor->layer = Layers::Ground;
    AddBox(floor, {}, Vector3::one(), false);
    // Its top is 0.05 lower than the canvas, so the two surfaces do not flicker where they
    // overlap; it shows as a 0.6 rim around the ring.
    Part(r, "Apron", PrimitiveType::Cube, {0, kRingTop - 0.55f, kRingSize * 0.5f},
         {kRingSize + 1.2f, 1, kRingSize + 1.2f}, kApron);
    Part(r, "Logo", PrimitiveType::Cylinder, {0, kRingTop + 0.01f, kRingSize * 0.5f}, {3, 0.01f, 3},
         {0.9f, 0.75f, 0.2f, 1});
    Ropes(r);
    AddLabel(rt, "Sign", "FIGHT!", {0, 5.5f, kRingSize + 1}, 1.2f, {1, 0.85f, 0.2f, 1});
    Crowd(rt);

    // The fighters' marks are 2.6 apart and face each other. Moving one means checking the fight
    // camera below, which is aimed at both.
    battle->playerAnchor = Node(rt, "PlayerAnchor", {0, kRingTop, 4})->transform();
    battle->enemyAnchor = Node(rt, "EnemyAnchor", {0, kRingTop, 6.6f}, {0, 180, 0})->transform();
    // The camera rig's pose for the fight (its camera sits 5.6 up and 7.4 back on it): a three-quarter
    // view of both marks from the player's right, so the player stands on the left, by its bar.
    battle->camAnchor = Node(rt, "CamAnchor", {0.77f, -1.2f, 4.66f}, {0, -50, 0})->transform();
    battle->endAnchor = Node(rt, "EndAnchor", {0, 4, -2}, {25, 0, 0})->transform();
    // The two closing shots stand on opposite sides of the ring and look inwards.
    battle->playerEndBlowAnchor = Node(rt, "PlayerEndBlow", {2.5f, 2, 5}, {10, -60, 0})->transform();
    battle->enemyEndBlowAnchor = Node(rt, "EnemyEndBlow", {-2.5f, 2, 5.5f}, {10, 120, 0})->transform();
    battle->soundFX = {"hitDamage", "Explosion"};
    battle->enemy = Enemy(rt);
    return root;
}

GameObject* Trigger() {
    // The box is one unit wider than the road on either side, so a runner at the edge cannot slip
    // past it, and it reaches from the ground to 40.
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "FTTriggerBattle");
    Mark(root, Tags::FTTriggerBattle, Layers::Track);
    // Tall, so a runner flying in still starts the fight.
    AddBox(root, {0, 20, 0}, {t.roadWidth + 2, 40, 0.6f}, true);
    root->AddComponent<FT::FTTriggerBattle>();
    return root;
}

}  // namespace

void AddFightTemplates(const AddTemplate& add) {
    add(Templates::FTBattle, [] { return Arena(); });
    add(Templates::FTTriggerBattle, [] { return Trigger(); });
}

}  // namespace Content
