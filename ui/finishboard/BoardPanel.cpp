/*
 * Builds in code the interface and the set pieces of the building board. BuildBoardPanel makes the
 * joystick and done button and leaves them on BoardPanel, where a board picks them up when it is
 * enabled. BoardFrame and Plot assemble the world side and fill in the fields that
 * BuildingFinishBoard and ItemBuildingFinish expect from their template. The same two helpers
 * serve both the registered templates and the board built with its plots in place, so a change in
 * them shows in both.
 */
#include "ui/finishboard/BoardPanel.h"

#include <fmt/format.h>

#include "content/Layers.h"
#include "content/Parts.h"
#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextMesh.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Joystick.h"
#include "engine/gui/RectTransform.h"
#include "engine/physics/Collider.h"
#include "game/Tags.h"
#include "game/TemplateNames.h"
#include "ui/finishboard/BuildingFinishBoard.h"
#include "ui/finishboard/ItemBuildingFinish.h"

namespace {
// The panel that woke last; Instance returns null before the first one wakes and after it is
// destroyed.
Handle<BoardPanel> s_panel;

}  // namespace

BoardPanel* BoardPanel::Instance() {
    return s_panel.get();
}

void BoardPanel::Awake() {
    s_panel = this;
}

void BoardPanel::OnDestroy() {
    // Clears the entry only if it is still this panel's, so a newer panel that has already woken
    // stays registered when the old one goes.
    if (s_panel.get() == this) s_panel = Handle<BoardPanel>();
}

