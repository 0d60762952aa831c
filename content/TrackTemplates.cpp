// Track objects with a behaviour: cash machines, temptations, jump pads, slides, speed pickups,
// roadside flags and floor switches. Every one faces +z, the way the runner comes.
#include <cmath>

#include "content/Figures.h"
#include "content/Layers.h"
#include "content/Parts.h"
#include "content/Tables.h"
#include "content/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Tags.h"
#include "game/TemplateNames.h"
#include "game/TrollItem.h"
#include "game/scenery/TextureMotion.h"
#include "game/track/HotBG.h"
#include "game/track/TrackItems.h"
#include "game/track/TrackMovers.h"

namespace Content {

namespace {

// The machine is the trigger's parent: the runner stops in front of the trigger and the machine
// goes away after its pause.
GameObject* Atm() {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "ATM");
    Transform* rt = root->transform();
    GameObject* body = Part(rt, "Body", PrimitiveType::Cube, {0, 1.1f, 0.8f}, {1.5f, 2.2f, 0.9f}, t.atmColor);
    Part(body->transform(), "Screen", PrimitiveType::Cube, {0, 0.22f, -0.51f}, {0.7f, 0.25f, 0.02f},
         t.atmScreen);
    Part(body->transform(), "Slot", PrimitiveType::Cube, {0, -0.1f, -0.51f}, {0.5f, 0.05f, 0.02f},
         Color::black());
    AddLabel(body->transform(), "Label", "ATM", {0, 0.4f, -0.52f}, 0.3f, Color::white());
    GameObject* trigger = Node(rt, "Trigger", {0, 0, -0.2f});
    Mark(trigger, Tags::ATM, Layers::Track);
    AddBox(trigger, {0, 1.3f, 0}, {t.roadWidth, 2.6f, 0.6f}, true);
    return root;
}

// A temptation: a figure of each sex (the one for the player's sex is shown) posing on a sofa.
// Child 0 carries the HotBG and its trigger; the root carries the troll trick (a run at the
// player), so maps also list it with the troll objects.
GameObject* Temptation() {
    const TrackTable& t = Tables().track;
    const CharacterTable& ch = Tables().characters;
    GameObject* root = Node(nullptr, "HotBG");
    Transform* rt = root->transform();
    GameObject* figure = Node(rt, "Figure");
    Mark(figure, Tags::HotBG, Layers::Track);
    AddBox(figure, {0, 1.2f, 0}, {t.roadWidth, 2.4f, 0.6f}, true);
    auto* hot = figure->AddComponent<HotBG>();
    FigureStyle woman = PlainStyle(ch.girlSkins[0].skin, ch.girlSkins[0].hair, ch.girlLooks[3], true);
    FigureStyle man = PlainStyle(ch.manSkins[0].skin, ch.manSkins[0].hair, ch.manLooks[3], false);
    GameObject* w = BuildSimpleFigure(figure->transform(), "Woman", woman);
    GameObject* m = BuildSimpleFigure(figure->transform(), "Man", man);
    AddAnimator(w, "HotBG");
    AddAnimator(m, "HotBG");
    m->SetActive(false);
    hot->m_BG = {w, m};
    Part(rt, "Sofa", PrimitiveType::Cube, {0, 0.3f, -1.0f}, {2.4f, 0.6f, 0.9f}, {0.8f, 0.1f, 0.3f, 1});
    Part(rt, "SofaBack", PrimitiveType::Cube, {0, 0.8f, -1.4f}, {2.4f, 1.0f, 0.2f}, {0.7f, 0.08f, 0.25f, 1});
    Part(rt, "Heart", PrimitiveType::Sphere, {0, 2.6f, -0.2f}, {0.5f, 0.5f, 0.1f}, {1, 0.3f, 0.5f, 1});

    GameObject* trick = Node(rt, "TrollTrigger", {0, 0, 5});
    Mark(trick, Tags::TrollItem, Layers::Track);
    auto* trickCol = AddBox(trick, {0, 2, 0}, {t.roadWidth, 4, 0.6f}, true);
    trickCol->SetEnabled(false);
    auto* troll = root->AddComponent<TrollItem>();
    troll->m_TrollType = TrollType::RunHug;
    troll->m_ObjAction = figure->transform();
    troll->m_Collider = trickCol;
    // The tell of an armed temptation: a pink trail where she will run to.
    GameObject* tell = Node(rt, "Tell");
    for (int i = 0; i < 4; ++i)
        Part(tell->transform(), "Dash", PrimitiveType::Cube, {0, 0.02f, 0.6f + i * 0.55f},
             {t.roadWidth * 0.8f, 0.03f, 0.25f}, {1, 0.45f, 0.75f, 1});
    SetLayerDeep(tell, Layers::Scenery);
    tell->SetActive(false);
    troll->m_TrollObj = tell;
    return root;
}

GameObject* JumpPad() {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "JumpPad");
    Mark(root, Tags::Jump, Layers::Track);
    AddBox(root, {0, 0.4f, 0}, {3.0f, 0.8f, 2.0f}, true);
    Transform* rt = root->transform();
    Part(rt, "Pad", PrimitiveType::Cube, {0, 0.06f, 0}, {3.0f, 0.12f, 2.0f}, t.jumpPadColor);
    for (int i = 0; i < 2; ++i)
        Part(rt, "Chevron", PrimitiveType::Cube, {0, 0.13f, -0.4f + i * 0.7f}, {1.2f, 0.02f, 0.25f},
             Color::white(), {0, 0, 0});
    Part(rt, "Spring", PrimitiveType::Cylinder, {0, 0.14f, 0}, {0.8f, 0.02f, 0.8f}, {0.1f, 0.4f, 0.2f, 1});
    return root;
}

