/*
 * Builds one background as a single object tree: a floor, a sheet of clouds and a ring of 24
 * places filled with scenery. The id picks the kind of shapes and seeds the number sequence, while
 * the table row gives the name and main colours. Each place draws its angle, radius, size and tint
 * from that one sequence in a fixed order, so an added or removed draw changes all the scenery
 * after it. The layer is set at the end, once the tree is complete.
 */
#include "content/Backdrops.h"

#include <cmath>
#include <cstdint>

#include "content/Layers.h"
#include "content/Parts.h"
#include "engine/core/GameObject.h"
#include "game/scenery/TextureMotion.h"

namespace Content {

namespace {

// A small fixed sequence per backdrop: the same scenery every run, whatever the game's seed.
class Sequence {
public:
    // The multiplication spreads neighbouring seeds apart, wrapping at 32 bits: seed 1 starts at
    // 2654435762, seed 2 at 1013904227.
    explicit Sequence(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    // Steps the state, then uses its top 24 bits as a fraction of the range. Half of 2^24 in
    // Next(170, 300) gives 235. The low 8 bits are dropped because they vary least in this kind of
    // generator.
    float Next(float lo, float hi) {
        m_state = m_state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t m_state;
};

// The result is opaque whatever the alpha of c.
Color Shade(Color c, float k) {
    return {Mathf::Clamp(c.r * k, 0.0f, 1.0f), Mathf::Clamp(c.g * k, 0.0f, 1.0f),
            Mathf::Clamp(c.b * k, 0.0f, 1.0f), 1};
}

// at is the foot of the trunk. A pine of size 10 has tiers centred 10, 14.5 and 19 above it, 9,
// 6.5 and 4 wide.
void Tree(Transform* t, Vector3 at, float size, Color leaves, bool pine) {
    Part(t, "Trunk", PrimitiveType::Cylinder, at + Vector3{0, size * 0.5f, 0},
         {size * 0.15f, size * 0.5f, size * 0.15f}, {0.4f, 0.28f, 0.16f, 1});
    if (pine) {
        for (int i = 0; i < 3; ++i)
            Part(t, "Tier", PrimitiveType::Cylinder, at + Vector3{0, size * (1.0f + 0.45f * i), 0},
                 {size * (0.9f - 0.25f * i), size * 0.25f, size * (0.9f - 0.25f * i)}, leaves);
    } else {
        Part(t, "Crown", PrimitiveType::Sphere, at + Vector3{0, size * 1.3f, 0}, {size, size * 0.9f, size},
             leaves);
    }
}

}  // namespace

GameObject* BuildBackdrop(Transform* parent, int id, const BackgroundRow& row) {
    GameObject* root = Node(parent, row.name.empty() ? "Background" : row.name);
    Transform* t = root->transform();
    const float floorY = -25;
    GameObject* floor = Part(t, "Floor", PrimitiveType::Plane, {0, floorY, 0}, {120, 1, 120}, row.floor);
    if (id == 3) {
        // The beach's sea rolls slowly.
        Texture(floor, "sea", TexturePattern::Water, {40, 40});
        auto* waves = floor->AddComponent<AnimatedTexture>();
        waves->SpeedX = 0.02f;
        waves->SpeedY = 0.035f;
    }
    // A drifting deck of clouds overhead, seen from below.
    GameObject* clouds =
        Part(t, "Clouds", PrimitiveType::Quad, {0, 55, 0}, {900, 900, 1}, {1, 1, 1, 0.85f}, {-90, 0, 0});
    Texture(clouds, "clouds", TexturePattern::Cloud, {5, 5}, true);
    // A sheet this large overhead could otherwise shade the whole level.
    clouds->GetComponent<MeshRenderer>()->castShadows = false;
    clouds->AddComponent<OSK::ScrollerTexture>()->speeScroll = 0.05f;
    Sequence seq(static_cast<uint32_t>(id + 1));
    const int count = 24;
    for (int k = 0; k < count; ++k) {
        // Each place owns 15 degrees and strays at most 4.5 either way, so neighbours stay at
        // least 6 degrees apart. Place 6 falls between 85.5 and 94.5 degrees.
        float angle = (k + seq.Next(-0.3f, 0.3f)) * 2 * Mathf::PI / count;
        float radius = seq.Next(170, 300);
        Vector3 at{std::cos(angle) * radius, floorY, std::sin(angle) * radius};
        float s = seq.Next(0.7f, 1.3f);
        Color tint = Shade(row.accent, seq.Next(0.8f, 1.15f));
        switch (id) {
            case 0: {  // city blocks
                // Heights run from 72 to 108. Raising the cube by half its height puts its base on
                // the floor.
                float h = 30 + 60 * s;
                Part(t, "Tower", PrimitiveType::Cube, at + Vector3{0, h * 0.5f, 0}, {14 * s, h, 14 * s},
                     tint);
                Part(t, "Top", PrimitiveType::Cube, at + Vector3{0, h + 1.5f, 0}, {10 * s, 3, 10 * s},
                     Shade(tint, 0.8f));
                break;
            }
            case 1:  // dunes and mesas
                if (k % 3 == 0)
                    Part(t, "Mesa", PrimitiveType::Cube, at + Vector3{0, 12 * s, 0}, {30 * s, 24 * s, 20 * s},
                         tint);
                else
                    Part(t, "Dune", PrimitiveType::Sphere, at, {60 * s, 22 * s, 40 * s},
                         Shade(row.floor, 0.95f));
                break;
            case 2:  // forest
                Tree(t, at, 14 * s, Shade(row.accent, seq.Next(0.8f, 1.2f)), k % 2 == 0);
                break;
            case 3:  // islands with palms
                Part(t, "Island", PrimitiveType::Sphere, at, {40 * s, 10 * s, 30 * s}, row.accent);
                if (k % 2 == 0) Tree(t, at + Vector3{0, 4, 0}, 9 * s, {0.2f, 0.6f, 0.25f, 1}, false);
                break;
            case 4:  // mountains
                Part(t, "Peak", PrimitiveType::Sphere, at, {70 * s, 110 * s, 70 * s}, tint);
                Part(t, "Snowcap", PrimitiveType::Sphere, at + Vector3{0, 45 * s, 0},
                     {30 * s, 24 * s, 30 * s}, Color::white());
                break;
            default:  // winter and holiday: snowy hills and pines, the holiday one with lights
                if (k % 2 == 0)
                    Part(t, "Hill", PrimitiveType::Sphere, at, {50 * s, 26 * s, 40 * s}, row.floor);
                else
                    Tree(t, at, 12 * s, {0.12f, 0.42f, 0.25f, 1}, true);
                // Odd places hold the pines. The 12 * s repeats the pine's size: at s = 1 the
                // light sits at 28.8, above the top tier's centre at 22.8.
                if (id == 6 && k % 2 == 1)
                    Part(t, "Light", PrimitiveType::Sphere, at + Vector3{0, 12 * s * 2.4f, 0}, {3, 3, 3},
                         row.accent);
                break;
        }
    }
    SetLayerDeep(root, Layers::Scenery);
    return root;
}

}  // namespace Content
