/*
 * Turns an accessory's name into shapes by looking it up in one of two fixed tables: primitives
 * hung on a figure's joints, or flat images laid on a portrait. Rows hold a colour role, not a
 * colour, so one row serves differently coloured skins; ColourOf swaps in the caller's colours as
 * each shape is made. The tables are separate but use the same names, so a new accessory needs a
 * row in both. The primitives' table alone decides whether a name is known: a miss there is
 * logged, a miss in the portrait table passes in silence.
 */
#include "content/Accessories.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <vector>

#include "content/Parts.h"
#include "content/UiBuild.h"
#include "engine/gui/Image.h"
#include "engine/log/Debug.h"

namespace Content {

namespace {

// Gear and Accent follow the colours the caller passes in; the other three are fixed in ColourOf
// and look the same on every skin.
enum class Role { Gear, Accent, Dark, White, Gold };
enum class At { Head, Chest, Hand };

Color ColourOf(Role role, const AccessoryColours& c) {
    switch (role) {
        case Role::Gear:
            return c.gear;
        case Role::Accent:
            return c.accent;
        case Role::Dark:
            return {0.1f, 0.1f, 0.12f, 1};
        case Role::White:
            return {0.97f, 0.97f, 0.97f, 1};
        case Role::Gold:
            return {1, 0.84f, 0.2f, 1};
    }
    // Reached just for a value outside the enumerators. The switch has no default label, so a
    // compiler can warn when a new role is left out of it.
    return c.gear;
}

// One primitive, placed on the head (its origin at the neck), the chest or the right hand's joint.
struct Piece {
    // Picks the joint that becomes the parent, so the piece moves with that joint and position is
    // an offset from it.
    At at;
    PrimitiveType type;
    Vector3 position, scale, euler;
    Role role;
};

using PT = PrimitiveType;

// Built on the first call and kept for the process, so the reference and iterators into it stay
// valid. The order of a row's pieces sets the number in their object names. A name added here but
// not in Pictures would show on the figure and leave the tile bare, with no log line.
const std::map<std::string, std::vector<Piece>>& Pieces() {
    static const std::map<std::string, std::vector<Piece>> pieces = {
        // Hats.
        {"cap",
         {{At::Head, PT::Sphere, {0, 0.29f, -0.01f}, {0.335f, 0.17f, 0.335f}, {}, Role::Gear},
          {At::Head, PT::Cube, {0, 0.275f, 0.15f}, {0.25f, 0.025f, 0.17f}, {}, Role::Gear}}},
        {"cowboy",
         {{At::Head, PT::Cylinder, {0, 0.31f, 0}, {0.58f, 0.015f, 0.58f}, {}, Role::Gear},
          {At::Head, PT::Cylinder, {0, 0.4f, 0}, {0.27f, 0.095f, 0.27f}, {}, Role::Gear},
          {At::Head, PT::Cylinder, {0, 0.34f, 0}, {0.275f, 0.022f, 0.275f}, {}, Role::Dark}}},
        {"sailor",
         {{At::Head, PT::Cylinder, {0, 0.34f, 0}, {0.36f, 0.03f, 0.36f}, {}, Role::White},
          {At::Head, PT::Cylinder, {0, 0.31f, 0}, {0.31f, 0.025f, 0.31f}, {}, Role::Gear}}},
        {"chef",
         {{At::Head, PT::Cylinder, {0, 0.38f, 0}, {0.29f, 0.08f, 0.29f}, {}, Role::White},
          {At::Head, PT::Sphere, {0, 0.5f, 0}, {0.38f, 0.22f, 0.38f}, {}, Role::White}}},
        {"beret",
         {{At::Head, PT::Sphere, {0.03f, 0.335f, -0.01f}, {0.37f, 0.1f, 0.37f}, {0, 0, -14}, Role::Gear},
          {At::Head, PT::Sphere, {0.04f, 0.385f, -0.01f}, {0.05f, 0.05f, 0.05f}, {}, Role::Gear}}},
        {"headband", {{At::Head, PT::Cylinder, {0, 0.27f, -0.01f}, {0.33f, 0.028f, 0.33f}, {}, Role::Gear}}},
        {"tophat",
         {{At::Head, PT::Cylinder, {0, 0.33f, 0}, {0.42f, 0.012f, 0.42f}, {}, Role::Dark},
          {At::Head, PT::Cylinder, {0, 0.47f, 0}, {0.26f, 0.14f, 0.26f}, {}, Role::Dark},
          {At::Head, PT::Cylinder, {0, 0.37f, 0}, {0.265f, 0.025f, 0.265f}, {}, Role::Gear}}},
        {"bow",
         {{At::Head, PT::Sphere, {-0.08f, 0.33f, -0.08f}, {0.13f, 0.09f, 0.06f}, {0, 0, 20}, Role::Gear},
          {At::Head, PT::Sphere, {0.08f, 0.33f, -0.08f}, {0.13f, 0.09f, 0.06f}, {0, 0, -20}, Role::Gear},
          {At::Head, PT::Sphere, {0, 0.33f, -0.08f}, {0.06f, 0.06f, 0.06f}, {}, Role::Gear}}},
        {"tiara",
         {{At::Head, PT::Cylinder, {0, 0.31f, 0.02f}, {0.3f, 0.012f, 0.3f}, {}, Role::Gold},
          {At::Head, PT::Sphere, {0, 0.35f, 0.14f}, {0.06f, 0.07f, 0.04f}, {}, Role::Accent}}},
        // Glasses.
        {"shades", {{At::Head, PT::Cube, {0, 0.19f, 0.152f}, {0.27f, 0.07f, 0.02f}, {}, Role::Dark}}},
        {"round",
         {{At::Head, PT::Cylinder, {-0.065f, 0.19f, 0.153f}, {0.1f, 0.008f, 0.1f}, {90, 0, 0}, Role::Gold},
          {At::Head, PT::Cylinder, {0.065f, 0.19f, 0.153f}, {0.1f, 0.008f, 0.1f}, {90, 0, 0}, Role::Gold},
          {At::Head, PT::Cylinder, {-0.065f, 0.19f, 0.16f}, {0.08f, 0.006f, 0.08f}, {90, 0, 0}, Role::Dark},
          {At::Head, PT::Cylinder, {0.065f, 0.19f, 0.16f}, {0.08f, 0.006f, 0.08f}, {90, 0, 0}, Role::Dark}}},
        {"party",
         {{At::Head, PT::Cube, {-0.065f, 0.19f, 0.153f}, {0.09f, 0.09f, 0.015f}, {0, 0, 45}, Role::Accent},
          {At::Head, PT::Cube, {0.065f, 0.19f, 0.153f}, {0.09f, 0.09f, 0.015f}, {0, 0, 45}, Role::Accent}}},
        // Props.
        {"ball", {{At::Hand, PT::Sphere, {0, -0.6f, 0.12f}, {0.24f, 0.24f, 0.24f}, {}, Role::Gear}}},
        {"guitar",
         {{At::Chest, PT::Cylinder, {0.06f, 0.14f, -0.18f}, {0.3f, 0.03f, 0.38f}, {90, 0, 0}, Role::Gear},
          {At::Chest, PT::Cylinder, {0.06f, 0.14f, -0.215f}, {0.08f, 0.01f, 0.08f}, {90, 0, 0}, Role::Dark},
          {At::Chest, PT::Cube, {-0.08f, 0.48f, -0.19f}, {0.05f, 0.42f, 0.025f}, {0, 0, 28}, Role::Dark}}},
        {"backpack",
         {{At::Chest, PT::Cube, {0, 0.24f, -0.2f}, {0.36f, 0.4f, 0.16f}, {}, Role::Gear},
          {At::Chest, PT::Cube, {0, 0.36f, -0.285f}, {0.34f, 0.14f, 0.02f}, {}, Role::Accent}}},
        {"cape",
         {{At::Chest, PT::Cube, {0, -0.08f, -0.17f}, {0.52f, 0.9f, 0.025f}, {-10, 0, 0}, Role::Gear},
          {At::Chest, PT::Cube, {0, 0.47f, -0.1f}, {0.5f, 0.08f, 0.14f}, {}, Role::Gear}}},
        {"scarf",
         {{At::Chest, PT::Cylinder, {0, 0.52f, 0}, {0.32f, 0.045f, 0.3f}, {}, Role::Gear},
          {At::Chest, PT::Cube, {0.09f, 0.36f, 0.15f}, {0.08f, 0.28f, 0.02f}, {}, Role::Gear}}},
        {"mic",
         {{At::Hand, PT::Cylinder, {0, -0.62f, 0.1f}, {0.045f, 0.09f, 0.045f}, {}, Role::Dark},
          {At::Hand, PT::Sphere, {0, -0.52f, 0.1f}, {0.09f, 0.09f, 0.09f}, {}, Role::White}}},
        {"briefcase", {{At::Hand, PT::Cube, {0, -0.72f, 0.03f}, {0.08f, 0.22f, 0.32f}, {}, Role::Gear}}},
        {"wings",
         {{At::Chest, PT::Cube, {-0.2f, 0.3f, -0.17f}, {0.38f, 0.5f, 0.025f}, {0, 25, 25}, Role::White},
          {At::Chest, PT::Cube, {0.2f, 0.3f, -0.17f}, {0.38f, 0.5f, 0.025f}, {0, -25, -25}, Role::White}}},
    };
    return pieces;
}

// The same on the tile's portrait: shapes in the portrait's square, behind the body or in front.
struct Flat {
    // Corners as fractions of the portrait's square, with y growing upwards: the hats lie above
    // 0.7, while the ball in the hand spans 0 to 0.22.
    Vector2 min, max;
    Image::Shape shape;
    Role role;
    // Last and defaulted, so rows in front of the body leave it out. The guitar, backpack, cape
    // and wings set it, as they hang on the back.
    bool behind = false;
};

using S = Image::Shape;

// Each picture is a simplified drawing and need not match Pieces shape for shape: the backpack is
// two cubes on the figure but a single rectangle here. Within a row the shapes are created in the
// order listed, so a detail such as the cowboy hat's dark band comes after the shape it lies on.
const std::map<std::string, std::vector<Flat>>& Pictures() {
    static const std::map<std::string, std::vector<Flat>> pictures = {
        {"cap",
         {{{0.3f, 0.72f}, {0.7f, 0.92f}, S::Ellipse, Role::Gear},
          {{0.45f, 0.72f}, {0.8f, 0.77f}, S::RoundedRect, Role::Gear}}},
        {"cowboy",
         {{{0.12f, 0.76f}, {0.88f, 0.81f}, S::RoundedRect, Role::Gear},
          {{0.33f, 0.79f}, {0.67f, 0.97f}, S::RoundedRect, Role::Gear},
          {{0.33f, 0.81f}, {0.67f, 0.84f}, S::Rect, Role::Dark}}},
        {"sailor",
         {{{0.3f, 0.81f}, {0.7f, 0.87f}, S::RoundedRect, Role::White},
          {{0.32f, 0.77f}, {0.68f, 0.81f}, S::Rect, Role::Gear}}},
        {"chef",
         {{{0.35f, 0.78f}, {0.65f, 0.88f}, S::RoundedRect, Role::White},
          {{0.29f, 0.84f}, {0.71f, 1.0f}, S::Ellipse, Role::White}}},
        {"beret", {{{0.27f, 0.76f}, {0.75f, 0.9f}, S::Ellipse, Role::Gear}}},
        {"headband", {{{0.31f, 0.72f}, {0.69f, 0.76f}, S::Rect, Role::Gear}}},
        {"tophat",
         {{{0.22f, 0.8f}, {0.78f, 0.83f}, S::Rect, Role::Dark},
          {{0.35f, 0.82f}, {0.65f, 1.0f}, S::Rect, Role::Dark},
          {{0.35f, 0.83f}, {0.65f, 0.86f}, S::Rect, Role::Gear}}},
        {"bow",
         {{{0.56f, 0.78f}, {0.7f, 0.88f}, S::Ellipse, Role::Gear},
          {{0.68f, 0.78f}, {0.82f, 0.88f}, S::Ellipse, Role::Gear}}},
        {"tiara",
         {{{0.36f, 0.79f}, {0.64f, 0.81f}, S::Rect, Role::Gold},
          {{0.47f, 0.8f}, {0.53f, 0.86f}, S::Ellipse, Role::Accent}}},
        {"shades", {{{0.36f, 0.59f}, {0.64f, 0.67f}, S::RoundedRect, Role::Dark}}},
        {"round",
         {{{0.36f, 0.575f}, {0.49f, 0.685f}, S::Ellipse, Role::Gold},
          {{0.51f, 0.575f}, {0.64f, 0.685f}, S::Ellipse, Role::Gold},
          {{0.375f, 0.59f}, {0.475f, 0.67f}, S::Ellipse, Role::Dark},
          {{0.525f, 0.59f}, {0.625f, 0.67f}, S::Ellipse, Role::Dark}}},
        {"party",
         {{{0.37f, 0.585f}, {0.48f, 0.675f}, S::Ellipse, Role::Accent},
          {{0.52f, 0.585f}, {0.63f, 0.675f}, S::Ellipse, Role::Accent}}},
        {"ball", {{{0.72f, 0.0f}, {0.94f, 0.22f}, S::Ellipse, Role::Gear}}},
        {"guitar",
         {{{0.04f, 0.02f}, {0.3f, 0.3f}, S::Ellipse, Role::Gear, true},
          {{0.14f, 0.24f}, {0.2f, 0.6f}, S::Rect, Role::Dark, true}}},
        {"backpack", {{{0.1f, 0.04f}, {0.3f, 0.36f}, S::RoundedRect, Role::Gear, true}}},
        {"cape", {{{0.1f, 0.0f}, {0.9f, 0.38f}, S::RoundedRect, Role::Gear, true}}},
        {"scarf",
         {{{0.34f, 0.34f}, {0.66f, 0.42f}, S::RoundedRect, Role::Gear},
          {{0.52f, 0.16f}, {0.6f, 0.38f}, S::Rect, Role::Gear}}},
        {"mic",
         {{{0.77f, 0.04f}, {0.81f, 0.24f}, S::Rect, Role::Dark},
          {{0.74f, 0.22f}, {0.84f, 0.32f}, S::Ellipse, Role::White}}},
        {"briefcase", {{{0.7f, 0.0f}, {0.94f, 0.18f}, S::RoundedRect, Role::Gear}}},
        {"wings",
         {{{0.0f, 0.08f}, {0.3f, 0.46f}, S::Ellipse, Role::White, true},
          {{0.7f, 0.08f}, {1.0f, 0.46f}, S::Ellipse, Role::White, true}}},
    };
    return pictures;
}

void LogUnknown(const std::string& kind) {
    static std::set<std::string> logged;
    // insert reports true just the first time a name goes in, so many figures built with the same
    // wrong name give one log line per run.
    if (logged.insert(kind).second)
        Debug::LogError(
            fmt::format("templates: the accessory '{}' is unknown; the skin goes without it", kind));
}

}  // namespace

// Asks the primitives' table alone, so true does not by itself promise that a portrait picture
// exists.
bool IsAccessory(const std::string& kind) {
    return Pieces().count(kind) > 0;
}

// Finds the row, then builds one object per piece under the matching anchor. The figure is left
// unchanged for an empty or unknown name.
void AddAccessory(const FigureAnchors& at, const std::string& kind, const AccessoryColours& colours) {
    // An empty name means the skin wears nothing here. It has to leave before the lookup, or it
    // would be logged as an unknown accessory.
    if (kind.empty()) return;
    auto it = Pieces().find(kind);
    if (it == Pieces().end()) {
        LogUnknown(kind);
        return;
    }
    // Numbers the objects of one accessory: "guitar0", "guitar1", "guitar2". It advances as a
    // piece is built, so a piece skipped for want of a joint leaves no gap.
    int n = 0;
    for (const Piece& p : it->second) {
        // Whatever is neither Head nor Chest goes to the hand, so a new At value needs its own
        // branch here.
        Transform* parent = p.at == At::Head ? at.head : (p.at == At::Chest ? at.chest : at.hand);
        // A figure may lack a joint; the pieces for it are dropped and the rest are still built.
        if (!parent) continue;
        Part(parent, fmt::format("{}{}", kind, n++), p.type, p.position, p.scale, ColourOf(p.role, colours),
             p.euler);
    }
}

// One call draws one side of the body. The guitar gives two images when behind is true and none
// when it is false, so a full portrait takes two calls, one for each side.
void AddAccessoryPicture(Transform* portrait, const std::string& kind, const AccessoryColours& colours,
                         bool behind) {
    auto it = Pictures().find(kind);
    // No log line here: an unknown name is reported when AddAccessory meets it on the figure.
    if (kind.empty() || it == Pictures().end()) return;
    int n = 0;
    for (const Flat& f : it->second) {
        // Filtered before the numbering, and n starts from 0 in each call. An accessory with
        // shapes on both sides would therefore get two images named with 0, one from each call; no
        // present row mixes sides.
        if (f.behind != behind) continue;
        // The formatted name is a temporary that lives to the end of this statement, so its
        // pointer is good for the call and no longer.
        Image* img = UiImage(portrait, fmt::format("{}{}", kind, n++).c_str(), f.min, f.max,
                             ColourOf(f.role, colours));
        img->shape = f.shape;
        // The picture is decoration: it must not catch the taps meant for the tile beneath it.
        img->raycastTarget = false;
    }
}

}  // namespace Content
