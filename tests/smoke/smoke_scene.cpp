// Renders a scene of known objects in a window and writes a screenshot, then prints where the test
// should look: "point NAME X Y" and "region NAME X0 Y0 X1 Y1", image pixels with y down.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PrimitiveRig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/TextMesh.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/gui/Text.h"
#include "render/Window.h"

namespace {

// Makes one coloured primitive with a material of its own, named after the object. Callers that
// want many objects on one material replace it afterwards through the returned renderer; the
// colour they pass then has no effect.
MeshRenderer* Shape(const char* name, PrimitiveType type, Vector3 pos, Vector3 scale, Color color,
                    const char* texture = "", TexturePattern pattern = TexturePattern::Checker) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->primitive = type;
    auto m = Material::Create(name, color);
    m->mainTexture = texture;
    m->mainTexturePattern = pattern;
    r->SetSharedMaterial(m);
    return r;
}

// Sets size and position and leaves anchors and pivot at their defaults. An element tied to an
// edge, such as TopBar, is built by hand instead.
RectTransform* Element(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// The text fills its panel through stretched anchors, so it needs no size of its own and stays
// centred when the panel changes. It is left out of raycasts, so that it does not stand in front
// of the panel for the pointer.
Text* Label(Transform* panel, const char* text, int size, Color color) {
    RectTransform* rt = RectTransform::CreateObject("Label", panel);
    rt->SetAnchorsStretch();
    auto* t = rt->gameObject->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// The positions here are repeated as plain numbers in main, which projects them to tell the test
// where to look. Moving a cube, the label or a named canvas element means checking those lines
// too. The Scene argument is unused and is there for the signature RegisterScene takes.
void BuildScene(Scene&) {
    // The one camera of the scene; main fetches it through Camera::main() after the run to project
    // its points.
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 4, -9});
    cam->transform()->SetEulerAngles({18, 0, 0});
    cam->AddComponent<Camera>();

    auto* light = GameObject::Create("Directional Light")->AddComponent<Light>();
    light->transform->SetEulerAngles({50, -30, 0});
    light->shadows = LightShadows::Soft;
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = {0.5f, 0.5f, 0.5f, 1};
    RenderSettings::ambientEquatorColor = {0.45f, 0.45f, 0.45f, 1};
    RenderSettings::ambientGroundColor = {0.3f, 0.3f, 0.3f, 1};
    RenderSettings::skybox = {.name = "Sky_Day"};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {0.74f, 0.87f, 0.98f, 1};
    RenderSettings::fogStartDistance = 25;
    RenderSettings::fogEndDistance = 80;

    Shape("Ground", PrimitiveType::Plane, {0, 0, 10}, {2, 1, 4}, {0.85f, 0.85f, 0.85f, 1}, "grid",
          TexturePattern::Grid);
    // The cubes are 1.5 high with centres at 0.75, so they stand on y = 0. At x = -2.2 and 0 they
    // leave a gap from -1.45 to -0.75, and its middle, -1.1, is the "gap" point printed by main.
    Shape("Red", PrimitiveType::Cube, {-2.2f, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, {1, 0, 0, 1});
    Shape("Green", PrimitiveType::Cube, {0, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, {0, 1, 0, 1});
    Shape("Blue", PrimitiveType::Cube, {2.2f, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, {0, 0, 1, 1});
    Shape("Sphere", PrimitiveType::Sphere, {-3, 0.6f, 4}, {1.2f, 1.2f, 1.2f}, {1, 0.6f, 0.1f, 1});
    Shape("Capsule", PrimitiveType::Capsule, {-1, 1, 4}, {0.8f, 0.5f, 0.8f}, {0.9f, 0.9f, 0.9f, 1});
    Shape("Cylinder", PrimitiveType::Cylinder, {1, 0.5f, 4}, {0.8f, 0.5f, 0.8f}, {0.6f, 0.3f, 0.9f, 1});
    // An alpha of 0.45 makes this the see-through shape of the scene.
    Shape("Glass", PrimitiveType::Sphere, {3, 1, 4}, {1.4f, 1.4f, 1.4f}, {1, 1, 1, 0.45f});
    // A row of identical pieces, drawn as one instanced batch.
    auto note = Material::Create("Note", {0.35f, 0.8f, 0.4f, 1});
    // The row runs from -3.9 to -3.9 + 0.2 * 39 = 3.9, so it is centred. Pieces 0.18 wide at steps
    // of 0.2 leave gaps of 0.02.
    for (int i = 0; i < 40; ++i) {
        auto* r = Shape("Note", PrimitiveType::Cube, {-3.9f + 0.2f * i, 0.05f, 7}, {0.18f, 0.1f, 0.4f}, {});
        // Sharing one material is what lets the pieces go into one batch; the materials made by
        // Shape would differ from piece to piece.
        r->SetSharedMaterial(note);
    }

    auto* labelObj = GameObject::Create("LevelLabel");
    // Main projects this same point and prints a fixed box around it as "label3d".
    labelObj->transform()->SetPosition({0, 2.4f, 0});
    auto* label = labelObj->AddComponent<TextMesh>();
    label->text = "关卡 7";
    label->color = {0.55f, 0, 0.1f, 1};
    label->characterSize = 0.1f;
    label->fontSize = 60;
    label->faceCamera = true;

    auto* fx = GameObject::Create("StarFx");
    // Placed above the blue cube, whose top is at 1.5, and slightly behind it.
    fx->transform()->SetPosition({2.2f, 2.2f, 1});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->effectName = "StarBurst";
    ps->look.colors[0] = {1, 0.95f, 0.5f, 1};
    ps->look.colors[2] = {0.6f, 0.9f, 1, 1};
    ps->look.colorCount = 3;
    ps->look.axis = ParticleLook::Axis::Sphere;
    ps->look.drag = 2;
    ps->startSize = 0.25f;
    ps->startSpeed = 2;
    ps->startLifetime = 1;
    ps->duration = 1;

    RectTransform* canvas = RectTransform::CreateObject("Canvas");
    canvas->gameObject->AddComponent<Canvas>();
    RectTransform* bar = RectTransform::CreateObject("TopBar", canvas->transform);
    // Both anchors lie on the top edge and span its full width, so a width delta of 0 means as
    // wide as the canvas. With the pivot at the top, the 160 of height extends downwards from the
    // edge.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 160});
    bar->SetAnchoredPosition({0, 0});
    bar->gameObject->AddComponent<Image>()->color = {1, 0.85f, 0.1f, 1};

    // The panels are 480 wide and centred at -260 and 260, so they cover -500 to -20 and 20 to 500
    // and do not overlap.
    auto* panelA = Element("PanelA", canvas->transform, {-260, 520}, {480, 200});
    panelA->gameObject->AddComponent<Image>()->color = {0.1f, 0.12f, 0.3f, 1};
    Label(panelA->transform, "亿万富翁", 90, Color::white());
    // Same size, colours and font size as PanelA, so the text is all that sets the two printed
    // regions apart.
    auto* panelB = Element("PanelB", canvas->transform, {260, 520}, {480, 200});
    panelB->gameObject->AddComponent<Image>()->color = {0.1f, 0.12f, 0.3f, 1};
    Label(panelB->transform, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 90, Color::white());

    auto* dial = Element("Dial", canvas->transform, {-330, -720}, {240, 240});
    auto* dialImg = dial->gameObject->AddComponent<Image>();
    dialImg->shape = Image::Shape::Ellipse;
    dialImg->color = {1, 0, 1, 1};
    dialImg->type = Image::Type::Filled;
    dialImg->fillMethod = Image::FillMethod::Radial360;
    dialImg->fillOrigin = Image::Origin360Top;
    // Half of the ellipse is drawn, starting from the top; the rest of its 240 by 240 box shows
    // what lies behind it.
    dialImg->SetFillAmount(0.5f);

    auto* track = Element("BarBack", canvas->transform, {230, -720}, {440, 70});
    track->gameObject->AddComponent<Image>()->color = {0.15f, 0.15f, 0.15f, 1};
    // The fill has exactly the box of the track and is created after it, so that it lies on top. A
    // quarter of 440 is 110 units of fill, with 330 of dark track left to see.
    auto* fill = Element("BarFill", canvas->transform, {230, -720}, {440, 70});
    auto* fillImg = fill->gameObject->AddComponent<Image>();
    fillImg->color = {0, 0.9f, 0.9f, 1};
    fillImg->type = Image::Type::Filled;
    fillImg->fillMethod = Image::FillMethod::Horizontal;
    fillImg->SetFillAmount(0.25f);
}

// A moment of a run, for looking at: the road with banknotes and gates, the runner with its status
// label, characters in their poses, finish cubes, and the in-level display.
const char* kPoses = R"({"states": [
  {"name": "Run", "length": 0.8, "loop": true}, {"name": "Idle", "length": 2, "loop": true},
  {"name": "Dance", "length": 1.2, "loop": true}, {"name": "Victory", "length": 1, "loop": true},
  {"name": "Fighting Idle", "length": 1, "loop": true}, {"name": "Propose", "length": 1},
  {"name": "SadWalk", "length": 1.2, "loop": true}, {"name": "Clap", "length": 1, "loop": true},
  {"name": "Fly", "length": 1, "loop": true}, {"name": "Idle_Texting", "length": 2, "loop": true}]})";

