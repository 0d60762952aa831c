// The game scene: light, backgrounds, the runner with its camera rig and labels, the level builder
// and game manager, the service layer, and the interface of a level (hold control, level and
// money labels, progress bar, status bar, result panels, bonus bar and the action chooser).
#include <fmt/format.h>

#include "autoplay/AutoPlayer.h"
#include "content/Backdrops.h"
#include "content/Figures.h"
#include "content/Layers.h"
#include "content/Parts.h"
#include "content/SceneWidgets.h"
#include "content/Scenes.h"
#include "content/Tables.h"
#include "content/Templates.h"
#include "content/UiBuild.h"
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
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/GameManager.h"
#include "game/level/ChangeEnvoirments.h"
#include "game/level/LoadMap.h"
#include "game/player/CameraScaleForSize.h"
#include "game/player/PlayerController.h"
#include "services/ServiceLayerObjects.h"
#include "ui/menu/MenuPanels.h"
#include "ui/menu/UIController.h"
#include "ui/powerbar/BtnChooseOpt.h"
#include "ui/powerbar/PowerBar.h"
#include "ui/results/AddMoney.h"
#include "ui/results/ResultPanels.h"
#include "ui/shop/ReviewShop.h"

namespace Content {

namespace {

// --- world pieces ------------------------------------------------------------------------------

void BuildEnvironment(GameObject* root, Transform* follow) {
    const EnvironmentTable& env = Tables().environment;
    auto* changer = root->AddComponent<ChangeEnvoirments>();
    GameObject* backdrop = Node(root->transform(), "Backdrop");
    backdrop->AddComponent<BackdropFollow>()->target = follow;
    for (size_t i = 0; i < env.backgrounds.size(); ++i) {
        const BackgroundRow& row = env.backgrounds[i];
        GameObject* bg = BuildBackdrop(backdrop->transform(), static_cast<int>(i), row);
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
    for (size_t i = 0; i < env.grounds.size(); ++i)
        changer->m_MaterialGrounds.push_back(Material::Create(fmt::format("Ground{}", i), env.grounds[i]));
}

ParticleSystem* Fx(Transform* parent, const std::string& name, const std::string& effect, Color color,
                   Vector3 pos, bool active) {
    GameObject* go = Node(parent, name, pos);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->effectName = effect;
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
    Mark(go, "Player", Layers::Player);
    Transform* t = go->transform();
    FixedStepPoses::Track(t);  // it runs in fixed steps, with the camera on its rig
    auto* cc = go->AddComponent<CharacterController>();
    cc->height = 1.72f;
    cc->radius = 0.35f;
    cc->center = {0, 0.86f, 0};
    cc->skinWidth = 0.04f;
    cc->stepOffset = 0.3f;
    cc->SetEnabled(false);

    auto* p = go->AddComponent<PlayerController>();
    p->m_Control = cc;
    p->m_WhatIsGround = LayerMask(1 << Layers::Ground);
    p->m_GroundCheck = Node(t, "GroundCheck", {0, 0.1f, 0})->transform();
    p->m_BoxMoney = Node(t, "BoxMoney", {0, 0.75f, 0.95f}, {0, 0, -90})->transform();
    p->m_LightDirection = light;

    GameObject* rig = Node(t, "CameraRig", {-1.1f, 0, 0});
    GameObject* camObj = Node(rig->transform(), "Main Camera", {0, 5.6f, -7.4f}, {22, 0, 0});
    camObj->tag = "MainCamera";
    auto* camera = camObj->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 700;
    camera->clearFlags = CameraClearFlags::Skybox;
    camObj->AddComponent<CameraScaleForSize>();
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

    GameObject* labels = Node(t, "MoneyLabels", {0, 2.9f, 0});
    p->m_AddMoney = MoneyLabel(labels->transform(), "AddMoney", {0.5f, 0, 0}, {0.3f, 1, 0.3f, 1});
    p->m_SubMoney = MoneyLabel(labels->transform(), "SubMoney", {-0.5f, 0, 0}, {1, 0.3f, 0.3f, 1});

    GameObject* emoji = Node(t, "Emoji", {0.6f, 2.5f, 0});
    for (int i = 0; i < 26; ++i)
        p->m_Emoji.push_back(Fx(emoji->transform(), fmt::format("Emoji{}", i), fmt::format("Emoji{}", i),
                                Color::white(), {}, false));
    p->m_FxGrowLevel = Fx(t, "FxGrowLevel", "GrowLevel", {1, 0.9f, 0.3f, 1}, {0, 1, 0}, true);
    p->m_FxStars = Fx(t, "FxStars", "Stars", {1, 1, 0.6f, 1}, {0, 1.2f, 0}, true);
    ParticleSystem* speed = Fx(t, "FxXnSpeed", "SpeedLines", {1, 0.95f, 0.4f, 1}, {0, 1, 0.5f}, false);
    speed->loop = true;
    p->m_FxXnSpeed = speed->gameObject;

    // Finish outfits: 10, 11 the man's option 2 and 3; 12, 13 the woman's.
    GameObject* outfits = Node(t, "FinishOutfits");
    for (int i = 0; i < 4; ++i) {
        bool man = i < 2;
        const SkinRow& skin = man ? ch.manSkins[0] : ch.girlSkins[0];
        FigureStyle s{skin.skin, skin.hair, ch.finishOutfits[static_cast<size_t>(i)], !man};
        GameObject* fig = BuildFigure(outfits->transform(), fmt::format("Outfit{}", 10 + i), s, false);
        AddAnimator(fig, man ? "MaleLv5" : "FemaleLv5");
        fig->SetActive(false);
        p->m_ListModel[static_cast<size_t>(10 + i)] = fig->transform();
    }
    SetLayerDeep(outfits, Layers::Ragdoll);
    p->m_ReviewShop = Node(t, "ReviewShop")->AddComponent<ReviewShop>();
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
    ui->DirectionLight = player->m_LightDirection;
    ui->BackGround = GameObject::Find("Environment");
    ui->GameMng = GameObject::Find("GameManager");

    // Bottom-most: the whole screen is the hold control.
    Image* hold = UiImage(c, "HoldArea", {0, 0}, {1, 1}, Color::clear());
    hold->gameObject->AddComponent<HoldArea>();

    RectTransform* inGame = UiPanel(c, "PanelInGame", Color::clear(), false);
    Transform* ig = inGame->transform;
    UiText(ig, "LevelCaption", "关卡", {0.03f, 0.93f}, {0.17f, 0.98f}, 50);
    ui->m_LevelInGame = UiText(ig, "Level", "1", {0.17f, 0.93f}, {0.3f, 0.98f}, 56);
    ui->m_LevelInGame->alignment = TextAnchor::MiddleLeft;
    Image* coin = UiImage(ig, "MoneyIcon", {0.72f, 0.93f}, {0.76f, 0.96f}, {0.3f, 0.75f, 0.35f, 1});
    coin->sprite = "note";
    ui->m_MoneyEarn = UiText(ig, "MoneyEarn", "0", {0.77f, 0.925f}, {0.97f, 0.965f}, 52);
    ui->m_MoneyEarn->alignment = TextAnchor::MiddleLeft;
    UiImage(ig, "ProgressBg", {0.15f, 0.9f}, {0.85f, 0.915f}, {0, 0, 0, 0.35f});
    Image* bar = UiImage(ig, "Progress", {0.15f, 0.9f}, {0.85f, 0.915f}, {0.3f, 0.85f, 0.4f, 1});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    ui->m_BarProgress = bar;
    ui->panelInGame = inGame->gameObject;

    // The runner's status bar, where the runner stands on screen.
    RectTransform* statusBar = UiNode(c, "StatusBar", {0.4f, 0.52f}, {0.6f, 0.532f});
    UiImage(statusBar->transform, "Back", {0, 0}, {1, 1}, {0, 0, 0, 0.4f});
    Image* fill = UiImage(statusBar->transform, "Fill", {0, 0}, {1, 1}, {1, 0, 0, 1});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    fill->raycastTarget = false;
    player->m_BarStatus = fill;

    Screens::BuildMenu(c, ui);
    Screens::BuildResultPanels(c, ui);

    // Game time stands still until the prompt is tapped away.
    RectTransform* tut = UiPanel(c, "HoldToMoveUp", {0, 0, 0, 0.35f}, false);
    Handle<UIController> uiHandle(ui);
    tut->gameObject->AddComponent<Button>()->onClick.AddListener([uiHandle] {
        if (UIController* u = uiHandle.get()) u->TutorialClick();
    });
    UiText(tut->transform, "Hint", "按住向上飞 Hold to fly up", {0.1f, 0.3f}, {0.9f, 0.38f}, 64);
    Image* hand = UiImage(tut->transform, "Hand", {0.45f, 0.18f}, {0.55f, 0.26f}, Color::white());
    hand->sprite = "circle";
    hand->raycastTarget = false;
    ui->m_BtnHoldToMmoveUp = tut->gameObject;

    // The billionaire's bonus bar.
    RectTransform* powerRt = UiPanel(c, "PowerBar", {0, 0, 0, 0.2f}, false);
    Transform* pb = powerRt->transform;
    Image* dial = UiImage(pb, "Dial", {0.15f, 0.55f}, {0.85f, 0.7f}, {0.2f, 0.2f, 0.3f, 0.9f});
    dial->sprite = "panel";
    UiImage(dial->transform, "Zone1L", {0.0f, 0.1f}, {0.2f, 0.9f}, {0.9f, 0.4f, 0.5f, 1});
    UiImage(dial->transform, "Zone3L", {0.2f, 0.1f}, {0.4f, 0.9f}, {0.95f, 0.75f, 0.25f, 1});
    UiImage(dial->transform, "Zone2", {0.4f, 0.1f}, {0.6f, 0.9f}, {0.4f, 0.85f, 0.5f, 1});
    UiImage(dial->transform, "Zone3R", {0.6f, 0.1f}, {0.8f, 0.9f}, {0.95f, 0.75f, 0.25f, 1});
    UiImage(dial->transform, "Zone1R", {0.8f, 0.1f}, {1.0f, 0.9f}, {0.9f, 0.4f, 0.5f, 1});
    RectTransform* pivot = UiNode(pb, "ArrowPivot", {0.5f, 0.52f}, {0.5f, 0.52f}, {}, {10, 10});
    Image* arrow =
        UiImage(pivot->transform, "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f}, Color::white(), {0, 170}, {16, 340});
    arrow->raycastTarget = false;
    auto* power = powerRt->gameObject->AddComponent<PowerBar>();
    power->m_Arrow = pivot->gameObject;
    Button* stop = UiButton(pb, "BtnStop", "停! STOP", {0.3f, 0.35f}, {0.7f, 0.43f}, {0.9f, 0.3f, 0.3f, 1});
    Handle<PowerBar> powerHandle(power);
    stop->onClick.AddListener([powerHandle] {
        if (PowerBar* b = powerHandle.get()) b->StopRotate();
    });
    Button* slow =
        UiButton(pb, "BtnSubSpeed", "慢一半 -50%", {0.3f, 0.25f}, {0.7f, 0.31f}, {0.3f, 0.5f, 0.9f, 1});
    slow->onClick.AddListener([powerHandle] {
        if (PowerBar* b = powerHandle.get()) b->OnClickSubSpeed();
    });
    power->m_SubSpeed = slow;
    ui->powerBar = powerRt->gameObject;

    // The couple-action chooser: ten buttons; the first ones are free from the start.
    RectTransform* chooser = UiPanel(c, "ChooseOpt2", {0, 0, 0, 0.25f}, false);
    const int unlock[10] = {1, 1, 4, 6, 8, 10, 12, 14, 16, 18};
    for (int i = 0; i < 10; ++i) {
        float x0 = 0.06f + (i % 5) * 0.18f, y0 = i < 5 ? 0.3f : 0.17f;
        Image* img =
            UiImage(chooser->transform, "Opt", {x0, y0}, {x0 + 0.16f, y0 + 0.11f}, {0.95f, 0.95f, 1, 1});
        img->sprite = "btn";
        img->gameObject->name = fmt::format("BtnOpt{}", i + 1);
        Transform* b = img->transform;
        RectTransform* picture = UiNode(b, "Picture", {0.1f, 0.25f}, {0.9f, 0.95f});
        UiImage(picture->transform, "Man", {0, 0}, {1, 1}, {0.4f, 0.6f, 0.95f, 1})->raycastTarget = false;
        UiImage(picture->transform, "Woman", {0, 0}, {1, 1}, {0.95f, 0.5f, 0.7f, 1})->raycastTarget = false;
        RectTransform* ad = UiNode(b, "AdMark", {0.65f, 0.7f}, {1, 1});
        UiImage(ad->transform, "Man", {0, 0}, {1, 1}, {1, 0.8f, 0.2f, 1})->raycastTarget = false;
        UiImage(ad->transform, "Woman", {0, 0}, {1, 1}, {1, 0.8f, 0.2f, 1})->raycastTarget = false;
        UiText(b, "Label", fmt::format("{}", i + 1), {0, 0}, {1, 0.25f}, 36, Color::black());
        auto* opt = img->gameObject->AddComponent<BtnChooseOpt>();
        opt->m_NumChosen = i + 1;
        opt->m_LevelUnlock = unlock[i];
        Handle<BtnChooseOpt> optHandle(opt);
        img->gameObject->AddComponent<Button>()->onClick.AddListener([optHandle] {
            if (BtnChooseOpt* o = optHandle.get()) o->OnClick();
        });
    }
    ui->chooseOt2 = chooser->gameObject;

    Screens::BuildMenuOverlays(c, ui, {.devMenu = options.devMenu});
    return ui;
}

}  // namespace

void BuildGameScene(Scene& scene) {
    const SceneOptions& options = GetSceneOptions();
    Layers::RegisterLayers();
    RegisterTemplates();
    ConstructionScope scope;

    ServiceLayerOptions service;
    service.showSplash = options.showSplash;
    BuildServiceLayerObjects(scene, service);

    // Fog itself is switched by the menu's lighting preset, set once the interface exists.
    RenderSettings::fogMode = FogMode::Linear;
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
    Mark(kill, "Dead", Layers::Track);
    AddBox(kill, {}, {4000, 2, 4000}, true);
    kill->transform()->SetPosition({0, -20, 0});

    GameObject* level = GameObject::Create("LoadMap");
    level->AddComponent<LoadMap>()->m_Bg = env->GetComponent<ChangeEnvoirments>();

    GameObject* gmObj = GameObject::Create("GameManager");
    gmObj->AddComponent<GameManager>()->player = player;

    BuildInterface(player, options)->LightingForMenu();

    if (options.autoplay) {
        GameObject* bot = GameObject::Create("AutoPlayer");
        bot->AddComponent<AutoPlayer>()->seed = options.autoplaySeed;
    }
}

}  // namespace Content
