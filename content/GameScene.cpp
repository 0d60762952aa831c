// The game scene: light, backgrounds, the runner with its camera rig and labels, the level builder
// and game manager, the service layer, and the canvas, whose screens are built by their folders
// under ui/ in drawing order.
#include <fmt/format.h>

#include "autoplay/AutoPlayer.h"
#include "content/Backdrops.h"
#include "content/EffectLooks.h"
#include "content/FightPanel.h"
#include "content/Figures.h"
#include "content/Layers.h"
#include "content/Parts.h"
#include "content/Scenes.h"
#include "content/Tables.h"
#include "content/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/core/FixedStepPoses.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/TextMesh.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/GameManager.h"
#include "game/SplashLoadingCtr.h"
#include "game/Tags.h"
#include "game/fight/FTCharacter.h"
#include "game/level/BackdropFollow.h"
#include "game/level/ChangeEnvoirments.h"
#include "game/level/LoadMap.h"
#include "game/player/CameraScaleForSize.h"
#include "game/player/PlayerController.h"
#include "game/scenery/Footsteps.h"
#include "services/ServiceLayerObjects.h"
#include "ui/finishboard/BoardPanel.h"
#include "ui/menu/InGamePanels.h"
#include "ui/menu/MenuPanels.h"
#include "ui/menu/UIController.h"
#include "ui/powerbar/PowerBarPanels.h"
#include "ui/results/AddMoney.h"
#include "ui/results/ResultPanels.h"
#include "ui/shop/ReviewShop.h"