// Maps state names to poses. A name has to be spelled the same here, in kPoses and in the calls to
// Character, though the pose may be called something else: "Fighting Idle" uses Guard. The rigs
// hold a pointer to this table, so it must live as long as they do.
const PrimitiveRig::PoseTable kShowcasePoses = {{"Run", PrimitiveRig::Pose::Run},
                                                {"Idle", PrimitiveRig::Pose::Idle},
                                                {"Dance", PrimitiveRig::Pose::Dance},
                                                {"Victory", PrimitiveRig::Pose::Victory},
                                                {"Fighting Idle", PrimitiveRig::Pose::Guard},
                                                {"Propose", PrimitiveRig::Pose::Propose},
                                                {"SadWalk", PrimitiveRig::Pose::SadWalk},
                                                {"Clap", PrimitiveRig::Pose::Clap},
                                                {"Fly", PrimitiveRig::Pose::Fly},
                                                {"Idle_Texting", PrimitiveRig::Pose::Texting}};

// Puts together one posed figure: the animator with the shared controller first, then the body
// built from the look, then the starting state.
GameObject* Character(const char* name, Vector3 pos, float yaw, const char* state, const RigLook& look) {
    // Parsed on the first call and shared by all later figures.
    static auto controller = AnimatorController::Parse(kPoses, "showcase");
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles({0, yaw, 0});
    // Declared outside the block because Play is called on it after the scope has closed.
    Animator* anim;
    {
        // The controller is assigned before the scope closes, so the animator is not finished
        // without one.
        ConstructionScope scope;
        anim = go->AddComponent<Animator>();
        anim->runtimeAnimatorController = controller;
    }
    PrimitiveRig::Build(go, look)->poses = &kShowcasePoses;
    // Starts the state at a fraction taken from x, so that figures at different places are out of
    // step. floor keeps it between 0 and 1 for negative x too: -3.6 gives -0.468 + 1 = 0.532.
    // Figures with the same x start at the same fraction.
    anim->Play(state, 0, static_cast<float>(pos.x * 0.13f - std::floor(pos.x * 0.13f)));
    return go;
}