// The runner touching the ramp is carried along the path points and launched from the last.
GameObject* SlideObject() {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "Slide");
    Transform* rt = root->transform();
    auto* slide = root->AddComponent<Slide>();
    GameObject* ramp = Node(rt, "Ramp");
    Mark(ramp, Tags::Slide, Layers::Obstacle);
    AddBox(ramp, {0, 0.5f, 0}, {5.0f, 1.0f, 0.6f}, false);
    Part(ramp->transform(), "Lip", PrimitiveType::Cube, {0, 0.5f, 0}, {5.0f, 1.0f, 0.6f}, t.slideColor);
    const std::vector<Vector3>& path = t.slidePath;
    for (size_t i = 0; i < path.size(); ++i) {
        GameObject* p = Node(rt, "Point", path[i]);
        slide->m_Path.push_back(p->transform());
        if (i == 0) continue;
        // A chute segment from the previous point to this one.
        Vector3 a = path[i - 1], b = path[i];
        Vector3 d = b - a;
        float len = d.magnitude();
        float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
        Vector3 mid = (a + b) * 0.5f;
        GameObject* chute = Part(rt, "Chute", PrimitiveType::Cube, mid + Vector3{0, -0.15f, 0},
                                 {2.4f, 0.12f, len + 0.1f}, t.slideColor, {pitch, 0, 0});
        // A conveyor's belt, running up the chute.
        Texture(chute, "belt", TexturePattern::Stripe, {1, len});
        auto* belt = chute->AddComponent<OSK::ScrollerTexture>();
        belt->isDirX = false;
        belt->speeScroll = -12;
        Part(rt, "RailL", PrimitiveType::Cube, mid + Vector3{-1.2f, 0.05f, 0}, {0.12f, 0.4f, len + 0.1f},
             Color::white(), {pitch, 0, 0});
        Part(rt, "RailR", PrimitiveType::Cube, mid + Vector3{1.2f, 0.05f, 0}, {0.12f, 0.4f, len + 0.1f},
             Color::white(), {pitch, 0, 0});
        if (b.y > 0.6f)
            Part(rt, "Leg", PrimitiveType::Cylinder, {b.x, b.y * 0.5f - 0.2f, b.z},
                 {0.2f, b.y * 0.5f - 0.1f, 0.2f}, {0.5f, 0.5f, 0.5f, 1});
    }
    return root;
}