namespace Content {

namespace {

// --- world pieces ------------------------------------------------------------------------------

void BuildEnvironment(GameObject* root, Transform* follow) {
    const EnvironmentTable& env = Tables().environment;
    // The three lists filled from the background rows run in parallel: entry i of background,
    // FogColor and SkyBoxMaterial all come from row i. Pushing to one without the others would
    // pair a backdrop with another row's fog or sky.
    auto* changer = root->AddComponent<ChangeEnvoirments>();
    GameObject* backdrop = Node(root->transform(), "Backdrop");
    // The follow component sits on the shared parent, so the backdrops and the snow are carried by
    // one node. Its target is the runner's transform, which is why the runner is built before the
    // environment.
    backdrop->AddComponent<BackdropFollow>()->target = follow;
    for (size_t i = 0; i < env.backgrounds.size(); ++i) {
        const BackgroundRow& row = env.backgrounds[i];
        GameObject* bg = BuildBackdrop(backdrop->transform(), static_cast<int>(i), row);
        // Only row 0 starts visible; the others are built now but wait inactive in the changer's
        // list.
        bg->SetActive(i == 0);
        changer->background.push_back(bg);
        changer->FogColor.push_back(row.fog);
        changer->SkyBoxMaterial.push_back(row.sky);
    }
    GameObject* snow = Node(backdrop->transform(), "Snow", {0, 18, 0});
    auto* ps = snow->AddComponent<ParticleSystem>();
    ps->effectName = "Snow";
    ps->startColor = Color::white();
    ps->burstCount = 200;
    ps->duration = 6;
    ps->startLifetime = 6;
    ps->startSpeed = 1;
    snow->layer = Layers::Scenery;
    snow->SetActive(false);
    changer->m_Snow.push_back(snow);
    // This list has its own length, taken from the ground rows, so its indexes need not match
    // those of the backgrounds. Row 2 becomes the material "Ground2".
    for (size_t i = 0; i < env.grounds.size(); ++i)
        changer->m_MaterialGrounds.push_back(Material::Create(fmt::format("Ground{}", i), env.grounds[i]));
}

// Builds an effect with one-shot defaults: a burst of 12 particles over one second, without
// looping. A caller that needs something else changes the returned component afterwards, as the
// speed lines do. The name is that of the node, while effect goes into effectName.
ParticleSystem* Fx(Transform* parent, const std::string& name, const std::string& effect, EffectLook look,
                   Color color, Vector3 pos, bool active) {
    GameObject* go = Node(parent, name, pos);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->effectName = effect;
    ps->look = LookOf(look);
    ps->startColor = color;
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 1;
    ps->burstCount = 12;
    ps->startSize = 0.4f;
    ps->startSpeed = 2;
    go->layer = Layers::Fx;
    go->SetActive(active);
    return ps;
}

// AddMoney sits on the outer node and the text on a child that starts hidden. Hiding or showing
// the child therefore leaves the object that carries the component active.
AddMoney* MoneyLabel(Transform* parent, const char* name, Vector3 pos, Color color) {
    GameObject* go = Node(parent, name, pos);
    auto* add = go->AddComponent<AddMoney>();
    GameObject* text = Node(go->transform(), "Text");
    auto* tm = text->AddComponent<TextMesh>();
    tm->color = color;
    tm->characterSize = 0.35f;
    tm->faceCamera = true;
    text->SetActive(false);
    add->m_FxAddMoney = tm;
    return add;
}

// The runner: capsule, ground check, money box, camera rig, labels, effects and the billionaire's
// finish outfits. The skin models come from the pool when the first level is built.
PlayerController* BuildRunner(Light* light) {
    const CharacterTable& ch = Tables().characters;
    GameObject* go = GameObject::Create("Player");
    Mark(go, Tags::Player, Layers::Player);
    Transform* t = go->transform();
    FixedStepPoses::Track(t);  // it runs in fixed steps, with the camera on its rig
    auto* cc = go->AddComponent<CharacterController>();
    cc->height = 1.72f;
    cc->radius = 0.35f;
    // Half of the 1.72 height, so the capsule's lower end lies at the object's origin and the
    // runner's position is where the feet are. Change height and centre together, or the figure
    // will sink or float.
    cc->center = {0, 0.86f, 0};
    cc->skinWidth = 0.04f;
    cc->stepOffset = 0.3f;
    cc->SetEnabled(false);

    auto* p = go->AddComponent<PlayerController>();
    // The fight component is handed the controller here, so PlayerController has to be added
    // first.
    go->AddComponent<FT::FTPlayer>()->playerController = p;
    go->AddComponent<StepSounds>();  // walking a board with the joystick
    p->m_Control = cc;
    // A layer mask holds one bit per layer, so the layer number is shifted into place. Passing the
    // bare number would select a different set of layers.
    p->m_WhatIsGround = LayerMask(1 << Layers::Ground);
    p->m_GroundCheck = Node(t, "GroundCheck", {0, 0.1f, 0})->transform();
    p->m_BoxMoney = Node(t, "BoxMoney", {0, 0.75f, 0.95f}, {0, 0, -90})->transform();
    p->m_LightDirection = light;

    // The rig is a child of the runner and so moves and turns with it; the camera's own offset
    // stays fixed within the rig. From 5.6 up, a 22 degree downward pitch meets the ground about
    // 13.9 ahead of the camera, which is some 6.5 in front of the runner, as the camera stands 7.4
    // behind.
    GameObject* rig = Node(t, "CameraRig", {-1.1f, 0, 0});
    GameObject* camObj = Node(rig->transform(), "Main Camera", {0, 5.6f, -7.4f}, {22, 0, 0});
    camObj->tag = Tags::MainCamera;
    auto* camera = camObj->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 700;
    camera->clearFlags = CameraClearFlags::Skybox;
    camObj->AddComponent<CameraScaleForSize>();
    // Two different handles: cam is the rig's transform, for moving or turning the view around the
    // runner, while m_CamMain is the Camera component itself.
    p->cam = rig->transform();
    p->m_CamMain = camera;

    GameObject* status = Node(t, "StatusLabel", {0, 2.35f, 0});
    GameObject* statusText = Node(status->transform(), "Text");
    auto* tm = statusText->AddComponent<TextMesh>();
    tm->text = "拾荒者";
    tm->characterSize = 0.3f;
    tm->faceCamera = true;
    tm->color = {1, 0, 0, 1};
    p->m_TextStatus = tm;

    // High enough that a sum stays clear of the status bar of the in-level display.
    GameObject* labels = Node(t, "MoneyLabels", {0, 3.35f, 0});
    // Gains stand half a unit to the right in green and losses half a unit to the left in red, so
    // the two have separate places when both show at once.
    p->m_AddMoney = MoneyLabel(labels->transform(), "AddMoney", {0.5f, 0, 0}, {0.3f, 1, 0.3f, 1});
    p->m_SubMoney = MoneyLabel(labels->transform(), "SubMoney", {-0.5f, 0, 0}, {1, 0.3f, 0.3f, 1});

    GameObject* emoji = Node(t, "Emoji", {0.6f, 2.5f, 0});
    // The position in m_Emoji is the number in the name, so m_Emoji[5] is "Emoji5". All 26 start
    // inactive; reordering the loop would change which effect an index gives.
    for (int i = 0; i < 26; ++i)
        p->m_Emoji.push_back(Fx(emoji->transform(), fmt::format("Emoji{}", i), fmt::format("Emoji{}", i),
                                EffectLook::Bubbles, Color::white(), {}, false));
    p->m_FxGrowLevel =
        Fx(t, "FxGrowLevel", "GrowLevel", EffectLook::Sparkles, {1, 0.9f, 0.3f, 1}, {0, 1, 0}, true);
    p->m_FxStars = Fx(t, "FxStars", "Stars", EffectLook::Sparkles, {1, 1, 0.6f, 1}, {0, 1.2f, 0}, true);
    ParticleSystem* speed =
        Fx(t, "FxXnSpeed", "SpeedLines", EffectLook::Streaks, {1, 0.95f, 0.4f, 1}, {0, 1, 0.5f}, false);
    // Fx sets up one-shots, so looping is turned on here. The runner keeps the object rather than
    // the particle system, because this effect starts as an inactive object.
    speed->loop = true;
    p->m_FxXnSpeed = speed->gameObject;

    // Finish outfits: 10, 11 the man's option 2 and 3; 12, 13 the woman's.
    GameObject* outfits = Node(t, "FinishOutfits");
    // The outfit table needs four entries, the man's two before the woman's two. For i = 2, man is
    // false, so the first girl skin is combined with finishOutfits[2], named "Outfit12" and stored
    // in m_ListModel[12]. Both skin tables need at least one row.
    for (int i = 0; i < 4; ++i) {
        bool man = i < 2;
        const SkinRow& skin = man ? ch.manSkins[0] : ch.girlSkins[0];
        FigureStyle s = PlainStyle(skin.skin, skin.hair, ch.finishOutfits[static_cast<size_t>(i)], !man);
        GameObject* fig = BuildFigure(outfits->transform(), fmt::format("Outfit{}", 10 + i), s, false);
        AddAnimator(fig, man ? "MaleLv5" : "FemaleLv5");
        fig->SetActive(false);
        p->m_ListModel[static_cast<size_t>(10 + i)] = fig->transform();
    }
    // Done after the loop, when all four figures already hang under the node.
    SetLayerDeep(outfits, Layers::Ragdoll);
    p->m_ReviewShop = Node(t, "ReviewShop")->AddComponent<ReviewShop>();
    p->m_ReviewShop->SetEnabled(false);  // the shop turns it on
    return p;
}

// --- interface of a level ----------------------------------------------------------------------

UIController* BuildInterface(PlayerController* player, const SceneOptions& options) {
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();
    RectTransform* canvasRt = RectTransform::CreateObject("Canvas");
    auto* canvas = canvasRt->gameObject->AddComponent<Canvas>();
    canvas->referenceResolution = {1080, 1920};
    Transform* c = canvasRt->transform;
    auto* ui = canvasRt->gameObject->AddComponent<UIController>();
    ui->eventSystem = events;
    // The interface shares the runner's light, so BuildRunner must have stored it before this
    // point.
    ui->DirectionLight = player->m_LightDirection;
    // This object and the next are looked up by name. BuildGameScene must have created both, under
    // exactly these names, before it builds the interface.
    ui->BackGround = GameObject::Find("Environment");
    ui->GameMng = GameObject::Find("GameManager");

    // Bottom-most: the whole screen is the hold control.
    Screens::BuildInGameDisplay(c, ui, player);
    // Later panels are drawn over earlier ones, so moving a call changes what covers what. The
    // menu overlays come last and lie above the rest.
    BuildFightPanel(c);
    Screens::BuildBoardPanel(c);
    Screens::BuildMenu(c, ui);
    Screens::BuildResultPanels(c, ui);
    Screens::BuildHoldPrompt(c, ui);
    Screens::BuildPowerBar(c, ui);
    Screens::BuildFinishChooser(c, ui);
    Screens::BuildMenuOverlays(c, ui, {.devMenu = options.devMenu});
    return ui;
}

}  // namespace

// Builds the scene in order of dependence: the light goes into the runner, the runner into the
// environment and game manager, and the environment's changer into the level builder. The
// interface follows because it needs the runner and finds two of these objects by name.
void BuildGameScene(Scene& scene) {
    const SceneOptions& options = GetSceneOptions();
    Layers::RegisterLayers();
    RegisterTemplates();
    // Held until the function returns, so everything created below, the optional bot included, is
    // built inside this scope. Moving it into a narrower block would end it too early.
    ConstructionScope scope;

    RegisterSplashLoadingPopup();
    ServiceLayerOptions service;
    service.showSplash = options.showSplash;
    BuildServiceLayerObjects(scene, service);

    // Fog itself is switched by the menu's lighting preset, set once the interface exists.
    RenderSettings::fogMode = FogMode::Linear;
    // Linear fog grows from nothing at 60 to full at 320, so an object at 190 is half fogged. The
    // end lies well inside the camera's far plane of 700, so with fog on, things fade out before
    // they are clipped.
    RenderSettings::fogStartDistance = 60;
    RenderSettings::fogEndDistance = 320;
    RenderSettings::ambientMode = AmbientMode::Trilight;
    // The lighting presets give full-strength colours; this keeps the menu look from washing out.
    RenderSettings::ambientIntensity = 0.72f;

    GameObject* lightObj = GameObject::Create("Directional Light");
    lightObj->transform()->SetEulerAngles({50, -30, 0});
    auto* light = lightObj->AddComponent<Light>();
    light->shadows = LightShadows::Soft;
    light->intensity = 1.0f;

    PlayerController* player = BuildRunner(light);

    GameObject* env = GameObject::Create("Environment");
    BuildEnvironment(env, player->transform);

    // Whatever falls off the world lands here.
    GameObject* kill = GameObject::Create("KillFloor");
    Mark(kill, Tags::Dead, Layers::Track);
    // A trigger slab 2 thick. With its object at y -20 it spans -21 to -19, and its 4000 width and
    // depth catch falls far from the track.
    AddBox(kill, {}, {4000, 2, 4000}, true);
    kill->transform()->SetPosition({0, -20, 0});

    GameObject* level = GameObject::Create("LoadMap");
    // The level builder gets the same changer that BuildEnvironment has just filled, not a second
    // one.
    level->AddComponent<LoadMap>()->m_Bg = env->GetComponent<ChangeEnvoirments>();

    GameObject* gmObj = GameObject::Create("GameManager");
    gmObj->AddComponent<GameManager>()->player = player;

    // The preset is applied only once the interface is complete, when its light and environment
    // pointers are set.
    BuildInterface(player, options)->LightingForMenu();

    if (options.autoplay) {
        GameObject* bot = GameObject::Create("AutoPlayer");
        auto* autoPlayer = bot->AddComponent<AutoPlayer>();
        autoPlayer->seed = options.autoplaySeed;
        // Without the novice option the bot keeps the skill it was constructed with.
        if (options.autoplayNovice) autoPlayer->skill = AutoPlayer::Skill::Novice;
    }
}

}  // namespace Content