namespace Screens {

using namespace Content;

void BuildBoardPanel(Transform* canvas) {
    RectTransform* holder = UiNode(canvas, "BoardDisplay", {0, 0}, {1, 1});
    auto* panel = holder->gameObject->AddComponent<BoardPanel>();
    RectTransform* display = UiPanel(holder->transform, "JoystickDisplay", Color::clear(), false);
    // BuildingFinishBoard::JoystickDisplay climbs two parents from the stick to find what to show
    // and hide. Exactly this one node must sit between them: an extra level would make it toggle
    // the holder and leave the done button on the screen.
    RectTransform* stickHolder = UiNode(display->transform, "StickHolder", {0, 0}, {1, 1});
    // The lower part of the screen takes the press; the ring comes under the finger.
    Image* area = UiImage(stickHolder->transform, "Joystick", {0, 0}, {1, 0.62f}, Color::clear());
    Image* ring =
        UiImage(area->transform, "Ring", {0.5f, 0.3f}, {0.5f, 0.3f}, {1, 1, 1, 0.28f}, {}, {300, 300});
    ring->shape = Image::Shape::Ellipse;
    // Ring and knob let the press through to the area behind them, which carries the Joystick.
    ring->raycastTarget = false;
    Image* knob =
        UiImage(ring->transform, "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1, 0.75f}, {}, {130, 130});
    knob->shape = Image::Shape::Ellipse;
    knob->raycastTarget = false;
    auto* stick = area->gameObject->AddComponent<Joystick>();
    stick->background = ring->rectTransform();
    stick->handle = knob->rectTransform();
    // Pushes up to a tenth of the stick's range count as no push, so a resting finger does not set
    // the runner walking.
    stick->deadZone = 0.1f;
    panel->joystick = stick;
    // Sits at 0.78 to 0.85 of the height, clear of the stick area that ends at 0.62, so a press on
    // it never starts a drag. Being under the display, it is hidden along with the stick.
    Button* done = UiButton(display->transform, "BtnDone", "完成 DONE", {0.62f, 0.78f}, {0.95f, 0.85f},
                            {0.25f, 0.75f, 0.4f, 1});
    // The board is looked up at the click rather than captured, because the panel is built without
    // knowing which board the runner will stand on.
    done->onClick.AddListener([] {
        if (BuildingFinishBoard* b = BuildingFinishBoard::Active()) b->DoneClick();
    });
    panel->doneButton = done;
}

namespace {

const Color kFloor{0.82f, 0.78f, 0.66f, 1};
const Color kFence{0.95f, 0.95f, 0.92f, 1};
const Color kGold{1, 0.82f, 0.2f, 1};
// A plot's origin is where the runner stands to pay; its building rises beside that spot, on the
// right, where the board's camera (behind and to the left) sees it past the runner.
const Vector3 kBuilding{2.1f, 0, 0.6f};

// Entry, walls and hint of a board of `width` x `length`, its front edge at the root's origin.
BuildingFinishBoard* BoardFrame(GameObject* root, float width, float length) {
    // The root carries the tag, the entry trigger and the board component together, since
    // OnTriggerExit arrives at the object that owns the trigger and measures the runner against
    // this transform.
    Transform* rt = root->transform();
    root->tag = Tags::BoardEntry;
    root->layer = Layers::Track;
    // Leaving this strip onto the board puts the runner on it.
    AddBox(root, {0, 5, 0.6f}, {width, 10, 1.2f}, true);
    auto* board = root->AddComponent<BuildingFinishBoard>();
    const float h = width * 0.5f;
    struct Wall {
        const char* name;
        Vector3 centre, size;
    };
    // Side and back walls are 0.4 thick and centred 0.2 outside the edge, so their inner faces lie
    // on it: at width 16, h is 8 and WallL spans x -8.4 to -8. The front wall spans z -0.5 to
    // -0.1, just behind the entry strip at z 0 to 1.2, so it can close without touching a runner
    // who has crossed the strip.
    const Wall walls[] = {{"WallL", {-h - 0.2f, 1.5f, length * 0.5f}, {0.4f, 3, length}},
                          {"WallR", {h + 0.2f, 1.5f, length * 0.5f}, {0.4f, 3, length}},
                          {"WallBack", {0, 1.5f, length + 0.2f}, {width, 3, 0.4f}},
                          {"WallFront", {0, 1.5f, -0.3f}, {width, 3, 0.4f}}};
    for (const Wall& w : walls) {
        GameObject* wall = Node(rt, w.name, w.centre);
        wall->layer = Layers::Obstacle;
        Collider* c = AddBox(wall, {}, w.size, false);
        // Walls start open, or the front one would stop the runner from coming in. The board
        // switches them on through m_BorderCollider once the runner has entered.
        c->SetEnabled(false);
        board->m_BorderCollider.push_back(c);
    }
    for (float side : {-1.0f, 1.0f})
        Part(rt, "Fence", PrimitiveType::Cube, {side * h, 0.35f, length * 0.5f}, {0.15f, 0.7f, length},
             kFence);
    Part(rt, "FenceBack", PrimitiveType::Cube, {0, 0.35f, length}, {width, 0.7f, 0.15f}, kFence);
    GameObject* hint = Node(rt, "Hint", {0, 2.6f, 2.5f});
    AddLabel(hint->transform(), "Text", "拖动移动 DRAG TO MOVE", {}, 0.32f, Color::white())->faceCamera =
        true;
    Part(hint->transform(), "Hand", PrimitiveType::Sphere, {0, -0.8f, 0}, {0.4f, 0.4f, 0.4f}, Color::white());
    SetLayerDeep(hint, Layers::Scenery);
    // Handed to the board, which shows it on enable and hides it at the first movement.
    board->m_TutHandle = hint;
    AddLabel(rt, "Sign", "建造 BUILD", {0, 4.5f, length + 0.3f}, 0.8f, kGold);
    return board;
}

// A building's stage: a body whose "_PERCENT" the plot fills (solid as far as it is paid, a ghost
// above), on a low trim.
Renderer* Stage(Transform* parent, const char* name, Vector3 size, Color wall, Color trim,
                GameObject*& model) {
    // The node goes back through `model` and the body's renderer through the return value: the
    // plot switches the first on and off and sets the fill on the second.
    model = Node(parent, name, kBuilding);
    // Raised by half its height so that it stands on the ground: a body 3.4 high is centred at
    // 1.7.
    GameObject* body =
        Part(model->transform(), "Body", PrimitiveType::Cube, {0, size.y * 0.5f, 0}, size, wall);
    auto* r = body->GetComponent<Renderer>();
    // 1 is the empty end of the range, matching the m_EndFill that Plot sets, so a new stage
    // starts unpaid.
    r->material()->SetFloat("_PERCENT", 1);
    Part(model->transform(), "Trim", PrimitiveType::Cube, {0, 0.08f, 0},
         {size.x + 0.2f, 0.16f, size.z + 0.2f}, trim);
    return r;
}

GameObject* Plot(int id) {
    GameObject* root = Node(nullptr, Templates::BuildingPlot(id));
    // The plot component sits on a child, not on the root, because finishing a stage shakes the
    // scale of its parent. With the root as that parent the whole plot shakes; placed directly
    // under the board, the item would shake the board.
    GameObject* item = Node(root->transform(), "Item");
    Transform* it = item->transform();
    item->layer = Layers::Track;
    // The paying zone is centred on the pad and reaches 1.5 to either side and 0.9 to front and
    // back.
    AddBox(item, {0, 1.5f, 0}, {3.0f, 3, 1.8f}, true);
    auto* plot = item->AddComponent<ItemBuildingFinish>();
    plot->m_IDItem = id;
    // Plot 3 is the one-stage court. ItemBuildingFinish derives its top level from this flag, so
    // the models and stars built below must agree with it: one for the court, three for the
    // others.
    plot->m_IsTenis = id == 3;
    // The fill runs downwards: 0 is a complete stage, 1 an empty one.
    plot->m_StartFill = 0;
    plot->m_EndFill = 1;
    Part(it, "Lot", PrimitiveType::Cube, kBuilding + Vector3{0, 0.03f, 0}, {3.0f, 0.06f, 3.0f},
         plot->m_IsTenis ? Color{0.3f, 0.6f, 0.35f, 1} : Color{0.62f, 0.58f, 0.5f, 1});
    // The spot to stand on: a green pad with a coin.
    Part(it, "Pad", PrimitiveType::Cylinder, {0, 0.03f, 0}, {1.6f, 0.03f, 1.6f}, {0.25f, 0.7f, 0.35f, 1});
    Part(it, "Coin", PrimitiveType::Cylinder, {0, 0.07f, 0}, {0.7f, 0.02f, 0.7f}, kGold);
    const Color walls[3] = {{0.95f, 0.88f, 0.7f, 1}, {0.75f, 0.85f, 0.95f, 1}, {0.9f, 0.9f, 0.92f, 1}};
    const Color trims[3] = {{0.75f, 0.3f, 0.2f, 1}, {0.3f, 0.4f, 0.6f, 1}, {0.25f, 0.25f, 0.3f, 1}};
    if (plot->m_IsTenis) {
        // A court with its clubhouse.
        GameObject* model = nullptr;
        // m_Mesh and m_ModelsItem are both indexed by stage, so each stage adds one entry to each,
        // in building order.
        plot->m_Mesh.push_back(
            Stage(it, "Court", {3.2f, 1.6f, 1.2f}, {0.95f, 0.95f, 0.95f, 1}, {0.2f, 0.5f, 0.3f, 1}, model));
        plot->m_ModelsItem.push_back(model);
    } else {
        const Vector3 sizes[3] = {{2, 1.6f, 2}, {2.4f, 3.4f, 2.4f}, {2.6f, 6, 2.6f}};
        const char* names[3] = {"Cottage", "House", "Tower"};
        for (int s = 0; s < 3; ++s) {
            GameObject* model = nullptr;
            plot->m_Mesh.push_back(Stage(it, names[s], sizes[s], walls[s], trims[s], model));
            plot->m_ModelsItem.push_back(model);
        }
    }
    GameObject* label = Node(it, "Status", kBuilding + Vector3{0, 3.9f, -1.6f});
    auto* text = label->AddComponent<TextMesh>();
    text->characterSize = 0.5f;
    text->faceCamera = true;
    text->color = kGold;
    plot->m_CurrStatusText = text;
    GameObject* stars = Node(it, "Stars", kBuilding + Vector3{0, 1.6f, -1.6f});
    for (int s = 0; s < (plot->m_IsTenis ? 1 : 3); ++s) {
        // No position is given because SetStars spreads the stars in a row each time the stage
        // changes.
        GameObject* star =
            Part(stars->transform(), "Star", PrimitiveType::Sphere, {}, {0.45f, 0.45f, 0.45f}, kGold);
        star->SetActive(false);
        plot->m_StarsObj.push_back(star);
    }
    GameObject* fx = Node(it, "StarFx", {0, 2, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->effectName = "Stars";
    ps->startColor = kGold;
    // One burst per finished stage, started by the plot; it must neither repeat nor go off when
    // the plot appears.
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 1.2f;
    ps->startLifetime = 1;
    ps->burstCount = 24;
    ps->startSpeed = 3;
    plot->m_StarFx = ps;
    return root;
}

GameObject* Board() {
    const float width = 16, length = 16;
    GameObject* root = Node(nullptr, Templates::BuildingBoard);
    // One unit thick and centred at -0.5, which puts the walking surface at y 0, level with the
    // pads and the buildings' feet.
    GameObject* floor = Part(root->transform(), "Floor", PrimitiveType::Cube, {0, -0.5f, length * 0.5f},
                             {width, 1, length}, kFloor);
    floor->layer = Layers::Ground;
    AddBox(floor, {}, Vector3::one(), false);
    Texture(floor, "paving", TexturePattern::Grid, {6, 6});
    BoardFrame(root, width, length);
    return root;
}

}  // namespace

// Registers builders, not objects: each run of a builder makes a new board or plot. The board
// template comes without plots.
void AddBoardTemplates(const AddSetPiece& add) {
    add(Templates::BuildingBoard, [] { return Board(); });
    for (int id = 0; id < Templates::kBoardPlots; ++id)
        add(Templates::BuildingPlot(id), [id] { return Plot(id); });
}

// Lays no floor of its own, unlike the board template, so the ground has to come from what it is
// placed on.
GameObject* BuildBoardWithPlots(Transform* parent, float width, float length) {
    GameObject* root = Node(parent, Templates::BuildingBoard);
    BoardFrame(root, width, length);
    // Two rows of two, scaled to the board. At 16 x 16 the plots stand at x -4 and 4, z 5.6 and
    // 12.48; a right-hand lot then reaches x 4 + 2.1 + 1.5 = 7.6, still inside the edge at 8. The
    // loop below indexes this by plot id, so a higher kBoardPlots needs more spots.
    const Vector3 spots[4] = {{-width * 0.25f, 0, length * 0.35f},
                              {width * 0.25f, 0, length * 0.35f},
                              {-width * 0.25f, 0, length * 0.78f},
                              {width * 0.25f, 0, length * 0.78f}};
    for (int id = 0; id < Templates::kBoardPlots; ++id) {
        GameObject* plot = Plot(id);
        // Attached without keeping the world position, then placed relative to the board's root.
        plot->transform()->SetParent(root->transform(), false);
        plot->transform()->SetLocalPosition(spots[id]);
    }
    return root;
}

}  // namespace Screens