// Text standing in the world and turned to the camera. The font size stays at 60 and the size
// argument goes to characterSize, which is what sets the labels apart.
TextMesh* Label3d(const char* text, Vector3 pos, Color color, float size) {
    auto* go = GameObject::Create("Label");
    go->transform()->SetPosition(pos);
    auto* t = go->AddComponent<TextMesh>();
    t->text = text;
    t->color = color;
    t->characterSize = size;
    t->fontSize = 60;
    t->faceCamera = true;
    return t;
}

// This scene is for looking at: main returns before it prints any points, so things can be moved
// here without touching the numbers there.
void BuildShowcase(Scene&) {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    // Shares its x of -1.1 with the runner, which keeps the runner in the middle of the picture.
    cam->transform()->SetPosition({-1.1f, 6.5f, -8.5f});
    cam->transform()->SetEulerAngles({25, 0, 0});
    cam->AddComponent<Camera>()->fieldOfView = 60;
    auto* light = GameObject::Create("Directional Light")->AddComponent<Light>();
    light->transform->SetEulerAngles({50, -30, 0});
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.6f;
    RenderSettings::ambientSkyColor = {0.62f, 0.66f, 0.75f, 1};
    RenderSettings::ambientEquatorColor = {0.55f, 0.55f, 0.58f, 1};
    RenderSettings::ambientGroundColor = {0.4f, 0.38f, 0.36f, 1};
    RenderSettings::skybox = {.name = "Sky_Sunset",
                              .top = {0.36f, 0.32f, 0.62f, 1},
                              .horizon = {1, 0.64f, 0.46f, 1},
                              .bottom = {0.96f, 0.77f, 0.62f, 1}};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {1.0f, 0.7f, 0.55f, 1};
    RenderSettings::fogStartDistance = 30;
    RenderSettings::fogEndDistance = 110;

    // The road's top is at -0.25 + 0.25 = 0, so grass at -0.05 lies just below it and the two
    // surfaces do not flicker into each other.
    Shape("Grass", PrimitiveType::Plane, {0, -0.05f, 40}, {12, 1, 12}, {0.55f, 0.75f, 0.45f, 1}, "grass",
          TexturePattern::Grass);
    auto* road = Shape("Road", PrimitiveType::Cube, {0, -0.25f, 40}, {5, 0.5f, 100}, {0.9f, 0.9f, 0.92f, 1},
                       "road", TexturePattern::Road);
    // 25 repeats over a length of 100 make one repeat of the texture every 4 units.
    road->material()->mainTextureScale = {1, 25};
    auto note = Material::Create("Note", Color::white());
    note->mainTexture = "note";
    note->mainTexturePattern = TexturePattern::Banknote;
    for (int i = 0; i < 60; ++i) {
        // Integer division gives the row and the remainder the lane, which makes 20 rows of three.
        // For i = 7 that is row 2, lane 1: z = 6 + 3.2 = 9.2 and x = 0.
        float z = 6 + (i / 3) * 1.6f, x = -1.2f + (i % 3) * 1.2f;
        // The sine moves the height between 0.25 and 0.45, so the notes do not lie in one flat
        // sheet.
        auto* n = Shape("Note", PrimitiveType::Cube, {x, 0.35f + 0.1f * std::sin(i * 1.7f), z},
                        {0.5f, 0.06f, 0.25f}, {});
        n->SetSharedMaterial(note);
        // The turn repeats every five notes, from 0 to 140 degrees. Five and three share no
        // factor, so lanes do not keep a fixed angle.
        n->transform->SetEulerAngles({0, 35.0f * (i % 5), 0});
    }
    struct Gate {
        float x;
        const char* text;
        Color color;
    };
    for (Gate g :
         {Gate{-1.25f, "+100", {0.2f, 0.55f, 1, 0.55f}}, Gate{1.25f, "-50", {1, 0.25f, 0.2f, 0.55f}}}) {
        Shape("Gate", PrimitiveType::Cube, {g.x, 1.1f, 16}, {2.3f, 2.2f, 0.15f}, g.color);
        // Posts stand half a gate width to either side: at -2.4 and -0.1 for the left gate, 0.1
        // and 2.4 for the right. All four fit on the road, which ends at -2.5 and 2.5.
        Shape("Post", PrimitiveType::Cylinder, {g.x - 1.15f, 1.1f, 16}, {0.15f, 1.1f, 0.15f},
              {0.95f, 0.95f, 0.95f, 1});
        Shape("Post", PrimitiveType::Cylinder, {g.x + 1.15f, 1.1f, 16}, {0.15f, 1.1f, 0.15f},
              {0.95f, 0.95f, 0.95f, 1});
        // The front of the gate is at 16 - 0.075 = 15.925, so the text at 15.85 floats just before
        // it on the camera's side.
        Label3d(g.text, {g.x, 1.3f, 15.85f}, Color::white(), 0.13f);
    }
    const Color cubeColors[] = {{1, 0.35f, 0.35f, 1},
                                {1, 0.65f, 0.25f, 1},
                                {1, 0.9f, 0.3f, 1},
                                {0.45f, 0.85f, 0.4f, 1},
                                {0.35f, 0.7f, 1, 1}};
    const char* cubeLabels[] = {"X1", "X2", "X3", "X4", "X5"};
    for (int i = 0; i < 5; ++i) {
        // Height and centre grow together, so the bottom stays at -0.4 while the top rises by 0.8.
        // For i = 2 the centre is 0.8 and the height 2.4, which reaches from -0.4 to 2.0. Depth
        // and spacing are both 2, so the cubes form closed stairs.
        Shape("FinishCube", PrimitiveType::Cube, {0, 0.4f * i, 30 + 2.0f * i}, {4.5f, 0.8f + 0.8f * i, 2},
              cubeColors[i]);
        // The front of a cube is at 29 + 2 * i, so the label hangs 0.1 before it, near the upper
        // edge.
        Label3d(cubeLabels[i], {0, 0.8f * i + 0.45f, 28.9f + 2.0f * i}, Color::white(), 0.11f);
    }
    Shape("Box", PrimitiveType::Cube, {1.3f, 0.5f, 22}, {1, 1, 1}, {0.75f, 0.5f, 0.3f, 1}, "wood",
          TexturePattern::Wood);

    // A look sets the fields that differ from the defaults and can dress several figures, as the
    // crowd below shows.
    RigLook rich;
    rich.shirt = {0.1f, 0.1f, 0.12f, 1};
    rich.pants = {0.1f, 0.1f, 0.12f, 1};
    rich.tie = true;
    rich.hat = RigLook::Hat::TopHat;
    rich.goldChain = true;
    rich.glasses = true;
    Character("Runner", {-1.1f, 0, 2}, 0, "Run", rich);
    for (int i = 0; i < 12; ++i) {
        // The stack sits 0.28 behind the runner's centre. Notes 0.06 thick at steps of 0.07 leave
        // thin gaps, and the top one is at 0.9 + 0.77 = 1.67.
        auto* stackNote =
            Shape("Stack", PrimitiveType::Cube, {-1.1f, 0.9f + 0.07f * i, 1.72f}, {0.5f, 0.06f, 0.25f}, {});
        stackNote->SetSharedMaterial(note);
    }
    Label3d("亿万富翁", {-1.1f, 2.35f, 2}, {0.2f, 0.6f, 0.96f, 1}, 0.09f);

    RigLook hobo;
    hobo.shirt = {0.55f, 0.45f, 0.35f, 1};
    hobo.pants = {0.35f, 0.3f, 0.25f, 1};
    hobo.patches = true;
    hobo.hat = RigLook::Hat::Beanie;
    hobo.accent = {0.4f, 0.5f, 0.35f, 1};
    RigLook girl;
    girl.shirt = {1, 0.45f, 0.65f, 1};
    girl.pants = {1, 0.45f, 0.65f, 1};
    girl.skirt = true;
    girl.longHair = true;
    girl.hair = {0.45f, 0.25f, 0.1f, 1};
    RigLook sporty;
    sporty.shirt = {0.95f, 0.8f, 0.2f, 1};
    sporty.hat = RigLook::Hat::Cap;
    sporty.accent = {0.2f, 0.4f, 0.9f, 1};
    RigLook king;
    king.shirt = {0.6f, 0.1f, 0.6f, 1};
    king.hat = RigLook::Hat::Crown;
    // The crowd stands beyond 2.5 to either side, off the road, and leaves the runner's way and
    // the notes in view.
    Character("Crowd", {-3.6f, 0, 7}, 150, "Dance", girl);
    Character("Crowd", {3.6f, 0, 9}, 210, "Clap", sporty);
    Character("Crowd", {-3.8f, 0, 12}, 120, "SadWalk", hobo);
    Character("Crowd", {3.8f, 0, 13}, 240, "Victory", king);
    Character("Crowd", {-3.6f, 0, 18}, 110, "Idle_Texting", sporty);
    Character("Crowd", {3.7f, 0, 19}, 250, "Fighting Idle", hobo);
    Character("Companion", {1.4f, 0.8f * 4, 38.5f}, 180, "Idle", girl);

    auto* fx = GameObject::Create("CoinFx");
    fx->transform()->SetPosition({-1.1f, 1.2f, 3.5f});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->effectName = "NewMoneyFx";
    ps->look.colors[0] = {0.45f, 0.85f, 0.45f, 1};
    ps->look.colors[1] = {0.3f, 0.7f, 0.35f, 1};
    ps->look.colors[2] = {0.75f, 0.95f, 0.65f, 1};
    // Three colours are filled in above, and this count has to match the slots in use.
    ps->look.colorCount = 3;
    ps->look.tintByStartColor = false;
    ps->look.gravity = 9;
    ps->look.coneDegrees = 35;
    ps->look.aspect = 2;
    ps->look.endSize = 0.9f;
    ps->startSize = 0.22f;
    ps->startSpeed = 3;
    ps->startLifetime = 0.9f;
    ps->duration = 0.9f;
    ps->burstCount = 25;
    // A positive x angle tilts the cameras in these scenes down, so -90 points this object's
    // forward axis straight up.
    fx->transform()->SetEulerAngles({-90, 0, 0});

    RectTransform* canvas = RectTransform::CreateObject("Canvas");
    canvas->gameObject->AddComponent<Canvas>();
    auto* levelBox = Element("Level", canvas->transform, {0, 820}, {420, 110});
    levelBox->gameObject->AddComponent<Image>()->color = {0, 0, 0, 0.35f};
    levelBox->gameObject->GetComponent<Image>()->shape = Image::Shape::RoundedRect;
    // The returned text is kept because the outline is not among the things Label sets.
    Text* level = Label(levelBox->transform, "关卡 12", 72, Color::white());
    level->outline = true;
    // The box covers x from 150 to 510 and the bar beside it -470 to 90, so 60 units stay free
    // between them.
    auto* moneyBox = Element("Money", canvas->transform, {330, 690}, {360, 90});
    auto* moneyImg = moneyBox->gameObject->AddComponent<Image>();
    moneyImg->color = {0.1f, 0.55f, 0.25f, 0.9f};
    moneyImg->shape = Image::Shape::RoundedRect;
    Label(moneyBox->transform, "123.4M", 64, {1, 0.95f, 0.5f, 1});
    auto* barBack = Element("BarBack", canvas->transform, {-190, 690}, {560, 44});
    barBack->gameObject->AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.6f};
    // Same box as its background and created after it. A fill of 0.62 covers about 347 of the 560
    // units.
    auto* bar = Element("Bar", canvas->transform, {-190, 690}, {560, 44});
    auto* barImg = bar->gameObject->AddComponent<Image>();
    barImg->color = {1, 0.8f, 0.1f, 1};
    barImg->type = Image::Type::Filled;
    barImg->SetFillAmount(0.62f);
    auto* hint = Element("Hint", canvas->transform, {0, -760}, {900, 140});
    hint->gameObject->AddComponent<Image>()->color = {0, 0, 0, 0.3f};
    hint->gameObject->GetComponent<Image>()->shape = Image::Shape::RoundedRect;
    Label(hint->transform, "按住屏幕起飞", 64, Color::white());
}

