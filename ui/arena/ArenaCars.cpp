// The arena's kinds of car, noses along +x (the road's headings are written for that): a taxi, a
// sports car and a delivery van. A car is only its bumper, a trigger tagged "Car" round the body:
// a solid car would shove a knocked-down character's capsule along the road and out through the
// hedges.
#include "content/Parts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "ui/arena/ArenaBuild.h"
#include "ui/arena/ArenaLayers.h"
#include "ui/arena/ArenaNames.h"
#include "ui/arena/Car.h"

namespace Screens {

namespace {

using namespace Content;

const Color kTyre{0.1f, 0.1f, 0.12f, 1};
const Color kGlass{0.55f, 0.75f, 0.9f, 1};
const Color kLamp{1, 0.97f, 0.7f, 1};
const Color kTail{0.9f, 0.15f, 0.1f, 1};
constexpr float kBumperRadius = 0.8f;

struct CarShape {
    const char* name;
    Vector3 body;  // length (x), height, width
    Color paint;
    Vector3 cabin;     // size
    float cabinShift;  // along x, towards the nose
    Color stripe;
    bool sign;  // a taxi sign on the roof
};

GameObject* BuildCar(const CarShape& s) {
    GameObject* root = Node(nullptr, s.name);
    auto* car = root->AddComponent<Car>();
    (void)car;
    const float lift = 0.32f;
    GameObject* bumper = Node(root->transform(), "Bumper");
    Mark(bumper, ArenaNames::kTagCar, ArenaLayers::Car);
    // A capsule along the car, high enough for the bots' look along the road at hand height: a
    // capsule meeting a character's capsule needs no penetration solve, a box does.
    auto* shape = bumper->AddComponent<CapsuleCollider>();
    shape->isTrigger = true;
    shape->direction = 0;
    shape->radius = kBumperRadius;
    shape->height = s.body.x + 0.5f;
    shape->center = {0, kBumperRadius, 0};

    Transform* t = root->transform();
    Part(t, "Body", PrimitiveType::Cube, {0, lift + s.body.y / 2, 0}, s.body, s.paint);
    Part(t, "Stripe", PrimitiveType::Cube, {0, lift + s.body.y * 0.55f, 0},
         {s.body.x + 0.02f, 0.12f, s.body.z + 0.02f}, s.stripe);
    const float top = lift + s.body.y;
    Part(t, "Cabin", PrimitiveType::Cube, {s.cabinShift, top + s.cabin.y / 2, 0}, s.cabin, s.paint);
    Part(t, "Windscreen", PrimitiveType::Cube, {s.cabinShift + s.cabin.x / 2, top + s.cabin.y / 2, 0},
         {0.04f, s.cabin.y * 0.75f, s.cabin.z * 0.9f}, kGlass);
    Part(t, "Windows", PrimitiveType::Cube, {s.cabinShift, top + s.cabin.y * 0.55f, 0},
         {s.cabin.x * 0.8f, s.cabin.y * 0.5f, s.cabin.z + 0.02f}, kGlass);
    if (s.sign)
        Part(t, "Sign", PrimitiveType::Cube, {s.cabinShift, top + s.cabin.y + 0.1f, 0}, {0.35f, 0.2f, 0.5f},
             {1, 1, 0.85f, 1});
    const float hx = s.body.x / 2, hz = s.body.z / 2;
    for (float x : {hx * 0.62f, -hx * 0.62f})
        for (float z : {hz, -hz})
            Part(t, "Wheel", PrimitiveType::Cylinder, {x, 0.32f, z}, {0.62f, 0.12f, 0.62f}, kTyre,
                 {90, 0, 0});
    for (float z : {hz * 0.6f, -hz * 0.6f}) {
        Part(t, "Lamp", PrimitiveType::Cube, {hx + 0.01f, lift + s.body.y * 0.6f, z}, {0.04f, 0.16f, 0.26f},
             kLamp);
        Part(t, "Tail", PrimitiveType::Cube, {-hx - 0.01f, lift + s.body.y * 0.6f, z}, {0.04f, 0.14f, 0.22f},
             kTail);
    }
    SetLayerDeep(root, ArenaLayers::Car);
    bumper->tag = ArenaNames::kTagCar;
    return root;
}

const CarShape kTaxi{"MiniGameCar_Taxi",
                     {2.6f, 0.6f, 1.3f},
                     {1, 0.78f, 0.1f, 1},
                     {1.3f, 0.5f, 1.2f},
                     -0.1f,
                     {0.15f, 0.15f, 0.15f, 1},
                     true};
const CarShape kSport{"MiniGameCar_Sport",
                      {2.8f, 0.45f, 1.4f},
                      {0.9f, 0.12f, 0.15f, 1},
                      {1.1f, 0.38f, 1.2f},
                      -0.3f,
                      {1, 1, 1, 1},
                      false};
const CarShape kVan{"MiniGameCar_Van",
                    {3.2f, 1.1f, 1.5f},
                    {0.95f, 0.96f, 1, 1},
                    {0.8f, 0.6f, 1.45f},
                    1.15f,
                    {0.2f, 0.45f, 0.9f, 1},
                    false};

}  // namespace

const PooledTemplateDef* ArenaCarKinds() {
    static const PooledTemplateDef kinds[] = {
        {kTaxi.name, [] { return BuildCar(kTaxi); }},
        {kSport.name, [] { return BuildCar(kSport); }},
        {kVan.name, [] { return BuildCar(kVan); }},
        {nullptr, nullptr},
    };
    return kinds;
}

}  // namespace Screens
