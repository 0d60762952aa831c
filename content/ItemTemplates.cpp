// Money items, bad items and the gates of every category. All of them are "Item" triggers whose
// ObjectItem says how much money they add or take.
#include <fmt/format.h>

#include "content/Layers.h"
#include "content/Parts.h"
#include "content/Tables.h"
#include "content/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/TextMesh.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "game/Tags.h"
#include "game/TemplateNames.h"
#include "game/track/GateCategories.h"
#include "game/track/SelectObject.h"
#include "game/track/TrackItems.h"

namespace Content {

namespace {

// Adds only the visible parts; the trigger and the amount belong to BuildItem. The look is matched
// by exact text, and a word that matches no branch ends in the last one, so a misspelt look in the
// table appears as a tax sheet without an error.
void ItemLook(Transform* t, const ItemRow& row) {
    const Color c = row.color;
    const std::string& look = row.look;
    if (look == "note" || look == "notes") {
        int n = look == "note" ? 1 : 2;
        for (int i = 0; i < n; ++i) {
            GameObject* note = Part(t, "Note", PrimitiveType::Cube, {0, i * 0.08f, 0}, {0.9f, 0.05f, 0.45f},
                                    c, {0, i * 25.0f, 0});
            // The band is a child of the note, so its numbers are scaled by the note's size: a
            // depth of 1.02 becomes about 0.46, just past the note's 0.45 edges.
            Part(note->transform(), "Band", PrimitiveType::Cube, {0, 0.6f, 0}, {0.2f, 0.3f, 1.02f},
                 {0.85f, 0.95f, 0.85f, 1});
        }
    } else if (look == "wad") {
        // Notes 0.08 thick are stacked 0.09 apart, from -0.2 up to 0.16, each turned 7 degrees
        // further, so the last stands at 28.
        for (int i = 0; i < 5; ++i)
            Part(t, "Note", PrimitiveType::Cube, {0, -0.2f + i * 0.09f, 0}, {0.9f, 0.08f, 0.45f}, c,
                 {0, i * 7.0f, 0});
        Part(t, "Band", PrimitiveType::Cube, {0, 0, 0}, {0.15f, 0.5f, 0.48f}, {0.95f, 0.85f, 0.3f, 1});
    } else if (look == "case") {
        Part(t, "Case", PrimitiveType::Cube, {}, {1.0f, 0.7f, 0.28f}, c);
        Part(t, "Handle", PrimitiveType::Cube, {0, 0.42f, 0}, {0.35f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f, 1});
        Part(t, "Dollar", PrimitiveType::Cube, {0, 0, -0.15f}, {0.3f, 0.3f, 0.02f}, {0.95f, 0.8f, 0.2f, 1});
    } else if (look == "gold") {
        // The middle bar is lifted by 0.22, just clear of the 0.2 tall outer bars, which gives a
        // small pyramid.
        for (int i = 0; i < 3; ++i)
            Part(t, "Bar", PrimitiveType::Cube, {(i - 1) * 0.36f, i == 1 ? 0.22f : 0, 0}, {0.34f, 0.2f, 0.6f},
                 c);
    } else if (look == "bottle") {
        Part(t, "Bottle", PrimitiveType::Cylinder, {0, -0.1f, 0}, {0.36f, 0.4f, 0.36f}, c);
        Part(t, "Neck", PrimitiveType::Cylinder, {0, 0.45f, 0}, {0.14f, 0.16f, 0.14f}, c);
        Part(t, "Label", PrimitiveType::Cube, {0, -0.1f, -0.17f}, {0.3f, 0.25f, 0.02f},
             {0.95f, 0.95f, 0.85f, 1});
    } else if (look == "burger") {
        Part(t, "BunTop", PrimitiveType::Sphere, {0, 0.15f, 0}, {0.8f, 0.35f, 0.8f}, c);
        Part(t, "Patty", PrimitiveType::Cylinder, {0, -0.05f, 0}, {0.82f, 0.06f, 0.82f},
             {0.4f, 0.22f, 0.1f, 1});
        Part(t, "BunLow", PrimitiveType::Cylinder, {0, -0.18f, 0}, {0.78f, 0.08f, 0.78f}, c);
    } else if (look == "dice") {
        Part(t, "Dice", PrimitiveType::Cube, {}, {0.6f, 0.6f, 0.6f}, c, {20, 30, 10});
        Part(t, "Dot", PrimitiveType::Sphere, {0, 0, -0.31f}, {0.12f, 0.12f, 0.02f}, Color::black());
    } else {
        // Sheet, stamp and text step towards -z: the sheet's face is at -0.02, the stamp's at
        // -0.04 and the text at -0.05. Equal depths would make them flicker.
        Part(t, "Paper", PrimitiveType::Cube, {}, {0.7f, 0.9f, 0.04f}, Color::white());
        Part(t, "Stamp", PrimitiveType::Cube, {0, 0.1f, -0.03f}, {0.5f, 0.3f, 0.02f}, c);
        AddLabel(t, "Text", "TAX", {0, 0.1f, -0.05f}, 0.15f, Color::white());
    }
}

GameObject* BuildItem(const ItemRow& row) {
    GameObject* root = Node(nullptr, row.name);
    Mark(root, Tags::Item, Layers::Track);
    AddBox(root, {}, {1.3f, 1.4f, 1.0f}, true);
    auto* item = root->AddComponent<ObjectItem>();
    item->moneyUpdate = row.amount;
    item->nameSound = row.sound;
    ItemLook(root->transform(), row);
    return root;
}

// The category comes twice: row.category is the name, used for the template and the label, and
// category is its number, already looked up by AddGateTemplates.
GameObject* BuildGate(const GateRow& row, int category) {
    const float w = Tables().track.roadWidth;
    const float h = 3.4f;
    GameObject* root = Node(nullptr, Templates::Gate(row.category));
    Mark(root, Tags::Item, Layers::Track);
    AddBox(root, {0, h * 0.5f, 0}, {w, h, 0.6f}, true);
    auto* item = root->AddComponent<ObjectItem>();
    item->moneyUpdate = row.amount;
    item->nameSound = row.sound;

    Transform* t = root->transform();
    // Zero counts as good, so such a gate is green and reads "+0".
    const bool good = row.amount >= 0;
    const Color frame = good ? Color{0.2f, 0.75f, 0.35f, 1} : Color{0.85f, 0.2f, 0.2f, 1};
    // With h at 3.4 the posts run from 0 to 3.8 and the beam from 3.5 to 4.4, so they overlap. The
    // beam is 0.3 wider than the road to end flush with the posts' outer sides.
    Part(t, "PostL", PrimitiveType::Cube, {-w * 0.5f, h * 0.5f + 0.2f, 0}, {0.3f, h + 0.4f, 0.3f}, frame);
    Part(t, "PostR", PrimitiveType::Cube, {w * 0.5f, h * 0.5f + 0.2f, 0}, {0.3f, h + 0.4f, 0.3f}, frame);
    Part(t, "Beam", PrimitiveType::Cube, {0, h + 0.55f, 0}, {w + 0.3f, 0.9f, 0.3f}, frame);
    // A copy, so that only the pane becomes see-through; the icon below still uses the row's own
    // alpha.
    Color glass = row.color;
    glass.a = 0.45f;
    Part(t, "Panel", PrimitiveType::Cube, {0, h * 0.5f, 0}, {w - 0.3f, h, 0.05f}, glass);
    Part(t, "Icon", PrimitiveType::Sphere, {0, h * 0.55f, -0.06f}, {0.9f, 0.9f, 0.05f}, row.color);

    auto* select = root->AddComponent<SelectObject>();
    // The cast checks nothing, so GateCategories must number the categories in the same order as
    // NameObject.
    select->nameObject = static_cast<NameObject>(category);
    select->text = AddLabel(t, "Label", row.category, {0, h + 0.55f, -0.17f}, 0.45f, Color::white());
    // The format writes the sign for gains too: 50 gives "+50" and -30 gives "-30".
    AddLabel(t, "Amount", fmt::format("{:+}", row.amount), {0, h * 0.55f, -0.1f}, 0.4f,
             good ? Color{0.9f, 1, 0.9f, 1} : Color{1, 0.9f, 0.9f, 1});
    return root;
}

}  // namespace

void AddItemTemplates(const AddTemplate& add) {
    // The row is captured by value, so the builder keeps its own copy whenever it is run.
    for (const ItemRow& row : Tables().items) add(row.name, [row] { return BuildItem(row); });
}

void AddGateTemplates(const AddTemplate& add) {
    for (const GateRow& row : Tables().gates) {
        int category = GateCategories::Index(row.category);
        if (category < 0) {
            Debug::LogError(
                fmt::format("templates: gate category '{}' is not a known category; skipped", row.category));
            // Only this row is dropped and the remaining gates are still added. A negative index
            // must not reach the cast in BuildGate.
            continue;
        }
        add(Templates::Gate(row.category), [row, category] { return BuildGate(row, category); });
    }
}

}  // namespace Content
