// Objects with a troll trick. Built disarmed they are plain road objects (a wall, a money pile,
// a floor button, a spinner, a box); the level builder arms them in troll mode. Each has its
// trick trigger ("TrollItem") switched off until then, and a tell (m_TrollObj) that only an armed
// object shows, so that a player can learn to read the trick before it bites: hazard stripes
// where a wall will shoot up, a gantry that holds a wall to drop, a jackpot sign over a fake pile,
// a warning ring round a live button, a red hub on a spinner that will go wild, a skull on a box
// that kills.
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
#include "game/track/TrackItems.h"
#include "game/track/TrackMovers.h"

namespace Content {

namespace {

Collider* TrickTrigger(Transform* parent, Vector3 pos, Vector3 size) {
    GameObject* trick = Node(parent, "TrollTrigger", pos);
    Mark(trick, Tags::TrollItem, Layers::Track);
    auto* c = AddBox(trick, {0, size.y * 0.5f, 0}, size, true);
    c->SetEnabled(false);
    return c;
}

TrollItem* AddTroll(GameObject* root, TrollType type, Transform* action, Collider* trick) {
    auto* troll = root->AddComponent<TrollItem>();
    troll->m_TrollType = type;
    troll->m_ObjAction = action;
    troll->m_Collider = trick;
    return troll;
}

const Color kWarnYellow{1, 0.82f, 0.1f, 1};
const Color kWarnBlack{0.08f, 0.08f, 0.08f, 1};
const Color kWarnRed{0.95f, 0.15f, 0.12f, 1};

GameObject* Tell(GameObject* root, TrollItem* troll) {
    GameObject* tell = Node(root->transform(), "Tell");
    SetLayerDeep(tell, Layers::Scenery);
    troll->m_TrollObj = tell;
    tell->SetActive(false);
    return tell;
}

// Yellow and black bars across the road.
void Stripes(Transform* parent, float z, float depth, float width) {
    for (int i = 0; i < 6; ++i)
        Part(parent, "Stripe", PrimitiveType::Cube, {(i - 2.5f) * width / 6, 0.015f, z},
             {width / 6, 0.03f, depth}, i % 2 ? kWarnBlack : kWarnYellow);
}

// Disarmed it stands in the road like any wall: fly over it or be knocked back.
GameObject* Wall(const char* name, TrollType type) {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, name);
    GameObject* wall = Node(root->transform(), "Wall");
    Mark(wall, Tags::Box, Layers::Obstacle);
    AddBox(wall, {0, t.wallHeight * 0.5f, 0}, {t.roadWidth, t.wallHeight, 0.5f}, false);
    GameObject* bricks = Part(wall->transform(), "Mesh", PrimitiveType::Cube, {0, t.wallHeight * 0.5f, 0},
                              {t.roadWidth, t.wallHeight, 0.5f}, {0.95f, 0.85f, 0.8f, 1});
    Texture(bricks, "bricks", TexturePattern::Brick);
    bricks->AddComponent<TiledWall>()->scaleFactor = 1.5f;
    TrollItem* troll = AddTroll(root, type, wall->transform(),
                                TrickTrigger(root->transform(), {0, 0, -6}, {t.roadWidth, 6, 0.6f}));
    GameObject* tell = Tell(root, troll);
    if (type == TrollType::WallUp) {
        // Where it comes out of the road.
        Stripes(tell->transform(), 0, 0.8f, t.roadWidth);
        Part(tell->transform(), "Slot", PrimitiveType::Cube, {0, 0.02f, 0}, {t.roadWidth, 0.04f, 0.2f},
             kWarnBlack);
    } else {
        // The gantry that holds it above the road; only a picture, nothing to bump into.
        const float top = 3 + t.wallHeight + 0.2f;
        for (float side : {-1.0f, 1.0f})
            Part(tell->transform(), "Post", PrimitiveType::Cube,
                 {side * (t.roadWidth * 0.5f + 0.25f), top * 0.5f, 0}, {0.3f, top, 0.3f}, kWarnRed);
        Part(tell->transform(), "Beam", PrimitiveType::Cube, {0, top, 0}, {t.roadWidth + 0.8f, 0.3f, 0.4f},
             kWarnYellow);
        Stripes(tell->transform(), -0.9f, 0.5f, t.roadWidth);
    }
    return root;
}

// Disarmed: a pile of money to pick up. Armed: a fake jackpot that buries the runner.
GameObject* MoneyPile() {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "TrollMoney");
    Mark(root, Tags::Item, Layers::Track);
    auto* plain = AddBox(root, {0, 0.8f, 0}, {2.0f, 1.6f, 1.2f}, true);
    auto* item = root->AddComponent<ObjectItem>();
    item->moneyUpdate = t.trollMoneyAmount;
    item->nameSound = "money_pickup_2";
    GameObject* pile = Node(root->transform(), "Pile");
    for (int i = 0; i < 6; ++i)
        Part(pile->transform(), "Wad", PrimitiveType::Cube, {(i % 3 - 1) * 0.5f, 0.15f + (i / 3) * 0.3f, 0},
             {0.45f, 0.28f, 0.9f}, {0.25f, 0.62f, 0.3f, 1}, {0, i * 11.0f, 0});
    auto* troll = AddTroll(root, TrollType::DeadByMoney, pile->transform(),
                           TrickTrigger(root->transform(), {0, 0, -1.2f}, {t.roadWidth, 3, 0.6f}));
    troll->m_Collider_2 = plain;
    GameObject* tell = Tell(root, troll);
    AddLabel(tell->transform(), "Jackpot", "JACKPOT!", {0, 2.4f, -0.2f}, 0.45f, {1, 0.85f, 0.15f, 1});
    Part(tell->transform(), "Glow", PrimitiveType::Cylinder, {0, 0.02f, 0}, {2.6f, 0.02f, 1.8f},
         {1, 0.85f, 0.2f, 0.55f});
    return root;
}

