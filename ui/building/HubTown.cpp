/*
 * Builds the hub as one object tree from a table of nine buildings, each row becoming an item that
 * carries all its level models. BuildHub sets the order: sun, scenery, items, then the camera and
 * controllers, which are linked to the items at the end. Scenery and items hang under a town node
 * lowered to kGroundY, so the helpers count heights from the town's ground, while the camera rig
 * sits beside it in the hub's space. Plots and paths follow the table, but streets have fixed
 * coordinates that must be kept in step with it.
 */
#include "ui/building/HubTown.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/Parts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/Tags.h"
#include "ui/building/BuildingController.h"
#include "ui/building/BuildingLayer.h"
#include "ui/building/BuildingNames.h"
#include "ui/building/CameraHandler.h"
#include "ui/building/HubMotion.h"
#include "ui/building/Item.h"

namespace HubTown {

using Content::Node;
using Content::Part;
using HubArt::Kind;

// Built on the first call and kept for the program's life, so pointers into it stay valid. An id
// also picks the item's stored level and price, so renumbering a row would give it another
// building's progress.
const std::vector<ItemDef>& Items() {
    // Three rows of three behind the plaza; building 1, where the first visit flies to, in front.
    static const std::vector<ItemDef> items = {
        {1,
         "家 Home",
         {"破屋 Shack", "房子 House", "别墅 Villa"},
         Kind::Home,
         {24.5f, 0, -8.6f},
         {{0.98f, 0.86f, 0.62f, 1}, {0.8f, 0.3f, 0.25f, 1}, {0.3f, 0.6f, 0.9f, 1}},
         ""},
        {2,
         "咖啡 Café",
         {"小摊 Stall", "咖啡馆 Café", "餐厅 Restaurant"},
         Kind::Cafe,
         {-45, 0, -8.6f},
         {{0.96f, 0.8f, 0.72f, 1}, {0.45f, 0.3f, 0.25f, 1}, {0.9f, 0.3f, 0.35f, 1}},
         "CAFE"},
        {3,
         "商店 Shop",
         {"货摊 Stand", "商店 Store", "商场 Mall"},
         Kind::Shop,
         {94, 0, -8.6f},
         {{0.76f, 0.88f, 0.96f, 1}, {0.25f, 0.45f, 0.7f, 1}, {0.2f, 0.7f, 0.4f, 1}},
         "SHOP"},
        {4,
         "车库 Garage",
         {"棚子 Shed", "车库 Garage", "车行 Showroom"},
         Kind::Garage,
         {-45, 0, 101},
         {{0.82f, 0.82f, 0.84f, 1}, {0.35f, 0.38f, 0.45f, 1}, {0.95f, 0.6f, 0.15f, 1}},
         "GARAGE"},
        {5,
         "银行 Bank",
         {"钱箱 Cash box", "银行 Bank", "金融塔 Tower"},
         Kind::Bank,
         {24.5f, 0, 101},
         {{0.95f, 0.93f, 0.86f, 1}, {0.3f, 0.55f, 0.45f, 1}, {0.85f, 0.65f, 0.2f, 1}},
         "BANK"},
        {6,
         "酒店 Hotel",
         {"帐篷 Tent", "旅馆 Inn", "酒店 Hotel"},
         Kind::Hotel,
         {94, 0, 101},
         {{0.98f, 0.8f, 0.86f, 1}, {0.55f, 0.25f, 0.4f, 1}, {0.6f, 0.3f, 0.8f, 1}},
         "HOTEL"},
        {7,
         "健身 Gym",
         {"棚屋 Hut", "健身房 Gym", "体育馆 Stadium"},
         Kind::Gym,
         {-45, 0, 211},
         {{0.86f, 0.95f, 0.8f, 1}, {0.3f, 0.55f, 0.35f, 1}, {0.95f, 0.35f, 0.2f, 1}},
         "GYM"},
        {8,
         "影院 Cinema",
         {"放映亭 Booth", "电影院 Cinema", "大剧院 Theatre"},
         Kind::Cinema,
         {24.5f, 0, 211},
         {{0.9f, 0.82f, 0.96f, 1}, {0.35f, 0.25f, 0.5f, 1}, {0.9f, 0.2f, 0.3f, 1}},
         "CINEMA"},
        {9,
         "农场 Farm",
         {"小屋 Cabin", "谷仓 Barn", "风车 Windmill"},
         Kind::Farm,
         {94, 0, 211},
         {{0.8f, 0.25f, 0.2f, 1}, {0.45f, 0.3f, 0.2f, 1}, {0.95f, 0.85f, 0.4f, 1}},
         "FARM"},
    };
    return items;
}

// Gives null for an id that has no row, so callers must test the result.
const ItemDef* Find(int id) {
    for (const ItemDef& d : Items())
        if (d.id == id) return &d;
    return nullptr;
}

namespace {

constexpr Color kGrass{0.55f, 0.8f, 0.4f, 1};
// The models are drawn a little under life size; the plots hold them at this scale.
constexpr float kModelScale = 1.3f;
constexpr Color kPaving{0.86f, 0.84f, 0.8f, 1};

// Deterministic scatter for the scenery (the town looks the same on every visit).
float Hash01(int i, int salt) {
    // Index and salt are scaled apart before the xor, so one index can draw several different
    // numbers by changing the salt; unsigned products wrap instead of overflowing.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The remainder is 0 to 9999, so the result runs from 0 to 0.9999 and never reaches 1.
    return static_cast<float>(h % 10000) / 10000.0f;
}

void Textured(GameObject* go, const std::string& name, Color color, TexturePattern pattern, Vector2 tiles) {
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(HubArt::Textured(name, color, pattern, tiles));
}

void Road(Transform* town, Vector3 centre, float length, bool alongZ) {
    // Laid out along z and turned by 90 degrees for a street along x, so length is the slab's z
    // size either way.
    GameObject* r = Part(town, "Road", PrimitiveType::Cube, centre + Vector3{0, 0.1f, 0}, {9, 0.2f, length},
                         {0.7f, 0.7f, 0.72f, 1}, {0, alongZ ? 0.0f : 90.0f, 0});
    Textured(r, "HubRoad", {0.75f, 0.75f, 0.78f, 1}, TexturePattern::Road, {1, length / 12});
}

void Ground(Transform* town) {
    // Two thick and centred at -1, so the top face lies at 0, the height the other pieces are
    // placed from.
    GameObject* g = Part(town, "Ground", PrimitiveType::Cube, {30, -1, 400}, {2400, 2, 2400}, kGrass);
    Textured(g, "HubGrass", {0.85f, 0.9f, 0.8f, 1}, TexturePattern::Grass, {160, 160});
    // Taps on the ground close the open panels.
    Content::AddBox(g, {0, 0, 0}, {1, 1, 1}, false);
}

void Streets(Transform* town) {
    // The inner avenues run midway between columns: -10.25 is halfway from -45 to 24.5, and 59.25
    // from 24.5 to 94.
    for (float x : {-80.f, -10.25f, 59.25f, 129.f}) Road(town, {x, 0, 95}, 420, true);
    // A length of 218 reaches 109 each way from 24.5, to -84.5 and 133.5, which are the outer
    // edges of the 9-wide avenues at -80 and 129.
    for (float z : {-62.f, 46.f, 156.f, 268.f}) Road(town, {24.5f, 0, z}, 218, false);
    for (const ItemDef& d : Items()) {
        // The tops need different heights so the faces don't fight: plot 0.1, path 0.17, street
        // 0.2. The path runs from 19 to 51 in front of the building's centre.
        GameObject* plot = Part(town, "Plot", PrimitiveType::Cube, d.position + Vector3{0, 0.05f, 0},
                                {52, 0.1f, 50}, {0.62f, 0.85f, 0.45f, 1});
        Textured(plot, "HubLawn", {0.9f, 0.95f, 0.85f, 1}, TexturePattern::Grass, {4, 4});
        // A path from the door to the street in front (half a block ahead).
        GameObject* path = Part(town, "Path", PrimitiveType::Cube, d.position + Vector3{0, 0.12f, -35},
                                {6, 0.1f, 32}, {0.66f, 0.6f, 0.52f, 1});
        Textured(path, "HubPath", {0.7f, 0.64f, 0.56f, 1}, TexturePattern::Grid, {1, 5});
    }
}

void Plaza(Transform* town) {
    const Vector3 c{24.5f, 0, -118};
    GameObject* floor =
        Part(town, "Plaza", PrimitiveType::Cylinder, c + Vector3{0, 0.15f, 0}, {70, 0.15f, 70}, kPaving);
    Textured(floor, "HubPaving", kPaving, TexturePattern::Grid, {8, 8});
    Part(town, "Basin", PrimitiveType::Cylinder, c + Vector3{0, 1.2f, 0}, {26, 1.2f, 26},
         {0.9f, 0.9f, 0.92f, 1});
    GameObject* water = Part(town, "FountainWater", PrimitiveType::Cylinder, c + Vector3{0, 2.3f, 0},
                             {23, 0.2f, 23}, {0.5f, 0.8f, 1, 1});
    Textured(water, "HubFountain", {0.8f, 0.95f, 1, 1}, TexturePattern::Water, {3, 3});
    Part(town, "Spout", PrimitiveType::Cylinder, c + Vector3{0, 5, 0}, {3, 5, 3}, {0.9f, 0.9f, 0.92f, 1});
    Part(town, "Bowl", PrimitiveType::Cylinder, c + Vector3{0, 9.5f, 0}, {10, 0.6f, 10},
         {0.9f, 0.9f, 0.92f, 1});
    auto spray = Material::Create("HubSpray", {0.75f, 0.9f, 1, 0.6f});
    spray->transparent = true;
    GameObject* jet = Part(town, "Spray", PrimitiveType::Sphere, c + Vector3{0, 12, 0}, {6, 6, 6}, kPaving);
    jet->GetComponent<MeshRenderer>()->SetSharedMaterial(spray);
    // The angle is measured from +z. The yaw grows with it, so every bench keeps the same side to
    // the centre: bench 1 stands at 60 degrees with yaw 240.
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 60 * Mathf::Deg2Rad;
        Vector3 at = c + Vector3{26 * std::sin(a), 0, 26 * std::cos(a)};
        HubArt::Bench(town, at, static_cast<float>(i) * 60 + 180);
        HubArt::Lamp(town, c + Vector3{33 * std::sin(a + 0.5f), 0, 33 * std::cos(a + 0.5f)});
    }
    for (int i = 0; i < 8; ++i) {
        float a = (static_cast<float>(i) * 45 + 22) * Mathf::Deg2Rad;
        Part(town, "Flowers", PrimitiveType::Sphere, c + Vector3{40 * std::sin(a), 0.8f, 40 * std::cos(a)},
             {6, 2, 6}, i % 2 ? Color{0.95f, 0.45f, 0.6f, 1} : Color{1, 0.85f, 0.3f, 1});
    }
}

void Water(Transform* town) {
    // The water spans z 327 to 373 with its top at 0.4. The bank below is 54 wide with its top at
    // 0.3, so it shows only as a 4 unit strip on each side.
    GameObject* river =
        Part(town, "River", PrimitiveType::Cube, {30, 0.2f, 350}, {2400, 0.4f, 46}, {0.4f, 0.7f, 1, 1});
    Textured(river, "HubRiver", {0.85f, 0.95f, 1, 1}, TexturePattern::Water, {120, 3});
    Part(town, "Bank", PrimitiveType::Cube, {30, 0.15f, 350}, {2400, 0.3f, 54}, {0.88f, 0.8f, 0.6f, 1});
    // The deck's top at 2.7 is where the rails begin, centred at 3.8 and 2.2 high; 60 long, it
    // reaches 3 past each bank.
    GameObject* bridge = Node(town, "Bridge", {24.5f, 0, 350});
    Part(bridge->transform(), "Deck", PrimitiveType::Cube, {0, 2.2f, 0}, {12, 1, 60},
         {0.6f, 0.42f, 0.28f, 1});
    for (float x : {-6.f, 6.f})
        Part(bridge->transform(), "Rail", PrimitiveType::Cube, {x, 3.8f, 0}, {0.6f, 2.2f, 60},
             {0.95f, 0.95f, 0.95f, 1});
    GameObject* pond =
        Part(town, "Pond", PrimitiveType::Cylinder, {-150, 0.25f, 60}, {70, 0.25f, 50}, {0.4f, 0.7f, 1, 1});
    Textured(pond, "HubPond", {0.85f, 0.95f, 1, 1}, TexturePattern::Water, {5, 4});
}

void Greenery(Transform* town) {
    // Along the avenues.
    int n = 0;
    // n runs on across both rows, so the second row doesn't repeat the first one's offsets and
    // sizes. Each quantity drawn for a tree has its own salt, which keeps its size unrelated to
    // its place.
    for (float x : {-90.f, 139.f})
        for (int i = 0; i < 9; ++i, ++n)
            HubArt::Tree(town, {x + (Hash01(n, 1) - 0.5f) * 3, 0, -150 + 45 * static_cast<float>(i)},
                         1.4f + 0.5f * Hash01(n, 2), {0.25f + 0.1f * Hash01(n, 3), 0.62f, 0.3f, 1});
    // Beyond the town: woods, and hills over the river.
    for (int i = 0; i < 60; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        // Keeping 150 from the middle column leaves the town clear: x is at least 174.5 or at most
        // -125.5.
        Vector3 at{24.5f + side * (150 + 260 * Hash01(i, 4)), 0, -260 + 640 * Hash01(i, 5)};
        // A piece that lands in the river's band is moved behind it: z 350 becomes 420, past the
        // bank's edge at 377.
        if (at.z > 320 && at.z < 380) at.z += 70;
        if (i % 3 == 0)
            HubArt::Pine(town, at, 2 + 1.5f * Hash01(i, 6));
        else
            HubArt::Tree(town, at, 1.6f + Hash01(i, 6),
                         {0.2f + 0.15f * Hash01(i, 7), 0.55f + 0.1f * Hash01(i, 8), 0.28f, 1});
    }
    for (int i = 0; i < 40; ++i)
        HubArt::Pine(town, {-400 + 850 * Hash01(i, 9), 0, 395 + 160 * Hash01(i, 10)},
                     2.5f + 2 * Hash01(i, 11));
    // Hills are 240 apart but at least 380 wide, so neighbours overlap into one ridge; centres at
    // -20 sink their undersides into the ground.
    for (int i = 0; i < 7; ++i) {
        float x = -700 + 240 * static_cast<float>(i);
        Part(town, "Hill", PrimitiveType::Sphere, {x, -20, 620 + 80 * Hash01(i, 12)},
             {380 + 120 * Hash01(i, 13), 170 + 80 * Hash01(i, 14), 240},
             {0.42f + 0.1f * Hash01(i, 15), 0.66f, 0.38f, 1});
    }
    // A few cars on the streets.
    const Color cars[] = {
        {0.9f, 0.25f, 0.2f, 1}, {0.2f, 0.45f, 0.9f, 1}, {1, 0.85f, 0.2f, 1}, {0.95f, 0.95f, 0.95f, 1}};
    HubArt::Car(town, {-10, 0, 20}, 0, cars[0]);
    HubArt::Car(town, {60, 0, 120}, 180, cars[1]);
    HubArt::Car(town, {5, 0, 156}, 90, cars[2]);
    HubArt::Car(town, {110, 0, -62}, -90, cars[3]);
}

ParticleSystem* UpgradeFx(Transform* item, const char* name, Color a, Color b, float speed, float gravity) {
    GameObject* go = Node(item, name, {0, 8, 0}, {-90, 0, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->effectName = name;
    // Stays idle until Item::UpgradeItem plays it, then loops past its 0.6 seconds until the swap
    // stops it. Item::IsUpgrading reads the playing state, so a single burst could let a second
    // upgrade start early.
    ps->playOnAwake = false;
    ps->loop = true;
    ps->duration = 0.6f;
    ps->burstCount = 36;
    ps->startLifetime = 1.2f;
    ps->startSize = 2.6f;
    ps->startSpeed = speed;
    ps->startColor = Color::white();
    ps->look.colors[0] = a;
    ps->look.colors[1] = b;
    ps->look.colors[2] = Color::white();
    ps->look.colorCount = 3;
    ps->look.tintByStartColor = false;
    ps->look.axis = ParticleLook::Axis::Sphere;
    ps->look.gravity = gravity;
    ps->look.drag = 0.8f;
    ps->look.endSize = 0.15f;
    return ps;
}

GameObject* Arrow(Transform* item, float height) {
    // The shaft is 5 tall and centred on this node, so its foot hangs 2.5 above the given height,
    // and the bob only lifts it from there.
    GameObject* arrow = Node(item, "Arrow", {0, height + 5, -4});
    const Color green{0.25f, 0.85f, 0.35f, 1};
    Part(arrow->transform(), "Shaft", PrimitiveType::Cube, {0, 0, 0}, {2.2f, 5, 2.2f}, green);
    // The squash sits on a node above the turned cube: applied after the 45 degree turn it
    // flattens the diamond, whereas on the cube itself it would only make a turned rectangle.
    GameObject* head = Node(arrow->transform(), "Head", {0, 3.2f, 0});
    head->transform()->SetLocalScale({1, 0.7f, 1});
    Part(head->transform(), "Tip", PrimitiveType::Cube, {}, {4.6f, 4.6f, 2.2f}, green, {0, 0, 45});
    arrow->AddComponent<HubBob>()->height = 2.5f;
    return arrow;
}

Item* BuildItem(Transform* items, const ItemDef& d, const std::shared_ptr<Material>& glowMat) {
    GameObject* go = Node(items, fmt::format("Item{}", d.id), d.position);
    go->tag = Tags::Deco;
    auto* item = go->AddComponent<Item>();
    item->id = d.id;
    // Around the building itself (not the whole plot), so a tap on the lawn behind one reaches the next.
    Content::AddBox(go, {0, 15, 0}, {40, 30, 34}, false);

    GameObject* root = Node(go->transform(), "RootItem");
    // Scaling this node alone leaves the box, glow, arrow and effects in the item's own units, so
    // model heights have to be multiplied by kModelScale before use beside them.
    root->transform()->SetLocalScale(Vector3::one() * kModelScale);
    item->RootItem = root->transform();
    float growing = 0;  // the tallest look the arrow floats over (it goes at the top level)
    // All levels are built up front and pushed in order, because Item uses the level as the index
    // into ItemLevel. Tops of 10 and 20 below the last level give growing = 26, so the arrow's
    // node ends up at 31.
    for (int level = 0; level <= Item::kMaxLevel; ++level) {
        GameObject* model = Node(root->transform(), fmt::format("Model{}", level));
        float top = HubArt::BuildModel(model->transform(), d.kind, level, d.palette, d.sign);
        if (level < Item::kMaxLevel) growing = std::max(growing, top * kModelScale);
        model->SetActive(level == 0);
        item->ItemLevel.push_back(model);
        if (d.kind == Kind::Farm && level == 2)
            if (Transform* sails = model->transform()->Find("Sails"))
                sails->gameObject->AddComponent<HubTurn>();
    }
    GameObject* glow =
        Part(go->transform(), "Glow", PrimitiveType::Cylinder, {0, 0.3f, 0}, {48, 0.15f, 46}, Color::white());
    glow->GetComponent<MeshRenderer>()->SetSharedMaterial(glowMat);
    glow->transform()->SetLocalScale(Vector3::zero());
    item->glow = glow->transform();
    item->m_Arrow = Arrow(go->transform(), growing);
    // The sparkles go first: Item::IsUpgrading looks only at entry 0.
    item->FXUpgrade.push_back(
        UpgradeFx(go->transform(), "FxUpgradeSparkles", {1, 0.85f, 0.3f, 1}, {1, 1, 0.7f, 1}, 16, 6));
    item->FXUpgrade.push_back(
        UpgradeFx(go->transform(), "FxUpgradeDust", {0.9f, 0.85f, 0.75f, 1}, {0.75f, 0.7f, 0.65f, 1}, 8, -1));
    return item;
}

}  // namespace

GameObject* BuildHub() {
    GameObject* hub = GameObject::Create("Building");
    // The hub's lighting preset turns the runner's sun off; the town brings its own.
    GameObject* sun = Node(hub->transform(), "Sun", {}, {50, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Hard;
    light->intensity = 1.0f;

    GameObject* town = Node(hub->transform(), "Town", {0, kGroundY, 0});
    Ground(town->transform());
    Streets(town->transform());
    Plaza(town->transform());
    Water(town->transform());
    Greenery(town->transform());

    auto glowMat = Material::Create("HubGlow", {1, 0.85f, 0.3f, 0.55f});
    glowMat->transparent = true;
    glowMat->emissionColor = {0.6f, 0.45f, 0.1f, 1};
    GameObject* items = Node(town->transform(), "Items");
    for (const ItemDef& d : Items()) BuildItem(items->transform(), d, glowMat);

    // The camera's position is local to this container: (40, -344, -420) plus (2, 310, -420)
    // starts it at (42, -34, -840), 566 above the town's ground.
    GameObject* container = Node(hub->transform(), "CameraContainer", kContainerStart);
    GameObject* camObj = Node(container->transform(), "CameraBuilding", kCameraStart, kCameraPitch);
    camObj->tag = Tags::MainCamera;
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = kFieldOfView;
    cam->nearClipPlane = 5;
    cam->farClipPlane = 4000;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.62f, 0.8f, 0.95f, 1};
    auto* handler = camObj->AddComponent<CameraHandler>();
    handler->cam = cam;
    handler->container = container->transform();

    auto* controller = hub->AddComponent<BuildingController>();
    controller->CameraBuilding = cam;
    controller->cameraHandler = handler;
    controller->mat = glowMat;
    // Done once both the camera and the items exist; true also takes in inactive children. Until
    // cam is set, Item::LateUpdate does nothing.
    for (Item* item : hub->GetComponentsInChildren<Item>(true)) item->cam = cam;

    auto* screen = hub->AddComponent<BuildingScreen>();
    screen->controller = controller;
    screen->cameraHandler = handler;
    return hub;
}

}  // namespace HubTown
