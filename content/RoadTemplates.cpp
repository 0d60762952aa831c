// Road pieces, the triggers the level builder and the runner read (turns, finish line, tutorial,
// death zones), module anchors and roadside props.
#include "content/Layers.h"
#include "content/Parts.h"
#include "content/Tables.h"
#include "content/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/Collider.h"
#include "game/Tags.h"
#include "game/TemplateNames.h"

namespace Content {

namespace {

// A unit slab whose top is at y = 0.5; the map scales it to (width, thickness, length).
GameObject* RoadPiece(const char* name, bool stripes) {
    const TrackTable& t = Tables().track;
    // Renderer and collider are both one unit in size on the root, so a single scale set there
    // stretches them together.
    GameObject* root = Part(nullptr, name, PrimitiveType::Cube, {}, Vector3::one(), {0.43f, 0.44f, 0.46f, 1});
    root->layer = Layers::Ground;
    AddBox(root, {}, Vector3::one(), false);
    if (stripes) {
        // Under a child without a renderer, so the level's ground material leaves them white.
        GameObject* deco = Node(root->transform(), "Deco");
        // In the slab's local units, centre 0.505 and height 0.01 put the stripe from 0.5 to 0.51,
        // resting on the top face. It scales with the slab: at width 6 it is 0.15 wide and its
        // centre lies 0.3 inside the edge.
        Part(deco->transform(), "StripeL", PrimitiveType::Cube, {-0.45f, 0.505f, 0}, {0.025f, 0.01f, 1},
             t.roadStripe);
        Part(deco->transform(), "StripeR", PrimitiveType::Cube, {0.45f, 0.505f, 0}, {0.025f, 0.01f, 1},
             t.roadStripe);
    }
    return root;
}

// A trigger tall enough that a runner flying high still meets it.
GameObject* TallTrigger(const char* name, const char* tag, float width) {
    GameObject* root = Node(nullptr, name);
    Mark(root, tag, Layers::Track);
    // The box reaches from y = -5 to y = 35 (centre 15, height 40) and is only 0.4 deep along the
    // road.
    AddBox(root, {0, 15, 0}, {width, 40, 0.4f}, true);
    return root;
}

// Adds a floor arrow to a trigger as wide as the road. The side factor mirrors the x offsets: for
// a right turn the shaft runs from -1.1 to 0.3 and the head is centred at 0.45; for a left turn
// the signs swap.
GameObject* TurnTrigger(const char* name, const char* tag, bool right) {
    GameObject* root = TallTrigger(name, tag, Tables().track.roadWidth);
    // A floor arrow pointing the new way, a little before the corner.
    float side = right ? 1.0f : -1.0f;
    Color c{1, 0.85f, 0.2f, 1};
    GameObject* arrow = Node(root->transform(), "Arrow", {0, 0.02f, -2.2f});
    Part(arrow->transform(), "Shaft", PrimitiveType::Cube, {-0.4f * side, 0, 0}, {1.4f, 0.02f, 0.35f}, c);
    // A square turned 45 degrees about y, so one corner points along the turn and the mirrored
    // arrow needs no other angle.
    Part(arrow->transform(), "Head", PrimitiveType::Cube, {0.45f * side, 0, 0}, {0.6f, 0.02f, 0.6f}, c,
         {0, 45, 0});
    return root;
}

GameObject* FinishLine() {
    float w = Tables().track.roadWidth;
    // Two units wider than the road, one on each side, so a runner at the very edge still crosses
    // it.
    GameObject* root = TallTrigger("IsWin", Tags::IsWin, w + 2);
    GameObject* strip = Node(root->transform(), "Checker", {0, 0.01f, 0});
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        for (int row = 0; row < 2; ++row) {
            // Neighbours differ along both axes: tile 0 is dark in row 0 and white in row 1, and
            // tile 1 the other way round.
            bool dark = ((i + row) % 2) == 0;
            Part(strip->transform(), "Tile", PrimitiveType::Cube,
                 {-w * 0.5f + (i + 0.5f) * w / n, 0, (row - 0.5f) * 0.5f}, {w / n, 0.02f, 0.5f},
                 dark ? Color{0.1f, 0.1f, 0.1f, 1} : Color::white());
        }
    }
    Color post{0.95f, 0.95f, 0.95f, 1};
    Part(root->transform(), "PostL", PrimitiveType::Cylinder, {-w * 0.5f - 0.4f, 2.2f, 0}, {0.3f, 2.2f, 0.3f},
         post);
    Part(root->transform(), "PostR", PrimitiveType::Cylinder, {w * 0.5f + 0.4f, 2.2f, 0}, {0.3f, 2.2f, 0.3f},
         post);
    Part(root->transform(), "Banner", PrimitiveType::Cube, {0, 4.6f, 0}, {w + 1.4f, 0.8f, 0.2f},
         {0.9f, 0.2f, 0.2f, 1});
    // The banner's front face is at z = -0.1; the label stands 0.02 before it so that the cube
    // does not hide it.
    AddLabel(root->transform(), "Label", "FINISH", {0, 4.6f, -0.12f}, 0.45f, Color::white());
    return root;
}

GameObject* Tutorial() {
    GameObject* root = Node(nullptr, "TutStart");
    Mark(root, Tags::TutStart, Layers::Track);
    AddBox(root, {0, 4, 0}, {Tables().track.roadWidth, 8, 0.4f}, true);
    // Alpha 0.8 makes SharedMaterial return a transparent material.
    Color c{1, 1, 1, 0.8f};
    Part(root->transform(), "Palm", PrimitiveType::Sphere, {0, 0.03f, 1.5f}, {0.7f, 0.04f, 0.8f}, c);
    Part(root->transform(), "Finger", PrimitiveType::Cube, {0, 0.03f, 2.1f}, {0.2f, 0.04f, 0.6f}, c);
    return root;
}

// A unit box below a gap in the road: the map scales it to the gap.
GameObject* DeadZone() {
    GameObject* root = Node(nullptr, "DeadZone");
    Mark(root, Tags::Dead, Layers::Track);
    AddBox(root, {}, Vector3::one(), true);
    // Visual only: the slab's top, at 0.5, is level with the top of the trigger box.
    Part(root->transform(), "Void", PrimitiveType::Cube, {0, 0.45f, 0}, {1, 0.1f, 1},
         Tables().track.deadColor);
    return root;
}

GameObject* Prop(const char* name) {
    GameObject* root = Node(nullptr, name);
    Transform* t = root->transform();
    // A std::string makes the comparisons below compare text; on bare char pointers == would
    // compare addresses. A name that matches no branch yields an empty root.
    std::string n = name;
    if (n == Templates::PropTree) {
        Part(t, "Trunk", PrimitiveType::Cylinder, {0, 1, 0}, {0.35f, 1, 0.35f}, {0.45f, 0.3f, 0.18f, 1});
        Part(t, "Crown", PrimitiveType::Sphere, {0, 2.6f, 0}, {2.2f, 2.2f, 2.2f}, {0.25f, 0.6f, 0.25f, 1});
        Part(t, "Top", PrimitiveType::Sphere, {0, 3.5f, 0}, {1.4f, 1.4f, 1.4f}, {0.3f, 0.68f, 0.3f, 1});
    } else if (n == Templates::PropLamp) {
        Part(t, "Pole", PrimitiveType::Cylinder, {0, 2, 0}, {0.15f, 2, 0.15f}, {0.2f, 0.2f, 0.22f, 1});
        Part(t, "Arm", PrimitiveType::Cube, {-0.4f, 3.95f, 0}, {0.9f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.22f, 1});
        Part(t, "Lamp", PrimitiveType::Sphere, {-0.8f, 3.8f, 0}, {0.35f, 0.25f, 0.35f}, {1, 0.95f, 0.7f, 1});
    } else if (n == Templates::PropBush) {
        Part(t, "Bush", PrimitiveType::Sphere, {0, 0.5f, 0}, {1.4f, 1, 1.2f}, {0.3f, 0.55f, 0.25f, 1});
    } else if (n == Templates::PropRock) {
        Part(t, "Rock", PrimitiveType::Sphere, {0, 0.3f, 0}, {1.2f, 0.7f, 1}, {0.55f, 0.55f, 0.58f, 1});
    } else if (n == Templates::PropSign) {
        Part(t, "Post", PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.12f, 1.2f, 0.12f}, {0.4f, 0.4f, 0.4f, 1});
        Part(t, "Board", PrimitiveType::Cube, {0, 2.6f, 0}, {1.8f, 1, 0.1f}, {0.2f, 0.5f, 0.9f, 1});
        AddLabel(t, "Text", "$$$", {0, 2.6f, -0.06f}, 0.5f, Color::white());
    }
    // Has to follow the branches, since it reaches only children that already exist.
    SetLayerDeep(root, Layers::Scenery);
    return root;
}

}  // namespace

// Hands over one builder for each template name; each run of a builder makes a new object tree.
// The props share a loop, whose lambda copies name because the loop variable ends with its
// iteration.
void AddRoadTemplates(const AddTemplate& add) {
    add(Templates::Ground, [] { return RoadPiece(Templates::Ground, true); });
    add(Templates::Rotate, [] { return RoadPiece(Templates::Rotate, false); });
    add(Templates::TurnLeft, [] { return TurnTrigger(Templates::TurnLeft, Tags::TurnLeft, false); });
    add(Templates::TurnRight, [] { return TurnTrigger(Templates::TurnRight, Tags::TurnRight, true); });
    add(Templates::IsWin, [] { return FinishLine(); });
    add(Templates::TutStart, [] { return Tutorial(); });
    add(Templates::DeadZone, [] { return DeadZone(); });
    add(Templates::Stage, [] { return Node(nullptr, Templates::Stage); });
    for (const char* name : {Templates::PropTree, Templates::PropLamp, Templates::PropBush,
                             Templates::PropRock, Templates::PropSign})
        add(name, [name] { return Prop(name); });
}

}  // namespace Content
