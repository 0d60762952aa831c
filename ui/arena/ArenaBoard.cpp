// The arena's board from primitives: a hedged lawn crossed by the loop road, three homes along
// the near side, the piles, the player, two bots and the camera above them.
#include <fmt/format.h>

#include <cmath>

#include "content/Figures.h"
#include "content/Parts.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "ui/ShowPanelWhileActive.h"
#include "ui/arena/ArenaBuild.h"
#include "ui/arena/ArenaLayers.h"
#include "ui/arena/ArenaLayout.h"
#include "ui/arena/ArenaNames.h"
#include "ui/arena/BRCameraFollow.h"
#include "ui/arena/BoardMinigame.h"
#include "ui/arena/CarController.h"
#include "ui/arena/EarnPlayer.h"
#include "ui/arena/EnemyBot.h"
#include "ui/arena/MoneyAutoGen.h"

namespace Screens {

namespace {

using namespace Content;
using namespace ArenaLayout;

const Color kLawn{0.25f, 0.44f, 0.21f, 1};
const Color kPark{0.19f, 0.34f, 0.19f, 1};
const Color kHedge{0.18f, 0.45f, 0.22f, 1};
const Color kAsphalt{0.25f, 0.26f, 0.3f, 1};
const Color kKerb{0.85f, 0.85f, 0.8f, 1};
const Color kMark{0.97f, 0.95f, 0.85f, 1};
const Color kCash{0.3f, 0.7f, 0.33f, 1};
const Color kBand{0.86f, 0.95f, 0.86f, 1};
// Figures a little larger than life, to read well from the camera's height.
constexpr float kBodyScale = 1.25f;

// The tag decides whose home this is, since a character's OnHome runs only for a zone whose tag
// equals its homeTag. It also decides whether Home adds the Banked label.
struct HomeStyle {
    const char* name;
    const char* label;
    const char* tag;
    Color mat, rim;
};
const HomeStyle kPlayerHomeStyle{
    "Home", "你的家 HOME", ArenaNames::kTagBox, {0.98f, 0.8f, 0.25f, 1}, {0.85f, 0.55f, 0.1f, 1}};
const HomeStyle kBotHomeStyles[2] = {
    {"BotHome1", "机器人 BOT", ArenaNames::kTagBotHome, {0.95f, 0.45f, 0.45f, 1}, {0.7f, 0.2f, 0.2f, 1}},
    {"BotHome2", "机器人 BOT", ArenaNames::kTagBotHome, {0.65f, 0.5f, 0.95f, 1}, {0.4f, 0.25f, 0.7f, 1}},
};

// Looks of the characters: the player in the menu's blue, the bots in their homes' colours.
struct Outfit {
    LookRow man, woman;
};
Outfit OutfitOf(Color top, Color bottom, Color accent, const char* extra) {
    Outfit o;
    o.man = {top, bottom, {0.12f, 0.1f, 0.1f, 1}, accent, extra};
    o.woman = {top, bottom, {0.5f, 0.15f, 0.2f, 1}, accent, extra};
    return o;
}

// A lawn's own material, textured as grass.
void Grass(GameObject* go, Vector2 tiles) {
    if (auto* r = go->GetComponent<MeshRenderer>()) {
        Material* m = r->material();
        m->mainTexture = "ArenaGrass";
        m->mainTexturePattern = TexturePattern::Grass;
        m->mainTextureScale = tiles;
    }
}

GameObject* Box(Transform* parent, const std::string& name, Vector3 centre, Vector3 size, Color c,
                bool collider, float yaw = 0) {
    GameObject* go = Part(parent, name, PrimitiveType::Cube, centre, size, c, {0, yaw, 0});
    go->layer = ArenaLayers::Ground;
    // The collider is one unit in size because it takes on the scale the part already has; passing
    // size here would apply it twice.
    if (collider) AddBox(go, {}, Vector3::one(), false);
    return go;
}

void Ground(Transform* root) {
    // The park's top lies at -0.35 + 0.25 = -0.1 and the floor's at y 0, so the two lawns do not
    // share a plane where they overlap. The grass repeats 18 times over 90 units, once every 5.
    Grass(Part(root, "Park", PrimitiveType::Cube, {0, -0.35f, 3}, {90, 0.5f, 90}, kPark), {18, 18});
    const Vector3 centre{(kMinX + kMaxX) / 2, -0.1f, (kMinZ + kMaxZ) / 2};
    GameObject* floor = Box(root, "Floor", centre, {kMaxX - kMinX + 3, 0.2f, kMaxZ - kMinZ + 3}, kLawn, true);
    Grass(floor, {5, 7});
    // Invisible walls keep everyone on the lawn; the hedges show where they are.
    GameObject* walls = Node(root, "Walls");
    // Each wall is w thick and centred w / 2 outside its bound, so its inner face is exactly on
    // the bound. The added w lengthens a wall by 0.3 at either end, which makes neighbours overlap
    // at the corners and leaves no slit. The two walls along x are centred on x 0 and so rely on
    // kMinX and kMaxX being mirror images.
    const float w = 0.6f, h = 3, midZ = (kMinZ + kMaxZ) / 2, lenZ = kMaxZ - kMinZ + w,
                lenX = kMaxX - kMinX + w;
    const Vector3 wallAt[4] = {{kMinX - w / 2, h / 2, midZ},
                               {kMaxX + w / 2, h / 2, midZ},
                               {0, h / 2, kMinZ - w / 2},
                               {0, h / 2, kMaxZ + w / 2}};
    const Vector3 wallSize[4] = {{w, h, lenZ}, {w, h, lenZ}, {lenX, h, w}, {lenX, h, w}};
    for (int i = 0; i < 4; ++i) {
        GameObject* wall = Node(walls->transform(), fmt::format("Wall{}", i), wallAt[i]);
        wall->layer = ArenaLayers::Ground;
        AddBox(wall, {}, wallSize[i], false);
    }
    // Hedges along the sides, open where the road passes.
    GameObject* hedges = Node(root, "Hedges");
    // Lays a straight hedge along whichever axis the two ends differ in more, standing on y 0. The
    // smaller difference is dropped, so slanted ends would not give a slanted hedge.
    auto hedge = [&](Vector3 from, Vector3 to) {
        Vector3 mid = (from + to) * 0.5f, d = to - from;
        Vector3 size = std::fabs(d.x) > std::fabs(d.z) ? Vector3{std::fabs(d.x), 0.7f, 0.55f}
                                                       : Vector3{0.55f, 0.7f, std::fabs(d.z)};
        Part(hedges->transform(), "Hedge", PrimitiveType::Cube, {mid.x, 0.35f, mid.z}, size, kHedge);
    };
    const float gap = kRoadWidth / 2 + 0.4f;
    for (float x : {kMinX - 0.3f, kMaxX + 0.3f}) {
        const float lowRoad = kCorners[0].z;
        // Finds the z at which the far road crosses this side by interpolating from corner 3 to
        // corner 2. Using fabs(x) for both sides takes corner 3 to lie at x 0 and the left leg to
        // mirror the right. If corner 3 were at z 10 and corner 2 at x 20, z 6, a hedge at x 10
        // would give t 0.5 and highRoad 8.
        const float t = std::fabs(x) / (kCorners[2].x - kCorners[3].x);
        const float highRoad = kCorners[3].z + (kCorners[2].z - kCorners[3].z) * t;
        hedge({x, 0, kMinZ - 0.3f}, {x, 0, lowRoad - gap});
        hedge({x, 0, lowRoad + gap}, {x, 0, highRoad - gap});
        hedge({x, 0, highRoad + gap}, {x, 0, kMaxZ + 0.3f});
    }
    hedge({kMinX - 0.3f, 0, kMinZ - 0.3f}, {kMaxX + 0.3f, 0, kMinZ - 0.3f});
    hedge({kMinX - 0.3f, 0, kMaxZ + 0.3f}, {kMaxX + 0.3f, 0, kMaxZ + 0.3f});
    // A few trees beyond the hedges.
    const Vector3 trees[] = {{-14, 0, -8}, {15, 0, -4}, {-16, 0, 15}, {14.5f, 0, 17},
                             {-5, 0, 20},  {6, 0, 21},  {-17, 0, 4},  {17, 0, 8}};
    for (const Vector3& p : trees) {
        GameObject* tree = Node(root, "Tree", p);
        Part(tree->transform(), "Trunk", PrimitiveType::Cylinder, {0, 0.8f, 0}, {0.35f, 0.8f, 0.35f},
             {0.45f, 0.3f, 0.18f, 1});
        Part(tree->transform(), "Crown", PrimitiveType::Sphere, {0, 2.2f, 0}, {2.2f, 2, 2.2f}, kHedge);
    }
}

// One leg of the road as a slab from corner to corner, with a dashed middle line.
void RoadLeg(Transform* road, int index, Vector3 from, Vector3 to) {
    Vector3 d = to - from;
    float length = d.magnitude();
    // Turns the leg's local z along the road: a leg running towards +x gives atan2(1, 0), a yaw of
    // 90 degrees. The parts below are then laid out along z from the middle of the leg.
    float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    Vector3 mid = (from + to) * 0.5f;
    GameObject* leg = Node(road, fmt::format("Leg{}", index), {mid.x, 0, mid.z}, {0, yaw, 0});
    Part(leg->transform(), "Kerb", PrimitiveType::Cube, {0, 0.01f, 0},
         {kRoadWidth + 0.5f, 0.02f, length + 0.5f}, kKerb);
    // The asphalt reaches half a road width past both corners, so neighbouring legs fill the joint
    // between them. Tops are stepped to keep the surfaces apart: kerb 0.02, asphalt 0.035, dashes
    // 0.045.
    Part(leg->transform(), "Asphalt", PrimitiveType::Cube, {0, 0.025f, 0},
         {kRoadWidth, 0.02f, length + kRoadWidth}, kAsphalt);
    // Each dash takes 1.6 units, half of it painted, and a remainder stays bare at the far end. A
    // leg of 10 gets 6 dashes centred from z -4.2 to 3.8; one shorter than 1.6 gets none.
    int dashes = static_cast<int>(length / 1.6f);
    for (int i = 0; i < dashes; ++i) {
        float z = -length / 2 + 0.8f + 1.6f * static_cast<float>(i);
        Part(leg->transform(), "Dash", PrimitiveType::Cube, {0, 0.04f, z}, {0.14f, 0.01f, 0.8f}, kMark);
    }
}

CarController* Road(Transform* root) {
    GameObject* roadObj = Node(root, "Road");
    Transform* road = roadObj->transform();
    Transform* points[5];
    const char* names[5] = {"PointA", "PointB", "PointC", "PointD", "PointE"};
    // The path points and the road slabs come from the same kCorners in the same order, so both
    // follow when a corner moves. The modulo below closes the loop with the leg from PointE back
    // to PointA.
    for (int i = 0; i < 5; ++i) points[i] = Node(road, names[i], kCorners[i])->transform();
    for (int i = 0; i < 5; ++i) RoadLeg(road, i, kCorners[i], kCorners[(i + 1) % 5]);
    // Zebra crossings in front of the homes and in the middle of the far road.
    for (int i = -2; i <= 2; ++i)
        Part(road, "Zebra", PrimitiveType::Cube, {static_cast<float>(i) * 0.55f, 0.045f, kCorners[0].z},
             {0.3f, 0.01f, kRoadWidth - 0.3f}, kMark);
    auto* cars = roadObj->AddComponent<CarController>();
    cars->pointA = points[0];
    cars->pointB = points[1];
    cars->pointC = points[2];
    cars->pointD = points[3];
    cars->pointE = points[4];
    cars->moveSpeed = kCarSpeed;
    cars->rotationSpeed = kCarTurnTime;
    cars->timeSpawnNextCar = kCarEvery;
    cars->RootCar = Node(road, "RootCar")->transform();
    // Copies template names up to the null name that ends the table, so a kind added there joins
    // the road with no change here.
    for (const PooledTemplateDef* k = ArenaCarKinds(); k->name; ++k) cars->CarPrefabs.push_back(k->name);
    return cars;
}

// A home: a coloured mat with a rim, its trigger, its name, and where its stack grows.
GameObject* Home(Transform* root, const HomeStyle& s, Vector3 at) {
    GameObject* home = Node(root, s.name, at);
    Transform* t = home->transform();
    Part(t, "Rim", PrimitiveType::Cube, {0, 0.03f, 0}, {kHomeSize, 0.06f, kHomeSize}, s.rim);
    Part(t, "Mat", PrimitiveType::Cube, {0, 0.05f, 0}, {kHomeSize - 0.4f, 0.06f, kHomeSize - 0.4f}, s.mat);
    GameObject* zone = Node(t, "Zone", {0, 1, 0});
    Mark(zone, s.tag, ArenaLayers::Ground);
    // Round triggers: a sphere against a capsule needs no penetration solve, a box does, every
    // step a character stands in it.
    AddSphere(zone, {}, kHomeSize / 2 - 0.2f, true);
    TextMesh* label = AddLabel(t, "Label", s.label, {0, 0.1f, -kHomeSize / 2 - 0.5f}, 0.075f, s.rim);
    label->fontSize = 60;
    label->transform->SetLocalEulerAngles({90, 0, 0});
    // BuildMiniGame finds Stack and Banked by name. It uses Banked without a null check, which
    // holds because both bot styles carry the bot home tag tested below.
    Node(t, "Stack", {0, 0.1f, 0.55f});
    if (s.tag == ArenaNames::kTagBotHome) {
        // What the bot has banked, over its stack: paid to nobody, but there to beat.
        TextMesh* banked = AddLabel(t, "Banked", "$0", {0, 2.2f, 0.55f}, 0.08f, {1, 1, 1, 1});
        banked->fontSize = 60;
        banked->faceCamera = true;
    }
    return home;
}

void Piles(Transform* root, BoardMinigame* board) {
    for (int k = 0; k < kPileCount; ++k) {
        const PileDef& def = kPiles[k];
        GameObject* go = Node(root, fmt::format("Pile{}", k + 1), def.position);
        auto* pile = go->AddComponent<MoneyAutoGen>();
        pile->id = k + 1;
        pile->numMoney = def.units;
        pile->respawnTime = kPileRespawn;
        // The tagged trigger and the wads sit on this child while MoneyAutoGen is on its parent,
        // which is why ArenaCharacter::OnTriggerEnter searches upward from the collider it meets.
        GameObject* cash = Node(go->transform(), "Cash");
        pile->pile = cash;
        Mark(cash, ArenaNames::kTagMoney, ArenaLayers::Ground);
        AddSphere(cash, {0, 0.8f, 0}, 0.75f, true);
        Part(cash->transform(), "Shadow", PrimitiveType::Cylinder, {0, 0.02f, 0}, {1.5f, 0.01f, 1.5f},
             {0.2f, 0.35f, 0.18f, 1});
        // One wad per unit, piled in layers of up to four.
        for (int u = 0; u < def.units; ++u) {
            // Unit 5 is layer 1, slot 1: x 0.25 drawn in to 0.15, z -0.15, height 0.32 and yaw 185
            // % 30 - 15 = -10. The integer division slot / 2 is what makes two rows. The yaw comes
            // from the index, not from chance, so a pile looks the same in each build.
            int layer = u / 4, slot = u % 4;
            float x = (slot % 2 - 0.5f) * 0.5f, z = (slot / 2 - 0.5f) * 0.3f;
            GameObject* wad =
                Part(cash->transform(), "Wad", PrimitiveType::Cube,
                     {x * (layer % 2 ? 0.6f : 1.0f), 0.12f + 0.2f * static_cast<float>(layer), z},
                     {0.46f, 0.18f, 0.26f}, kCash, {0, static_cast<float>((u * 37) % 30 - 15), 0});
            Part(wad->transform(), "Band", PrimitiveType::Cube, {0, 0, 0}, {0.22f, 1.04f, 1.04f}, kBand);
        }
        // The label rises with the top layer: 4 units keep it at 1.35, a fifth lifts it to 1.55.
        TextMesh* value = AddLabel(cash->transform(), "Value", fmt::format("${}", def.units * kUnitValue),
                                   {0, 1.35f + 0.2f * static_cast<float>((def.units - 1) / 4), 0}, 0.08f,
                                   {1, 0.93f, 0.35f, 1});
        value->fontSize = 60;
        value->faceCamera = true;
        board->m_ListMoney.push_back(pile);
    }
}

// A character: its capsule, a man's and a woman's body (one shown at a time), the hands' anchor.
template <class T>
T* Character(Transform* root, const char* name, Vector3 at, const Outfit& outfit, Color marker) {
    // T has to offer the members set here, as EarnPlayer and EnemyBot do: displayName,
    // characterController, the two animators and m_BoxMoney.
    GameObject* go = Node(root, name, at);
    go->layer = ArenaLayers::Arena;
    auto* capsule = go->AddComponent<CharacterController>();
    capsule->height = 2.2f;
    capsule->radius = 0.42f;
    capsule->center = {0, 1.12f, 0};
    capsule->stepOffset = 0.2f;
    auto* c = go->AddComponent<T>();
    c->displayName = name;
    c->characterController = capsule;
    Part(go->transform(), "Marker", PrimitiveType::Cylinder, {0, 0.03f, 0}, {1.1f, 0.01f, 1.1f}, marker);
    for (bool isMan : {true, false}) {
        GameObject* body = Node(go->transform(), isMan ? "Man" : "Girl");
        body->transform()->SetLocalScale(Vector3::one() * kBodyScale);
        Animator* anim = AddAnimator(body, "MiniGame");
        FigureStyle style;
        style.look = isMan ? outfit.man : outfit.woman;
        style.female = !isMan;
        if (!isMan) style.hair = {0.35f, 0.2f, 0.12f, 1};
        // The figure must be the first child of this node, because ShowFigure in
        // ArenaCharacter.cpp switches child 0. Both bodies are left as built here; UseBody chooses
        // between them.
        BuildFigure(body->transform(), "Body", style, true);
        (isMan ? c->m_AnimMan : c->m_AnimGirl) = anim;
    }
    // Hung from the character and not from a body, so the anchor stays when the body is switched.
    // It therefore misses the bodies' scale and is multiplied by kBodyScale itself, giving y 1.275
    // and z 0.45.
    c->m_BoxMoney = Node(go->transform(), "Hands", Vector3{0, 1.02f, 0.36f} * kBodyScale)->transform();
    return c;
}

}  // namespace

// Builds the whole board as one template, in an order the later steps depend on: layers are
// registered before objects take them, the board component exists before Piles adds to its list,
// and the homes exist before the characters that are linked to their stacks.
GameObject* BuildMiniGame() {
    ArenaLayers::Register();
    GameObject* root = Node(nullptr, ArenaNames::kSetPiece);
    auto* board = root->AddComponent<BoardMinigame>();
    Transform* t = root->transform();
    Ground(t);
    board->road = Road(t);

    Transform* playerHome = Home(t, kPlayerHomeStyle, kPlayerHome)->transform();
    Transform* botHomes[2] = {Home(t, kBotHomeStyles[0], kBotHomes[0])->transform(),
                              Home(t, kBotHomeStyles[1], kBotHomes[1])->transform()};
    Piles(t, board);

    auto* player = Character<EarnPlayer>(
        t, "Player", Vector3::zero(),
        OutfitOf({0.25f, 0.5f, 0.95f, 1}, {0.2f, 0.22f, 0.35f, 1}, {1, 0.85f, 0.2f, 1}, "cap"),
        {1, 0.85f, 0.2f, 1});
    player->displayName = "player";
    player->homeTag = ArenaNames::kTagBox;
    player->speed = kPlayerSpeed;
    player->m_BoxMoneyEarn = playerHome->Find("Stack");
    board->m_EarnPlayer = player;

    const Outfit botLooks[2] = {
        OutfitOf({0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.2f, 1}, "bag"),
        OutfitOf({0.6f, 0.4f, 0.9f, 1}, {0.25f, 0.2f, 0.35f, 1}, {0.95f, 0.8f, 0.3f, 1}, "tie"),
    };
    // Index i ties together a bot's start, looks, home and label; the marker under its feet takes
    // its home's rim colour.
    for (int i = 0; i < 2; ++i) {
        auto* bot = Character<EnemyBot>(t, i == 0 ? "Bot1" : "Bot2", kBotStarts[i], botLooks[i],
                                        kBotHomeStyles[i].rim);
        bot->displayName = i == 0 ? "bot1" : "bot2";
        bot->homeTag = ArenaNames::kTagBotHome;
        bot->speed = kBotSpeed;
        bot->distance = kBotRayDistance;
        // A bit mask, not a layer number: layer 9 would give 1 << 9 = 512.
        bot->obsLayer = 1 << ArenaLayers::Car;
        bot->m_HousePos = botHomes[i];
        bot->m_BoxMoneyEarn = botHomes[i]->Find("Stack");
        bot->homeLabel = botHomes[i]->Find("Banked")->gameObject->GetComponent<TextMesh>();
        board->m_Enemys.push_back(bot);
    }

    GameObject* camObj = Node(t, "ArenaCamera", {0, 15, -15}, {50, 0, 0});
    camObj->tag = Tags::MainCamera;
    auto* camera = camObj->AddComponent<Camera>();
    camera->fieldOfView = 55;
    camera->farClipPlane = 200;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kPark;
    auto* follow = camObj->AddComponent<BRCameraFollow>();
    follow->target = player->transform;
    board->cameraFollow = follow;

    // The path is read from the board so that both components name the same panel.
    root->AddComponent<ShowPanelWhileActive>()->panelPath = board->panelPath;
    return root;
}

}  // namespace Screens