GameObject* SpeedPickup() {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "XnSpeed");
    Mark(root, Tags::XnSpeed, Layers::Track);
    AddBox(root, {0, 1, 0}, {1.6f, 2, 1.0f}, true);
    Transform* rt = root->transform();
    Part(rt, "BoltTop", PrimitiveType::Cube, {0.1f, 1.3f, 0}, {0.22f, 0.7f, 0.12f}, t.speedColor,
         {0, 0, -25});
    Part(rt, "BoltLow", PrimitiveType::Cube, {-0.1f, 0.75f, 0}, {0.22f, 0.7f, 0.12f}, t.speedColor,
         {0, 0, -25});
    Color glow = t.speedColor;
    glow.a = 0.35f;
    Part(rt, "Glow", PrimitiveType::Sphere, {0, 1.05f, 0}, {1.3f, 1.3f, 1.3f}, glow);
    // A short booster belt under it.
    GameObject* belt = Part(rt, "Belt", PrimitiveType::Cube, {0, 0.01f, 0}, {2.2f, 0.02f, 3}, t.speedColor);
    Texture(belt, "booster", TexturePattern::Stripe, {1, 3});
    auto* scroll = belt->AddComponent<OSK::ScrollerTexture>();
    scroll->isDirX = false;
    scroll->speeScroll = -20;
    return root;
}

// A flag lying at the road's side that rises as the runner passes (and may bring an ad).
GameObject* FlagObject() {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "Flag");
    Mark(root, Tags::Flag, Layers::Track);
    AddBox(root, {0, 4, 0}, {t.roadWidth, 8, 0.5f}, true);
    GameObject* pole = Node(root->transform(), "Pole", {t.roadWidth * 0.5f + 0.6f, 0, 0});
    Part(pole->transform(), "Stick", PrimitiveType::Cylinder, {0, 2, 0}, {0.12f, 2, 0.12f}, t.flagPole);
    Part(pole->transform(), "Cloth", PrimitiveType::Cube, {-0.6f, 3.5f, 0}, {1.2f, 0.8f, 0.04f}, t.flagCloth);
    auto* flag = root->AddComponent<Flag>();
    flag->m_FlagPole = pole->transform();
    return root;
}

// Stepping on the plate lowers the wall further on; a runner that skips the plate meets the wall.
GameObject* Switch() {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "SwitchRoad");
    Mark(root, Tags::SwitchRoad, Layers::Track);
    AddBox(root, {0, 0.5f, 0}, {t.roadWidth, 1.0f, 1.6f}, true);
    Transform* rt = root->transform();
    GameObject* plate = Node(rt, "Plate");
    Part(plate->transform(), "Button", PrimitiveType::Cylinder, {0, 0.08f, 0}, {1.6f, 0.08f, 1.6f},
         {0.9f, 0.2f, 0.2f, 1});
    Part(plate->transform(), "Ring", PrimitiveType::Cylinder, {0, 0.03f, 0}, {2.0f, 0.03f, 2.0f},
         {0.9f, 0.9f, 0.9f, 1});
    GameObject* wall = Node(rt, "Wall", {0, t.wallHeight * 0.5f, 12});
    Mark(wall, Tags::Box, Layers::Obstacle);
    AddBox(wall, {}, {t.roadWidth, t.wallHeight, 0.6f}, false);
    GameObject* blocks = Part(wall->transform(), "Mesh", PrimitiveType::Cube, {},
                              {t.roadWidth, t.wallHeight, 0.6f}, t.wallColor);
    Texture(blocks, "blocks", TexturePattern::Grid);
    blocks->AddComponent<TiledWall>()->scaleFactor = 1.5f;
    Part(wall->transform(), "Mark", PrimitiveType::Sphere, {0, 0, -0.31f}, {0.8f, 0.8f, 0.02f},
         {0.9f, 0.2f, 0.2f, 1});
    auto* sw = root->AddComponent<SwitchRoad>();
    sw->m_SwitchRoad = plate->transform();
    sw->m_Wall = wall->transform();
    return root;
}

}  // namespace

void AddTrackTemplates(const AddTemplate& add) {
    add(Templates::ATM, [] { return Atm(); });
    add(Templates::HotBG, [] { return Temptation(); });
    add(Templates::JumpPad, [] { return JumpPad(); });
    add(Templates::Slide, [] { return SlideObject(); });
    add(Templates::XnSpeed, [] { return SpeedPickup(); });
    add(Templates::Flag, [] { return FlagObject(); });
    add(Templates::SwitchRoad, [] { return Switch(); });
}

}  // namespace Content