// Disarmed: a button in the floor, low enough to run over.
GameObject* Button() {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "TrollBoom");
    GameObject* button = Node(root->transform(), "Button");
    auto* plain = AddBox(button, {0, 0.1f, 0}, {1.2f, 0.2f, 1.2f}, false);
    button->layer = Layers::Obstacle;
    Part(button->transform(), "Cap", PrimitiveType::Cylinder, {0, 0.1f, 0}, {1.1f, 0.1f, 1.1f},
         {0.9f, 0.1f, 0.1f, 1});
    Part(root->transform(), "Base", PrimitiveType::Cylinder, {0, 0.02f, 0}, {1.6f, 0.02f, 1.6f},
         {0.3f, 0.3f, 0.3f, 1});
    auto* troll = AddTroll(root, TrollType::Boom, button->transform(),
                           TrickTrigger(root->transform(), {0, 0, 0}, {t.roadWidth, 2, 1.2f}));
    troll->m_Collider_2 = plain;
    GameObject* tell = Tell(root, troll);
    Stripes(tell->transform(), 0, 1.4f, t.roadWidth);
    AddLabel(tell->transform(), "Warn", "!", {0, 1.4f, 0}, 0.6f, kWarnRed);
    return root;
}

// A small spinner whose trick blows it up and speeds it; its pivot is scaled 2.6 even disarmed,
// which makes the blade reach across the road. The blade kills at any size.
GameObject* Spinner() {
    const TrackTable& t = Tables().track;
    GameObject* root = Node(nullptr, "TrollSpinner");
    GameObject* action = Node(root->transform(), "Action");
    Part(action->transform(), "Post", PrimitiveType::Cylinder,
         {t.spinnerHubOffset, t.spinnerHubHeight * 0.5f, 0.3f}, {0.3f, t.spinnerHubHeight * 0.5f, 0.3f},
         t.spinnerHub);
    GameObject* pivot = Node(action->transform(), "Pivot", {t.spinnerHubOffset, t.spinnerHubHeight, 0});
    GameObject* blade = Part(pivot->transform(), "Blade", PrimitiveType::Cube, {},
                             {t.spinnerBladeLength * 2 / 2.6f, 0.1f, 0.1f}, {0.6f, 0.1f, 0.8f, 1});
    Mark(blade, Tags::Dead, Layers::Track);
    AddBox(blade, {}, Vector3::one(), true);
    auto* spin = action->AddComponent<BaseRotation>();
    spin->pivotRotate = pivot->transform();
    TrollItem* troll = AddTroll(root, TrollType::UpSpeed, action->transform(),
                                TrickTrigger(root->transform(), {0, 0, -5}, {t.roadWidth, 6, 0.6f}));
    GameObject* tell = Tell(root, troll);
    Part(tell->transform(), "Hub", PrimitiveType::Sphere, {t.spinnerHubOffset, t.spinnerHubHeight, 0},
         {0.8f, 0.8f, 0.8f}, kWarnRed);
    AddLabel(tell->transform(), "Warn", "!!", {t.spinnerHubOffset, t.spinnerHubHeight + 1.4f, 0}, 0.5f,
             kWarnRed);
    Stripes(tell->transform(), -5, 0.5f, t.roadWidth);
    return root;
}

// Armed, a touch kills instead of knocking back.
GameObject* TrollBox() {
    const TrackTable& t = Tables().track;
    const float s = t.boxSize;
    GameObject* root = Node(nullptr, "TrollBox");
    GameObject* crate = Node(root->transform(), "Crate");
    Mark(crate, Tags::Box, Layers::Obstacle);
    AddBox(crate, {0, s * 0.5f, 0}, {s, s, s}, false);
    Part(crate->transform(), "Mesh", PrimitiveType::Cube, {0, s * 0.5f, 0}, {s, s, s},
         {0.55f, 0.35f, 0.7f, 1});
    Part(crate->transform(), "Mark", PrimitiveType::Cube, {0, s * 0.5f, -s * 0.5f - 0.01f},
         {0.8f, 0.8f, 0.02f}, {1, 0.9f, 0.2f, 1});
    // Its trick is the kill on contact through the box's own collider: it has no trigger.
    TrollItem* troll = AddTroll(root, TrollType::RunHug, crate->transform(), nullptr);
    GameObject* tell = Tell(root, troll);
    Part(tell->transform(), "SkullHead", PrimitiveType::Sphere, {0, s * 0.62f, -s * 0.5f - 0.03f},
         {0.55f, 0.5f, 0.05f}, Color::white());
    for (float side : {-1.0f, 1.0f})
        Part(tell->transform(), "Bone", PrimitiveType::Cube, {0, s * 0.3f, -s * 0.5f - 0.03f},
             {0.9f, 0.12f, 0.04f}, Color::white(), {0, 0, side * 35});
    Part(tell->transform(), "Top", PrimitiveType::Cube, {0, s + 0.02f, 0}, {s, 0.04f, s}, kWarnRed);
    return root;
}

}  // namespace

void AddTrollTemplates(const AddTemplate& add) {
    add(Templates::TrollWallUp, [] { return Wall("TrollWallUp", TrollType::WallUp); });
    add(Templates::TrollWallDown, [] { return Wall("TrollWallDown", TrollType::WallDown); });
    add(Templates::TrollMoney, [] { return MoneyPile(); });
    add(Templates::TrollBoom, [] { return Button(); });
    add(Templates::TrollSpinner, [] { return Spinner(); });
    add(Templates::TrollBox, [] { return TrollBox(); });
}

}  // namespace Content
