/*
 * Puts together the hub's buildings and street props from boxes, cylinders and spheres hung under
 * a parent transform. BuildModel picks Shack, House or Villa by level; each varies its parts by
 * kind and returns a figure near the model's height. They draw on small helpers, down to Box and
 * Dressed, which shape a part and give it a material. Ground is y 0 and fronts face -z, so a part
 * meant to show needs a lower z than its wall. The glass, bulb and lamp materials are static and
 * shared by later calls.
 */
#include "ui/building/HubArt.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <tuple>

#include "content/Parts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextMesh.h"

namespace HubArt {

using Content::Node;
using Content::Part;

namespace {

constexpr Color kWhite{0.96f, 0.95f, 0.92f, 1};
constexpr Color kDark{0.22f, 0.2f, 0.22f, 1};
constexpr Color kWoodDark{0.42f, 0.27f, 0.16f, 1};
constexpr Color kGlass{0.55f, 0.8f, 0.98f, 1};
constexpr Color kGold{1, 0.8f, 0.25f, 1};
constexpr Color kTin{0.62f, 0.64f, 0.66f, 1};

// A k above 1 lightens, with each channel held to 0..1 and alpha left alone: kWhite at 1.2 would
// give red 1.152, which ends at 1.
Color Shade(Color c, float k) {
    return {Mathf::Clamp01(c.r * k), Mathf::Clamp01(c.g * k), Mathf::Clamp01(c.b * k), c.a};
}

GameObject* Box(Transform* p, const std::string& name, Vector3 centre, Vector3 size, Color color,
                Vector3 euler = {}) {
    return Part(p, name, PrimitiveType::Cube, centre, size, color, euler);
}

// Needs an object with a MeshRenderer, since the component is used unchecked. It hands the same
// object back, so the call can wrap Box or Part in one expression.
GameObject* Dressed(GameObject* go, const std::shared_ptr<Material>& mat) {
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(mat);
    return go;
}

// Glass that glows a little, as lit windows do at dusk.
std::shared_ptr<Material> Glass(Color tint) {
    // The key is red, green and blue cut to hundredths, so near-equal tints share one material and
    // the first caller's alpha stays. A change to a returned material shows on every pane that
    // uses it.
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Material>> cache;
    auto key = std::make_tuple(static_cast<int>(tint.r * 100), static_cast<int>(tint.g * 100),
                               static_cast<int>(tint.b * 100));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto mat = Material::Create("HubGlass", tint);
    mat->emissionColor = Shade(tint, 0.35f);
    cache.emplace(key, mat);
    return mat;
}

// The pane's front ends at z -0.22, ahead of the frame's at -0.1, so the solid frame box cannot
// cover the glass. size is the pane alone; the frame adds 0.3 on each side.
GameObject* Window(Transform* p, Vector3 at, Vector2 size, Color frame = kWhite, Color tint = kGlass) {
    GameObject* w = Node(p, "Window", at);
    Box(w->transform(), "Frame", {0, 0, 0.05f}, {size.x + 0.6f, size.y + 0.6f, 0.3f}, frame);
    Dressed(Box(w->transform(), "Pane", {0, 0, -0.12f}, {size.x, size.y, 0.2f}, tint), Glass(tint));
    return w;
}

// A pitched roof over a w x d floor at height y: a box turned 45 degrees in a node squashed to the
// pitch, so its lower half hides in the walls and its ends are gables. The ridge runs across the
// front (the street sees a slope), or from front to back (it sees a gable).
void GableRoof(Transform* p, float y, float w, float d, float pitch, Color color, bool ridgeAcross = true) {
    GameObject* n = Node(p, "Roof", {0, y, 0});
    const float span = ridgeAcross ? d : w;
    // The squash sits on the node because the box is turned: on the box itself it would act before
    // the turn, along the box's own edges. Half the diagonal is span / 2, so the ridge ends at y +
    // pitch. The house has span 17 and pitch 5.5, and 8.5 x 0.647 is 5.5.
    n->transform()->SetLocalScale({1, pitch / (span * 0.5f), 1});
    // The diagonal is the side times the root of 2, so the turned box is exactly span wide at
    // height y: 17 gives a side of 12.02.
    const float side = span / std::sqrt(2.0f);
    if (ridgeAcross)
        Dressed(Box(n->transform(), "Slope", {}, {w, side, side}, color, {45, 0, 0}),
                Textured("HubTiles", color, TexturePattern::Stripe, {w / 3, 2}));
    else
        Box(n->transform(), "Slope", {}, {side, side, d}, color, {0, 0, 45});
}

void Sign(Transform* p, Vector3 at, const std::string& text, Color board, float size) {
    if (text.empty()) return;
    // The width is estimated from the text's length, not measured: five letters at size 1.3 give
    // 1.3 x (1.2 + 3.1), or 5.59. size() counts bytes, so a letter of several UTF-8 bytes widens
    // the board more.
    float width = size * (1.2f + 0.62f * static_cast<float>(text.size()));
    Box(p, "SignBoard", at + Vector3{0, 0, 0.25f}, {width, size * 1.6f, 0.4f}, board);
    // One line of a TextMesh is characterSize x fontSize / 10 high.
    TextMesh* t = Content::AddLabel(p, "Sign", text, at + Vector3{0, 0, -0.1f}, size * 1.1f, kWhite);
    t->fontSize = 10;
}

void Door(Transform* p, Vector3 at, Vector2 size, Color color) {
    Box(p, "Door", at + Vector3{0, size.y * 0.5f, 0}, {size.x, size.y, 0.4f}, color);
    Part(p, "Knob", PrimitiveType::Sphere, at + Vector3{size.x * 0.3f, size.y * 0.45f, -0.3f},
         {0.5f, 0.5f, 0.5f}, kGold);
}

// A cylinder at scale 1 is 2 high and 1 across, hence the halved height and doubled radius. Height
// 9 and radius 1 give a scale of 2, 4.5, 2 centred at 4.5, so the foot stands on base.
void Column(Transform* p, Vector3 base, float height, float radius, Color color) {
    Part(p, "Column", PrimitiveType::Cylinder, base + Vector3{0, height * 0.5f, 0},
         {radius * 2, height * 0.5f, radius * 2}, color);
}

void Crate(Transform* p, Vector3 at, float s) {
    Dressed(Box(p, "Crate", at + Vector3{0, s * 0.5f, 0}, {s, s, s}, {0.9f, 0.75f, 0.5f, 1}),
            Textured("HubCrate", {0.95f, 0.85f, 0.65f, 1}, TexturePattern::Wood));
}

void Barrel(Transform* p, Vector3 at) {
    Part(p, "Barrel", PrimitiveType::Cylinder, at + Vector3{0, 1.5f, 0}, {2.2f, 1.5f, 2.2f}, kWoodDark);
}

void Awning(Transform* p, Vector3 at, float width, Color color) {
    Dressed(Box(p, "Awning", at, {width, 0.4f, 4}, color, {-22, 0, 0}),
            Textured("HubAwning", color, TexturePattern::Stripe, {width / 4, 1}));
}

void Umbrella(Transform* p, Vector3 at, Color color) {
    Part(p, "Table", PrimitiveType::Cylinder, at + Vector3{0, 1.6f, 0}, {3, 0.15f, 3}, kWhite);
    Part(p, "Pole", PrimitiveType::Cylinder, at + Vector3{0, 2.8f, 0}, {0.3f, 2.8f, 0.3f}, kWhite);
    Part(p, "Shade", PrimitiveType::Sphere, at + Vector3{0, 5.6f, 0}, {6, 1.4f, 6}, color);
    Part(p, "Leg", PrimitiveType::Cylinder, at + Vector3{0, 0.8f, 0}, {0.4f, 0.8f, 0.4f}, kWhite);
}

void Hedge(Transform* p, Vector3 at, Vector3 size) {
    Box(p, "Hedge", at + Vector3{0, size.y * 0.5f, 0}, size, {0.22f, 0.55f, 0.25f, 1});
}

void Fence(Transform* p, Vector3 from, float length, bool alongX) {
    // Counts gaps, not posts: the loop includes both ends and places one more. A length of 17
    // gives 5 gaps of 3.4 and 6 posts. The minimum of 2 keeps a length under 3 from dividing by
    // zero.
    const int posts = std::max(2, static_cast<int>(length / 3));
    for (int i = 0; i <= posts; ++i) {
        float t = length * static_cast<float>(i) / static_cast<float>(posts);
        Vector3 at = from + (alongX ? Vector3{t, 0, 0} : Vector3{0, 0, t});
        Box(p, "Post", at + Vector3{0, 1.3f, 0}, {0.5f, 2.6f, 0.5f}, kWhite);
    }
    Vector3 mid = from + (alongX ? Vector3{length * 0.5f, 0, 0} : Vector3{0, 0, length * 0.5f});
    Vector3 size = alongX ? Vector3{length, 0.4f, 0.3f} : Vector3{0.3f, 0.4f, length};
    Box(p, "Rail", mid + Vector3{0, 1.9f, 0}, size, kWhite);
    Box(p, "Rail", mid + Vector3{0, 0.9f, 0}, size, kWhite);
}

void Pool(Transform* p, Vector3 at, Vector2 size) {
    Box(p, "PoolEdge", at + Vector3{0, 0.3f, 0}, {size.x + 2, 0.6f, size.y + 2}, kWhite);
    // The edge is a solid slab up to 0.6, so the water has to rise above it, to 0.7, or it would
    // be hidden.
    Dressed(Box(p, "Water", at + Vector3{0, 0.45f, 0}, {size.x, 0.5f, size.y}, {0.4f, 0.75f, 1, 1}),
            Textured("HubPool", {0.7f, 0.9f, 1, 1}, TexturePattern::Water, {size.x / 8, size.y / 8}));
}

void Bulbs(Transform* p, Vector3 from, float length, int count) {
    static auto bulb = [] {
        auto m = Material::Create("HubBulb", {1, 0.92f, 0.55f, 1});
        m->emissionColor = {1, 0.8f, 0.3f, 1};
        return m;
    }();
    for (int i = 0; i < count; ++i) {
        // With a bulb at both ends there are count - 1 gaps: 14 long with 8 bulbs puts them 2
        // apart. A single bulb stays at from, which avoids dividing by zero, and a count of 0
        // draws none.
        float t = count > 1 ? length * static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        Dressed(Part(p, "Bulb", PrimitiveType::Sphere, from + Vector3{t, 0, 0}, {0.8f, 0.8f, 0.8f}, kGold),
                bulb);
    }
}

// --- level 0: a shack of planks under a tin roof ------------------------------------------------

float Shack(Transform* r, Kind kind, const Palette& pal, const std::string& sign) {
    auto wood = Textured("HubPlanks", {1, 0.95f, 0.9f, 1}, TexturePattern::Wood, {2, 1});
    // The tent uses none of the hut below, so it returns before the switch, which has no hotel
    // case. Its roof stands at y 0, which leaves the lower half underground.
    if (kind == Kind::Hotel) {
        // A tent: a canvas pyramid with a flap.
        GableRoof(r, 0, 14, 12, 9, Shade(pal.accent, 1.1f), false);
        Box(r, "Flap", {0, 2.2f, -6.1f}, {3.5f, 4.4f, 0.3f}, Shade(pal.accent, 0.6f));
        Part(r, "Pole", PrimitiveType::Cylinder, {0, 5, -6.3f}, {0.4f, 5, 0.4f}, kWoodDark);
        Part(r, "Fire", PrimitiveType::Sphere, {8, 0.8f, -5}, {2, 1.6f, 2}, {1, 0.45f, 0.1f, 1});
        Sign(r, {-8, 3, -5}, sign, kWoodDark, 1.4f);
        return 10;
    }
    // The 3 degree turn brings the +x end of the front wall forward: its face is near z -4.86 at
    // the door and -5.14 at the window. A part moved along this wall needs its z worked out again.
    Dressed(Box(r, "Walls", {0, 3.5f, 0}, {12, 7, 10}, {0.9f, 0.8f, 0.7f, 1}, {0, 3, 0}), wood);
    Dressed(Box(r, "Roof", {0, 7.6f, 0}, {14.5f, 0.5f, 12.5f}, kTin, {0, 3, 7}),
            Textured("HubTin", kTin, TexturePattern::Stripe, {3, 3}));
    Door(r, {-2.5f, 0, -5.2f}, {2.6f, 4.8f}, kWoodDark);
    Window(r, {2.8f, 4.2f, -5.3f}, {2.6f, 2}, kWoodDark, {0.5f, 0.6f, 0.65f, 1});
    Box(r, "Plank", {2.8f, 4.2f, -5.6f}, {3.6f, 0.5f, 0.2f}, kWoodDark, {0, 0, 22});
    Part(r, "Pipe", PrimitiveType::Cylinder, {4, 9.5f, 2}, {0.8f, 2, 0.8f}, kDark);
    switch (kind) {
        case Kind::Cafe:
            Awning(r, {0, 6.2f, -7}, 12, pal.accent);
            Box(r, "Counter", {0, 1.8f, -7.5f}, {10, 3.6f, 2}, Shade(pal.accent, 0.8f));
            break;
        case Kind::Shop:
            for (int i = 0; i < 3; ++i) Crate(r, {-4.5f + 4.5f * static_cast<float>(i), 0, -8}, 2.6f);
            for (int i = 0; i < 3; ++i)
                Part(r, "Fruit", PrimitiveType::Sphere, {-4.5f + 4.5f * static_cast<float>(i), 3, -8},
                     {1.6f, 1.2f, 1.6f}, i == 1 ? Color{1, 0.8f, 0.1f, 1} : Color{0.9f, 0.2f, 0.15f, 1});
            break;
        case Kind::Garage:
            Box(r, "Tyre", {7.5f, 1, -4}, {2.2f, 2, 2.2f}, kDark);
            Box(r, "Tyre", {7.5f, 3, -4}, {2.2f, 2, 2.2f}, kDark);
            break;
        case Kind::Bank:
            Part(r, "Safe", PrimitiveType::Cube, {6.5f, 1.8f, -6}, {3.4f, 3.6f, 3}, kTin);
            Part(r, "Dial", PrimitiveType::Cylinder, {6.5f, 2, -7.6f}, {1.4f, 0.1f, 1.4f}, kGold, {90, 0, 0});
            break;
        case Kind::Farm:
            // The two bales lie at x -8 and 8. Rolled 90 degrees about z, a cylinder of radius 1.5
            // rests on the ground with its centre at 1.5.
            for (int i = 0; i < 2; ++i)
                Part(r, "Hay", PrimitiveType::Cylinder, {-8 + 16 * static_cast<float>(i), 1.5f, -3},
                     {3, 1.5f, 3}, {0.95f, 0.8f, 0.35f, 1}, {0, 0, 90});
            break;
        default:
            Barrel(r, {7, 0, -3});
            break;
    }
    Sign(r, {0, 9.3f, -6.4f}, sign, Shade(pal.accent, 0.7f), 1.1f);
    return 11;
}

// --- level 1: a painted house with a tiled gable roof -------------------------------------------

float House(Transform* r, Kind kind, const Palette& pal, const std::string& sign) {
    // Front parts are placed from -d * 0.5, the wall's face at -7.5, and upper parts from h, so
    // they follow a change here. Numbers written out, such as the windows' x of 5.8, do not.
    const float w = 19, d = 15, h = 11;
    Box(r, "Walls", {0, h * 0.5f, 0}, {w, h, d}, pal.wall);
    // Being 0.4 wider and deeper than the walls, the brick stands 0.2 proud of each face and does
    // not flicker against it.
    Dressed(Box(r, "Base", {0, 1, 0}, {w + 0.4f, 2, d + 0.4f}, {1, 1, 1, 1}),
            Textured("HubBrick", {1, 1, 1, 1}, TexturePattern::Brick, {4, 1}));
    GableRoof(r, h, w + 2, d + 2, 5.5f, pal.roof);
    Box(r, "Chimney", {5.5f, h + 5.5f, 3}, {2.2f, 5, 2.2f}, Shade(pal.roof, 0.7f));
    Door(r, {0, 0, -d * 0.5f - 0.1f}, {3.2f, 6.2f}, kWoodDark);
    Box(r, "Step", {0, 0.3f, -d * 0.5f - 1.2f}, {5, 0.6f, 2}, kWhite);
    for (float x : {-5.8f, 5.8f}) Window(r, {x, 5, -d * 0.5f - 0.1f}, {3.2f, 3.2f});
    for (float z : {-3.5f, 3.5f}) {
        GameObject* side = Window(r, {w * 0.5f + 0.1f, 5.5f, z}, {3, 3});
        // A window faces -z, so on the +x wall it needs this turn to look outward.
        side->transform()->SetLocalEulerAngles({0, -90, 0});
    }
    switch (kind) {
        case Kind::Cafe:
            Awning(r, {0, 8.2f, -d * 0.5f - 1.8f}, w - 2, pal.accent);
            Umbrella(r, {-7, 0, -d * 0.5f - 7}, pal.accent);
            Umbrella(r, {7, 0, -d * 0.5f - 7}, Shade(pal.accent, 1.2f));
            break;
        case Kind::Shop:
            Awning(r, {0, 8.2f, -d * 0.5f - 1.8f}, w - 2, pal.accent);
            for (int i = 0; i < 4; ++i)
                Crate(r, {-7.5f + 5 * static_cast<float>(i), 0, -d * 0.5f - 4.5f}, 2.4f);
            break;
        case Kind::Garage:
            Dressed(Box(r, "RollDoor", {-3, 3.5f, -d * 0.5f - 0.15f}, {9, 7, 0.3f}, kTin),
                    Textured("HubRollDoor", kTin, TexturePattern::Stripe, {1, 4}));
            Car(r, {-3, 0, -d * 0.5f - 8}, 0, {0.9f, 0.2f, 0.2f, 1});
            break;
        case Kind::Bank:
            // There is no column at x 0: with radius 0.9 the inner pair leaves -1.6 to 1.6 free,
            // exactly the door's width. They are h high because the lintel's underside is at h.
            for (float x : {-7.5f, -2.5f, 2.5f, 7.5f}) Column(r, {x, 0, -d * 0.5f - 2}, h, 0.9f, kWhite);
            Box(r, "Lintel", {0, h + 0.5f, -d * 0.5f - 2}, {w + 1, 1, 2.5f}, kWhite);
            break;
        case Kind::Hotel:
            Box(r, "Balcony", {0, 7.6f, -d * 0.5f - 1.2f}, {w - 4, 0.5f, 2.4f}, kWhite);
            Fence(r, {-7.5f, 7.8f, -d * 0.5f - 2.3f}, 15, true);
            break;
        case Kind::Gym:
            // Rolled on its side, the bar's half length of 5 reaches from x -5 to 5, where the two
            // weights sit.
            Part(r, "Bar", PrimitiveType::Cylinder, {0, h + 3.2f, -d * 0.5f}, {0.6f, 5, 0.6f}, kDark,
                 {0, 0, 90});
            for (float x : {-5.0f, 5.0f})
                Part(r, "Weight", PrimitiveType::Cylinder, {x, h + 3.2f, -d * 0.5f}, {3.2f, 0.5f, 3.2f},
                     kDark, {0, 0, 90});
            break;
        case Kind::Cinema:
            Box(r, "Marquee", {0, 8.6f, -d * 0.5f - 1.5f}, {w - 3, 1.6f, 3}, pal.accent);
            Bulbs(r, {-7, 7.6f, -d * 0.5f - 3.1f}, 14, 8);
            Box(r, "Poster", {-6.5f, 3.6f, -d * 0.5f - 0.2f}, {3, 4.4f, 0.2f}, {0.95f, 0.75f, 0.2f, 1});
            break;
        case Kind::Farm:
            for (float x : {-w * 0.5f, w * 0.5f})
                Box(r, "Trim", {x, h * 0.5f, -d * 0.5f - 0.1f}, {0.8f, h, 0.3f}, kWhite);
            Box(r, "Cross", {0, 4.5f, -d * 0.5f - 0.3f}, {0.7f, 11, 0.3f}, kWhite, {0, 0, 45});
            Box(r, "Cross", {0, 4.5f, -d * 0.5f - 0.3f}, {0.7f, 11, 0.3f}, kWhite, {0, 0, -45});
            Part(r, "Hay", PrimitiveType::Cylinder, {-13, 1.5f, -4}, {3, 1.5f, 3}, {0.95f, 0.8f, 0.35f, 1},
                 {0, 0, 90});
            break;
        default:
            Hedge(r, {-10, 0, -d * 0.5f - 4}, {6, 2, 2});
            Hedge(r, {10, 0, -d * 0.5f - 4}, {6, 2, 2});
            Part(r, "Mailbox", PrimitiveType::Cube, {5, 2.6f, -d * 0.5f - 6}, {1.4f, 1.2f, 2}, pal.accent);
            Box(r, "MailPost", {5, 1, -d * 0.5f - 6}, {0.4f, 2, 0.4f}, kWoodDark);
            break;
    }
    Sign(r, {0, h - 1.6f, -d * 0.5f - 0.4f}, sign, Shade(pal.accent, 0.7f), 1.3f);
    return h + 7.5f;
}

// --- level 2: a grand white building of glass, gold trim and its kind's crown ------------------

float Villa(Transform* r, Kind kind, const Palette& pal, const std::string& sign) {
    const Color trim = kGold;
    // Gathers the highest floorBox, trim included. The bank, hotel, gym, farm and cinema then set
    // it outright, to take in what rises above their floors; only the default case keeps the
    // gathered value, 13 + 4 + 0.6 = 17.6 from its upper floor.
    float top = 0;
    auto floorBox = [&](const char* name, Vector3 centre, Vector3 size) {
        Box(r, name, centre, size, kWhite);
        Box(r, "Trim", centre + Vector3{0, size.y * 0.5f + 0.3f, 0}, {size.x + 0.8f, 0.6f, size.z + 0.8f},
            trim);
        top = std::max(top, centre.y + size.y * 0.5f + 0.6f);
    };
    auto glassFront = [&](float y, float width, float height, float z, int panes) {
        for (int i = 0; i < panes; ++i) {
            // Cuts the width into equal slots and takes the middle of each: width 16 with 4 panes
            // gives x of -6, -2, 2 and 6.
            float x = -width * 0.5f + width * (static_cast<float>(i) + 0.5f) / static_cast<float>(panes);
            // The frame adds 0.6 to the pane, so taking off 1.2 leaves 0.6 between neighbouring
            // frames. A slot has to be wider than 1.2, or no pane width is left.
            Window(r, {x, y, z}, {width / static_cast<float>(panes) - 1.2f, height}, trim);
        }
    };
    // Home, cafe, shop and garage have no case here and share the default body; the second switch
    // adds what sets them apart.
    switch (kind) {
        case Kind::Bank: {
            // A tower of glass on a columned hall.
            floorBox("Hall", {0, 4.5f, 0}, {26, 9, 18});
            for (float x : {-10.f, -5.f, 0.f, 5.f, 10.f}) Column(r, {x, 0, -10.5f}, 9, 1, kWhite);
            Box(r, "Portico", {0, 9.6f, -10.5f}, {27, 1.2f, 3}, trim);
            Box(r, "Tower", {0, 17, 2}, {14, 16, 12}, Shade(kGlass, 0.85f));
            Dressed(Box(r, "TowerGlass", {0, 17, -4.1f}, {12, 14, 0.3f}, kGlass), Glass(kGlass));
            Box(r, "Crown", {0, 25.5f, 2}, {15, 1, 13}, trim);
            Part(r, "Spire", PrimitiveType::Cylinder, {0, 28, 2}, {0.8f, 2.5f, 0.8f}, trim);
            top = 30;
            break;
        }
        case Kind::Hotel: {
            floorBox("Lobby", {0, 4, 0}, {26, 8, 18});
            floorBox("Tower", {0, 16, 2}, {18, 16, 12});
            for (int f = 0; f < 3; ++f) glassFront(11 + 4.6f * static_cast<float>(f), 16, 2.6f, -4.2f, 4);
            glassFront(4, 22, 4.5f, -9.2f, 3);
            Box(r, "Flagpole", {8, 27, 2}, {0.4f, 5, 0.4f}, kTin);
            Box(r, "Flag", {9.8f, 28.5f, 2}, {3.4f, 2, 0.2f}, pal.accent);
            Box(r, "Canopy", {0, 8.5f, -11}, {10, 0.6f, 5}, pal.accent);
            top = 30;
            break;
        }
        case Kind::Gym: {
            // A stadium: a ring of stands around a pitch.
            Dressed(Part(r, "Pitch", PrimitiveType::Cylinder, {0, 0.4f, 0}, {24, 0.4f, 24},
                         {0.4f, 0.8f, 0.4f, 1}),
                    Textured("HubPitch", {1, 1, 1, 1}, TexturePattern::Grass, {4, 4}));
            for (int i = 0; i < 12; ++i) {
                // Sine goes to x and cosine to z to match a yaw counted from +z: stand 3 is at x
                // 14, z 0 and is itself turned 90 degrees, so its depth of 3 lies along the
                // radius. Centres are about 7.25 apart and stands 8 wide, so neighbours overlap.
                float a = static_cast<float>(i) * 30 * Mathf::Deg2Rad;
                Vector3 at{14 * std::sin(a), 4, 14 * std::cos(a)};
                Box(r, "Stand", at, {8, 8, 3}, i % 2 ? pal.accent : kWhite,
                    {12, static_cast<float>(i) * 30, 0});
            }
            for (float x : {-14.f, 14.f}) {
                Box(r, "Mast", {x, 10, 8}, {0.6f, 20, 0.6f}, kTin);
                Dressed(Box(r, "Floodlight", {x, 20.5f, 8}, {3, 2, 0.6f}, kWhite), Glass({1, 1, 0.85f, 1}));
            }
            top = 22;
            break;
        }
        case Kind::Farm: {
            // A windmill by a barn.
            Part(r, "Mill", PrimitiveType::Cylinder, {4, 9, 4}, {10, 9, 10}, kWhite);
            GableRoof(r, 18, 11, 11, 5, pal.roof, false);
            GameObject* hub = Node(r, "Sails", {4, 16, -2});
            // Each box is 20 long and centred on the axle, so two of them, at 45 and 135 degrees,
            // make four blades.
            for (int i = 0; i < 2; ++i)
                Box(hub->transform(), "Sail", {0, 0, 0}, {2.2f, 20, 0.4f}, kWhite,
                    {0, 0, 45.0f + 90.0f * static_cast<float>(i)});
            Part(hub->transform(), "Hub", PrimitiveType::Sphere, {0, 0, -0.5f}, {2, 2, 2}, trim);
            Box(r, "Barn", {-8, 4.5f, -1}, {10, 9, 12}, {0.75f, 0.18f, 0.15f, 1});
            GableRoof(r, 9, 11, 13, 5, kWhite, false);
            Door(r, {4, 0, -1.1f}, {3, 5}, kWoodDark);
            top = 26;
            break;
        }
        case Kind::Cinema: {
            floorBox("Hall", {0, 7, 2}, {26, 14, 18});
            Part(r, "Dome", PrimitiveType::Sphere, {0, 14.5f, 2}, {14, 9, 14}, trim);
            for (float x : {-9.f, -4.5f, 0.f, 4.5f, 9.f}) Column(r, {x, 0, -8.5f}, 12, 0.9f, kWhite);
            Box(r, "Marquee", {0, 12.4f, -8.5f}, {24, 2, 3}, pal.accent);
            Bulbs(r, {-11, 11.2f, -10.2f}, 22, 12);
            top = 19;
            break;
        }
        default: {
            // The villa: two floors of glass, a portico, a pool under a palm.
            floorBox("Ground", {0, 4.5f, 0}, {26, 9, 18});
            floorBox("Upper", {-3, 13, 2}, {18, 8, 13});
            glassFront(4.5f, 20, 5.5f, -9.2f, 4);
            glassFront(13, 15, 5, -4.7f, 3);
            Box(r, "Balcony", {-3, 9.4f, -6}, {18, 0.5f, 3}, kWhite);
            Fence(r, {-11.5f, 9.6f, -7.4f}, 17, true);
            for (float x : {-4.f, 4.f}) Column(r, {x, 0, -11.5f}, 9, 0.8f, kWhite);
            Box(r, "Portico", {0, 9.4f, -11}, {11, 0.8f, 4}, trim);
            break;
        }
    }
    switch (kind) {
        case Kind::Home:
            Pool(r, {17, 0, -4}, {8, 14});
            Palm(r, {17, 0, 7}, 1.1f);
            break;
        case Kind::Cafe:
            for (int i = 0; i < 3; ++i)
                Umbrella(r, {-9 + 9 * static_cast<float>(i), 0, -16}, i == 1 ? kWhite : pal.accent);
            Box(r, "Terrace", {0, 0.2f, -16}, {28, 0.4f, 8}, {0.85f, 0.75f, 0.6f, 1});
            break;
        case Kind::Shop:
            Awning(r, {0, 9.2f, -10.8f}, 24, pal.accent);
            Box(r, "Flag", {-14, 16, -8}, {0.3f, 8, 0.3f}, kTin);
            Box(r, "Banner", {-12.5f, 18, -8}, {2.8f, 3.4f, 0.2f}, pal.accent);
            break;
        case Kind::Garage:
            Car(r, {-6, 0, -15}, 20, {1, 0.8f, 0.1f, 1});
            Car(r, {6, 0, -15}, -20, {0.15f, 0.15f, 0.2f, 1});
            break;
        default:
            break;
    }
    // The cinema's sign moves up to 12.4 and out to -10.2, onto the marquee, whose front is at
    // -10. If the marquee moves, these offsets must move with it.
    Sign(r, {0, 7.2f + (kind == Kind::Cinema ? 5.2f : 0), -9.6f - (kind == Kind::Cinema ? 0.6f : 0)}, sign,
         kDark, 1.5f);
    Palm(r, {-15, 0, -9}, 0.9f);
    // The least returned is 20, so the default body's 17.6 and the cinema's 19 both come back as
    // 20.
    return std::max(top, 20.0f);
}

}  // namespace

// name serves as both the material's name and its mainTexture. Tiling is set on the material, so
// one name can come with different tiles: HubAwning has 3 on a 12 wide awning and 4.25 on a 17
// wide one.
std::shared_ptr<Material> Textured(const std::string& name, Color color, TexturePattern pattern,
                                   Vector2 tiles) {
    auto m = Material::Create(name, color);
    m->mainTexture = name;
    m->mainTexturePattern = pattern;
    m->mainTextureScale = tiles;
    return m;
}

// Adds children to root and removes nothing, so a rebuild needs an empty root or two models stand
// in one place. Levels other than 0 and 1, negative ones included, get the villa.
float BuildModel(Transform* root, Kind kind, int level, const Palette& palette, const std::string& sign) {
    switch (level) {
        case 0:
            return Shack(root, kind, palette, sign);
        case 1:
            return House(root, kind, palette, sign);
        default:
            return Villa(root, kind, palette, sign);
    }
}

// Lengths and offsets are all multiplied by size, so the tree grows from its foot. The lower crown
// starts at 2.9 x size, below the trunk's top at 4 x size, which leaves no gap.
void Tree(Transform* parent, Vector3 at, float size, Color leaves) {
    GameObject* t = Node(parent, "Tree", at);
    Part(t->transform(), "Trunk", PrimitiveType::Cylinder, {0, 2 * size, 0},
         {0.9f * size, 2 * size, 0.9f * size}, kWoodDark);
    Part(t->transform(), "Crown", PrimitiveType::Sphere, {0, 5.2f * size, 0},
         {5 * size, 4.6f * size, 5 * size}, leaves);
    Part(t->transform(), "Crown", PrimitiveType::Sphere, {1.2f * size, 6.6f * size, 0.5f * size},
         {3.2f * size, 3 * size, 3.2f * size}, Shade(leaves, 1.15f));
}

void Pine(Transform* parent, Vector3 at, float size) {
    GameObject* t = Node(parent, "Pine", at);
    Part(t->transform(), "Trunk", PrimitiveType::Cylinder, {0, 1.5f * size, 0},
         {0.8f * size, 1.5f * size, 0.8f * size}, kWoodDark);
    for (int i = 0; i < 3; ++i) {
        float k = 1 - 0.25f * static_cast<float>(i);
        GameObject* layer =
            Node(t->transform(), "Layer", {0, (3.5f + 2.6f * static_cast<float>(i)) * size, 0});
        // size goes into the node's scale, so the box below keeps plain numbers; multiplying those
        // too would count it twice. Only the width shrinks from layer to layer, by k of 1, 0.75
        // and 0.5.
        layer->transform()->SetLocalScale({k * size, 0.8f * size, k * size});
        Box(layer->transform(), "Needles", {}, {3.6f, 3.6f, 3.6f}, {0.12f, 0.42f, 0.25f, 1}, {45, 0, 45});
    }
}

void Palm(Transform* parent, Vector3 at, float size) {
    GameObject* t = Node(parent, "Palm", at);
    // Segments are 3.4 high but 3.2 apart, so they overlap while each leans 4 degrees more and
    // sits 0.3 further out, bending the trunk toward +x.
    for (int i = 0; i < 4; ++i)
        Part(t->transform(), "Trunk", PrimitiveType::Cylinder,
             {0.3f * static_cast<float>(i) * size, (1.6f + 3.2f * static_cast<float>(i)) * size, 0},
             {0.9f * size, 1.7f * size, 0.9f * size}, {0.6f, 0.45f, 0.28f, 1},
             {0, 0, -4.0f * static_cast<float>(i)});
    // Matches the end of the last segment, which is centred at x 0.9, y 11.2 and reaches 1.7
    // further along its 12 degree lean. A change to the trunk's numbers needs a new top, or the
    // leaves come away from it.
    Vector3 top{1.2f * size, 13 * size, 0};
    // Each leaf is centred on the top, not hung from its end, so it shows on both sides of the
    // trunk.
    for (int i = 0; i < 6; ++i)
        Box(t->transform(), "Leaf", top, {1.4f * size, 0.3f * size, 8 * size}, {0.2f, 0.62f, 0.25f, 1},
            {25, static_cast<float>(i) * 60, 0});
}

void Lamp(Transform* parent, Vector3 at) {
    static auto light = [] {
        auto m = Material::Create("HubLamp", {1, 0.95f, 0.7f, 1});
        m->emissionColor = {1, 0.85f, 0.5f, 1};
        return m;
    }();
    GameObject* l = Node(parent, "Lamp", at);
    Part(l->transform(), "Post", PrimitiveType::Cylinder, {0, 4, 0}, {0.5f, 4, 0.5f}, kDark);
    Dressed(Part(l->transform(), "Light", PrimitiveType::Sphere, {0, 8.4f, 0}, {1.6f, 1.6f, 1.6f}, kWhite),
            light);
}

void Bench(Transform* parent, Vector3 at, float yaw) {
    GameObject* b = Node(parent, "Bench", at, {0, yaw, 0});
    Box(b->transform(), "Seat", {0, 1.4f, 0}, {5, 0.4f, 1.6f}, {0.6f, 0.4f, 0.25f, 1});
    Box(b->transform(), "Back", {0, 2.4f, 0.7f}, {5, 1.6f, 0.3f}, {0.6f, 0.4f, 0.25f, 1});
    for (float x : {-2.f, 2.f}) Box(b->transform(), "Leg", {x, 0.6f, 0}, {0.3f, 1.2f, 1.4f}, kDark);
}

void Car(Transform* parent, Vector3 at, float yaw, Color body) {
    GameObject* c = Node(parent, "Car", at, {0, yaw, 0});
    Box(c->transform(), "Body", {0, 1.6f, 0}, {4.4f, 1.6f, 9}, body);
    Box(c->transform(), "Cabin", {0, 3, 0.6f}, {3.8f, 1.5f, 4.6f}, Shade(body, 0.9f));
    Dressed(Box(c->transform(), "Windscreen", {0, 3, -1.75f}, {3.6f, 1.2f, 0.2f}, kGlass, {-20, 0, 0}),
            Glass(kGlass));
    // Rolled 90 degrees, a wheel has its axle along x. Its diameter is 1.8, so a centre at 0.9
    // puts it on the ground, and the 0.4 makes it 0.8 thick.
    for (float x : {-2.2f, 2.2f})
        for (float z : {-2.9f, 2.9f})
            Part(c->transform(), "Wheel", PrimitiveType::Cylinder, {x, 0.9f, z}, {1.8f, 0.4f, 1.8f}, kDark,
                 {0, 0, 90});
    for (float x : {-1.4f, 1.4f})
        Dressed(Part(c->transform(), "Headlight", PrimitiveType::Sphere, {x, 1.8f, -4.5f}, {0.8f, 0.6f, 0.3f},
                     kWhite),
                Glass({1, 1, 0.8f, 1}));
}

}  // namespace HubArt