// Turns a screen point, y up, into an image pixel, y down. The 1 is taken off because rows count
// from 0: with a height of 1920, y = 0 becomes row 1919 and y = 1919 becomes row 0.
void PrintPoint(const char* name, Vector3 screen) {
    std::printf("point %s %d %d\n", name, static_cast<int>(screen.x),
                Screen::height() - 1 - static_cast<int>(screen.y));
}

// Flipping y swaps the edges, so the top edge yMax becomes the smaller number and is printed
// first. Edges are not pixels, so nothing is taken off: 1760 to 1920 on a height of 1920 becomes 0
// to 160.
void PrintRect(const char* name, const Rect& r) {
    std::printf("region %s %d %d %d %d\n", name, static_cast<int>(r.x),
                Screen::height() - static_cast<int>(r.yMax()), static_cast<int>(r.xMax()),
                Screen::height() - static_cast<int>(r.y));
}

// A path that finds nothing gives a default Rect, so the run still prints its line. An object that
// is found must have a RectTransform, as that is not checked.
Rect ElementRect(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<RectTransform>()->GetWorldRect() : Rect{};
}

}  // namespace

// Exit codes tell the caller what happened: 2 for missing arguments, 3 for no window, 4 for a
// failed screenshot and 0 for success. The points are printed after the run, when the camera and
// the screen have the size that was drawn.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [FRAMES [showcase]]\n", argv[0]);
        return 2;
    }
    Engine engine;
    // The word is read as the third argument, so a frame count must be given before it.
    bool showcase = argc > 3 && std::string(argv[3]) == "showcase";
    SceneManager::RegisterScene(0, "Smoke", showcase ? BuildShowcase : BuildScene);
    SceneManager::LoadSceneNow(0);

    WindowOptions w;
    // Text that is not a number becomes 0 frames, as atoi reports no error.
    w.frames = argc > 2 ? std::atoi(argv[2]) : 30;
    w.screenshot = argv[1];
    // With a fixed step the moment shown depends on the frame count and not on how fast the
    // machine draws.
    w.fixedStep = true;
    w.vsync = false;
    w.audio = false;
    WindowRun run = RunWindowed(engine, w);
    if (run == WindowRun::NoWindow) return 3;
    if (run == WindowRun::ScreenshotFailed) return 4;
    if (showcase) return 0;

    Camera* cam = Camera::main();
    std::printf("size %d %d\n", Screen::width(), Screen::height());
    // The cubes are 1.5 deep around z = 0, so -0.75 is the front face. Projecting the centre
    // instead would shift the pixel, as the camera looks down at an angle.
    PrintPoint("red", cam->WorldToScreenPoint({-2.2f, 0.75f, -0.75f}));
    PrintPoint("green", cam->WorldToScreenPoint({0, 0.75f, -0.75f}));
    PrintPoint("blue", cam->WorldToScreenPoint({2.2f, 0.75f, -0.75f}));
    PrintPoint("gap", cam->WorldToScreenPoint({-1.1f, 1.2f, -0.75f}));
    // A point far behind the scene and high up, chosen to fall on background above the objects.
    PrintPoint("sky", cam->WorldToScreenPoint({0, 9, 60}));
    Vector3 label = cam->WorldToScreenPoint({0, 2.4f, 0});
    // A box of 120 by 50 pixels with the projected point in its middle, still with y up; PrintRect
    // does the flip.
    PrintRect("label3d", Rect{label.x - 60, label.y - 25, 120, 50});
    PrintRect("top", ElementRect("Canvas/TopBar"));
    PrintRect("cjk", ElementRect("Canvas/PanelA"));
    PrintRect("fallback", ElementRect("Canvas/PanelB"));
    PrintRect("dial", ElementRect("Canvas/Dial"));
    // The background gives the whole bar. Its box equals that of BarFill, so the filled quarter
    // and the dark rest both lie inside the region.
    PrintRect("bar", ElementRect("Canvas/BarBack"));
    return 0;
}
