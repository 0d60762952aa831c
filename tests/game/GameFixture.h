/*
 * Lets a test write a level as map records, build the game scene around it and drive the runner
 * frame by frame. SetUp points the resources at a temp folder and registers the templates; a test
 * then writes its maps, calls StartScene, presses and releases the jump button between frames, and
 * reads the outcome from the runner and the missions. Records and templates meet by name: a
 * record's nameObject has to be a name given to RegisterTemplates. The registry, the pools, the
 * controller cache, the audio backend, the entered levels and the time scale are global, so they
 * are put back between tests.
 */
#pragma once
// The game scene headless, with small stand-in templates of the road pieces: a runner with its
// camera rig and money box, the level builder, the background switcher, the menu stand-in and
// the game manager, on top of the real service layer and a temp store. Maps are real files in a
// temp assets folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameRes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextMesh.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/TemplateRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/PoolNames.h"
#include "game/TrollItem.h"
#include "game/finish/FinishCube.h"
#include "game/finish/OtherCharactor.h"
#include "game/finish/SuperFinish.h"
#include "game/level/ChangeEnvoirments.h"
#include "game/level/LoadMap.h"
#include "game/level/MapRecords.h"
#include "game/player/ListModel.h"
#include "game/player/PlayerController.h"
#include "game/track/HotBG.h"
#include "game/track/MoneyEffects.h"
#include "game/track/SelectObject.h"
#include "game/track/TrackItems.h"
#include "services/SDKManager.h"
#include "tests/support/ServiceLayerFixture.h"
#include "ui/menu/UIController.h"
#include "ui/missions/MissionController.h"
#include "ui/results/AddMoney.h"
#include "ui/results/ResultPanels.h"

namespace gamefix {

// Shared by the Ground template and the runner's ground mask (1 << 8 = 256). The two must agree,
// or the runner's mask would no longer cover the road.
constexpr int kGroundLayer = 8;

// Makes an object whose box reports a touch but does not block. The tag tells one trigger from
// another; without a parent the object is a root.
inline GameObject* Trigger(const std::string& name, const std::string& tag, Vector3 size,
                           Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = tag;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return go;
}

inline GameObject* Plain(const std::string& name) {
    return GameObject::Create(name);
}

// The sign of the amount picks the sound: -50 gives lose_money, while 0 counts as a gain and gives
// money_pickup.
inline GameObject* Item(const std::string& name, int amount) {
    GameObject* go = Trigger(name, "Item", {2, 2, 1});
    auto* item = go->AddComponent<ObjectItem>();
    item->moneyUpdate = amount;
    item->nameSound = amount >= 0 ? "money_pickup" : "lose_money";
    return go;
}

// A skin model: an animator on the root, five look children, one ragdoll bone.
inline GameObject* Skin(const std::string& name, const char* controller) {
    GameObject* root = GameObject::Create(name);
    auto* anim = root->AddComponent<Animator>();
    // Reads the controller through the resource roots, so the files from WriteControllers must be
    // in place before a skin is built.
    anim->runtimeAnimatorController = Animator::LoadController(controller);
    auto* lm = root->AddComponent<ListModel>();
    for (int i = 0; i < 5; ++i)
        lm->listModel.push_back(
            GameObject::Create("Look" + std::to_string(i), root->transform())->transform());
    GameObject* bone = GameObject::Create("Hips", root->transform());
    bone->transform()->SetLocalPosition({0, 1, 0});
    auto* rb = bone->AddComponent<Rigidbody>();
    // Kinematic, so gravity does not pull the bone away from the model while the skin is animated.
    rb->isKinematic = true;
    auto* col = bone->AddComponent<SphereCollider>();
    col->radius = 0.2f;
    // Layer 9 is neither the ground's 8 nor the runner's 10, so the runner's ground mask does not
    // take the bone for road.
    bone->layer = 9;
    return root;
}

// A finish block: 25 cubes climbing along +z from the block's origin, a scene root, a companion.
inline GameObject* FinishBlock() {
    GameObject* root = GameObject::Create("SUPERFINISH");
    auto* sf = root->AddComponent<SuperFinish>();
    for (int i = 0; i < 25; ++i) {
        GameObject* cube = GameObject::Create("Cube" + std::to_string(i + 1), root->transform());
        // Each cube sits in the middle of its own 3.498948 stretch and one unit above the last:
        // the first at y 1, z 1.749474, the 25th at y 25, z 85.724226.
        cube->transform()->SetLocalPosition({0, 1.0f + i, 3.498948f * (i + 0.5f)});
        auto* fc = cube->AddComponent<FinishCube>();
        // Ids start at 1 while the list starts at 0, so the cube at index 4 has id 5.
        fc->id = i + 1;
        cube->AddComponent<MeshRenderer>();
        fc->Xn = GameObject::Create("Xn", cube->transform())->AddComponent<TextMesh>();
        sf->listCubeFinish.push_back(cube->transform());
    }
    // Six houses, and six ground materials below, are the fewest that the fuzz check of the
    // template tables lets a finish table have.
    for (int i = 0; i < 6; ++i)
        sf->m_ListHouse.push_back(GameObject::Create("House" + std::to_string(i), root->transform()));
    sf->m_ListHouseLeft.push_back(GameObject::Create("HouseLeft", root->transform()));
    for (int i = 0; i < 6; ++i)
        sf->m_MatGround.push_back(Material::Create("FinishGround" + std::to_string(i)));
    sf->m_FinishScenes = GameObject::Create("FinishScenes", root->transform())->transform();
    GameObject* platform = GameObject::Create("Platform", sf->m_FinishScenes);
    platform->AddComponent<MeshRenderer>();
    // Hangs under the platform, which itself hangs under the finish scenes, so it moves and hides
    // along with both.
    sf->m_Propose = GameObject::Create("Propose", platform->transform())->transform();
    GameObject* companion = GameObject::Create("OtherCharactor", sf->m_FinishScenes);
    auto* oc = companion->AddComponent<OtherCharactor>();
    // The companion has nine looks where a runner skin has five, so an index that fits here can
    // run past the end of a ListModel.
    for (int i = 0; i < 9; ++i)
        oc->m_ListModel.push_back(
            GameObject::Create("Look" + std::to_string(i), companion->transform())->transform());
    sf->m_OtherCharactor = oc;
    for (int i = 0; i < 14; ++i) {
        GameObject* c = GameObject::Create("Char" + std::to_string(i), sf->m_FinishScenes);
        for (int k = 0; k < 3; ++k) GameObject::Create("Part" + std::to_string(k), c->transform());
        sf->m_ListCharacter.push_back(c->transform());
    }
    for (int i = 0; i < 6; ++i) {
        GameObject* marker = GameObject::Create("Ads" + std::to_string(i), sf->m_FinishScenes);
        for (int k = 0; k < 4; ++k) GameObject::Create("P", marker->transform());
        sf->m_ListPosAdsMix.push_back(marker->transform());
    }
    sf->m_Cubes = {GameObject::Create("StartCubeA", root->transform()),
                   GameObject::Create("StartCubeB", root->transform())};
    return root;
}

// Stores factories, not objects: each lambda runs when the registry is asked for that name. It
// adds to the global registry without clearing it, which SetUp does just before.
inline void RegisterTemplates() {
    TemplateRegistry& reg = TemplateRegistry::Global();
    reg.Register("Ground", [] {
        GameObject* go = GameObject::Create("Ground");
        go->layer = kGroundLayer;
        auto* box = go->AddComponent<BoxCollider>();
        box->size = {8, 1, 10};
        // Half a unit down with a thickness of 1 puts the top face at y 0, so heights in map
        // records count from the road surface.
        box->center = {0, -0.5f, 0};
        go->AddComponent<MeshRenderer>();
        GameObject::Create("Edge", go->transform())->AddComponent<MeshRenderer>();
        return go;
    });
    // Wider than the 8 units of road and 80 high, so a runner who jumps or drifts to the side
    // still goes through it.
    reg.Register("IsWin", [] { return Trigger("IsWin", "IsWin", {20, 80, 0.5f}); });
    reg.Register("TurnLeft", [] { return Trigger("TurnLeft", "TurnLeft", {8, 6, 0.5f}); });
    reg.Register("TurnRight", [] { return Trigger("TurnRight", "TurnRight", {8, 6, 0.5f}); });
    reg.Register("SUPERFINISH", [] { return FinishBlock(); });
    reg.Register("Stage", [] { return Plain("Stage"); });
    reg.Register("Tree", [] { return Plain("Tree"); });
    // The lambda takes fx by value because it runs long after this loop has ended. The comparison
    // goes through std::string, since comparing two char pointers would compare addresses;
    // MoneyOnHand is the one effect here without DestroyMoney.
    for (const char* fx : {"MoneyOnHand", "MoneyFalling", "NewMoneyFx", "NewMoneyFx2", "Expolsion_Fx"})
        reg.Register(fx, [fx] {
            GameObject* go = Plain(fx);
            if (std::string(fx) != "MoneyOnHand") go->AddComponent<DestroyMoney>();
            return go;
        });
    reg.Register("MoneyJump", [] {
        GameObject* go = Plain("MoneyJump");
        go->AddComponent<MoneyJump>();
        return go;
    });
    reg.Register("Money50", [] { return Item("Money50", 50); });
    reg.Register("Money45", [] { return Item("Money45", 45); });
    reg.Register("Bad50", [] { return Item("Bad50", -50); });
    reg.Register("Clothes3", [] {
        // Has the same tag as the money items but carries ClothesObj instead of ObjectItem, so the
        // tag alone does not say which component is there.
        GameObject* go = Trigger("Clothes3", "Item", {2, 2, 1});
        go->AddComponent<ClothesObj>()->id = 3;
        return go;
    });
    // The trigger is a child, so a touch reports AtmTrigger while the map record places the root
    // above it.
    reg.Register("ATM", [] {
        GameObject* root = Plain("ATM");
        Trigger("AtmTrigger", "ATM", {4, 3, 1}, root->transform());
        return root;
    });
    reg.Register("HotBG", [] {
        GameObject* root = Plain("HotBG");
        GameObject* fig = GameObject::Create("Figures", root->transform());
        // The component sits on Figures, beside the trigger and not above it: from HotTrigger the
        // way to it leads through the root.
        auto* hot = fig->AddComponent<HotBG>();
        for (const char* n : {"Girl", "Boy"}) {
            GameObject* f = GameObject::Create(n, fig->transform());
            f->AddComponent<Animator>();
            hot->m_BG.push_back(f);
        }
        Trigger("HotTrigger", "HotBG", {4, 3, 1}, root->transform());
        return root;
    });
    reg.Register("Box", [] {
        GameObject* root = Plain("Box");
        GameObject* box = GameObject::Create("BoxBody", root->transform());
        box->tag = "Box";
        // With a height of 2 and its centre at y 1 the block stands on the road from y 0 to 2. It
        // is no trigger, and its 8 units span the whole width of an unscaled road.
        box->transform()->SetLocalPosition({0, 1, 0});
        box->AddComponent<BoxCollider>()->size = {8, 2, 1};
        return root;
    });
    reg.Register("TrollBox", [] {
        GameObject* root = Plain("TrollBox");
        auto* troll = root->AddComponent<TrollItem>();
        GameObject* box = GameObject::Create("BoxBody", root->transform());
        box->tag = "Box";
        box->transform()->SetLocalPosition({0, 1, 0});
        box->AddComponent<BoxCollider>()->size = {8, 2, 1};
        // The script gets the block it acts on and the trigger that sets it off. The trigger is 2
        // deep and the block 1, so at scale one a runner meets the trigger half a unit before the
        // block's face.
        troll->m_ObjAction = box->transform();
        troll->m_Collider =
            Trigger("TrickTrigger", "TrollItem", {8, 3, 2}, root->transform())->GetComponent<Collider>();
        return root;
    });
    reg.Register("Dead", [] { return Trigger("Dead", "Dead", {8, 4, 1}); });
    reg.Register("Jump", [] { return Trigger("Jump", "Jump", {8, 1, 1}); });
    reg.Register("XnSpeed", [] { return Trigger("XnSpeed", "XnSpeed", {8, 3, 1}); });
    reg.Register("Gate", [] {
        GameObject* root = Plain("Gate");
        auto* sel = root->AddComponent<SelectObject>();
        sel->text = GameObject::Create("Label", root->transform())->AddComponent<TextMesh>();
        return root;
    });
    reg.Register("BaseMan_Skin0", [] { return Skin("BaseMan_Skin0", "Animator/MaleLv1"); });
    reg.Register("BaseGirl_Skin0", [] { return Skin("BaseGirl_Skin0", "Animator/FemaleLv1"); });
}

// One map record.
inline std::string Obj(const std::string& name, Vector3 p, Vector3 scale = Vector3::one(), Vector3 rot = {}) {
    // Goes through the game's own record type and ToJson, so a renamed field changes the test maps
    // along with the game. Left out, the scale is one and the rotation zero.
    ObjectSave o;
    o.nameObject = name;
    o.posX = p.x, o.posY = p.y, o.posZ = p.z;
    o.rotX = rot.x, o.rotY = rot.y, o.rotZ = rot.z;
    o.scaX = scale.x, o.scaY = scale.y, o.scaZ = scale.z;
    return ToJson(o);
}

// Only the name, place and label are set; whatever else a Door holds keeps its default. TrollRec
// below works the same way.
inline std::string DoorRec(const std::string& name, Vector3 p, const std::string& label) {
    Door d;
    d.nameObject = name;
    d.posX = p.x, d.posY = p.y, d.posZ = p.z;
    d.nameItem = label;
    return ToJson(d);
}

inline std::string TrollRec(const std::string& name, Vector3 p, bool isTroll, int type) {
    TrollItemSave t;
    t.nameObject = name;
    t.posX = p.x, t.posY = p.y, t.posZ = p.z;
    t.isTroll = isTroll;
    t.trollType = type;
    return ToJson(t);
}

}  // namespace gamefix

// Base for tests that need a running level. The scene is not built in SetUp, so that a test can
// first write its maps and set stored values; StartScene does it on demand.
class GameTest : public ServiceLayerTest {
protected:
    void SetUp() override {
        ServiceLayerTest::SetUp();
        // The base SetUp has to run first, because the temp folder behind dir comes from it.
        assets = dir->path() + "/assets";
        std::filesystem::create_directories(assets + "/Animator");
        WriteControllers();
        // Takes the mission list the game ships with, so tests that count missions follow changes
        // to that file. copy_file throws when the source is missing, which fails the test at once.
        std::filesystem::copy_file(std::string(NOTEDASH_SOURCE_DIR) + "/assets/mission.json",
                                   assets + "/mission.json");
        Resources::SetRoots({assets});
        // Cached controllers, templates and pools outlive a test, and would bring in objects or
        // data made for the temp folder of the one before.
        AnimatorController::ClearCache();
        TemplateRegistry::Global().Clear();
        PoolManager::Reset();
        gamefix::RegisterTemplates();
        LoadMap::hasEnterLevel().clear();
        // The fixture keeps its own reference, so a test can still ask the backend what it was
        // told to play.
        audio = std::make_shared<NullAudioBackend>();
        Audio::SetBackend(audio);
        // A fixed seed makes random picks the same in each run, whatever order the tests go in.
        Random::InitState(7);
    }

    void TearDown() override {
        ServiceLayerTest::TearDown();
        TemplateRegistry::Global().Clear();
        PoolManager::Reset();
        AnimatorController::ClearCache();
        LoadMap::hasEnterLevel().clear();
        Audio::SetBackend(nullptr);
        // The time scale is global too: a test that ends in slow motion or a pause would slow or
        // stop the next one.
        Time::SetTimeScale(1);
    }

    // Every state and parameter the runner and the companion use, in one small controller.
    void WriteControllers() {
        // Joins 21 states with commas, none before the first. Each lasts one second and loops, so
        // a test can reckon with the same length for whichever state is playing.
        std::string states;
        for (const char* s :
             {"Idle_Texting", "Run",        "Sit",      "Idle2",     "Idle",       "Rotate", "No",
              "KissFinish",   "SambaDance", "BedKiss",  "HipHop",    "SofaKiss",   "PushUp", "Jump",
              "Massage",      "DownKiss",   "FrontHug", "SofaKiss2", "SofaKiss2O", "Sofa3O", "Dance"})
            states += std::string(states.empty() ? "" : ",") + "{\"name\":\"" + s +
                      "\",\"length\":1,\"loop\":true}";
        std::string params =
            "{\"name\":\"AnimSpeed\",\"type\":\"float\",\"default\":1},{\"name\":\"IsRun\",\"type\":\"bool\"}"
            ","
            "{\"name\":\"IsFalling\",\"type\":\"bool\"},{\"name\":\"Happy\",\"type\":\"bool\"},"
            "{\"name\":\"Angry\",\"type\":\"bool\"},{\"name\":\"SadWalk\",\"type\":\"bool\"},"
            "{\"name\":\"Finish\",\"type\":\"trigger\"},{\"name\":\"FinishWalk\",\"type\":\"trigger\"},"
            "{\"name\":\"MoveOption\",\"type\":\"trigger\"},{\"name\":\"IsPropose\",\"type\":\"trigger\"},"
            "{\"name\":\"IsKiss\",\"type\":\"trigger\"}";
        // Only Base has a default state and the full list; L1 and L2 hold a lone Idle, enough for
        // code that addresses layers 1 and 2.
        std::string text = "{\"parameters\":[" + params +
                           "],\"layers\":[{\"name\":\"Base\",\"defaultState\":\"Idle_Texting\",\"states\":[" +
                           states +
                           "]},{\"name\":\"L1\",\"states\":[{\"name\":\"Idle\"}]},{\"name\":\"L2\","
                           "\"states\":[{\"name\":\"Idle\"}]}]}";
        // Writes ten files with the same text, MaleLv1 to MaleLv5 and FemaleLv1 to FemaleLv5, so
        // changing the level or the sex never changes which states exist.
        for (const char* sex : {"MaleLv", "FemaleLv"})
            for (int i = 1; i <= 5; ++i)
                WriteFile("Animator/" + std::string(sex) + std::to_string(i) + ".json", text);
    }

    void WriteFile(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(assets) / rel;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read straight away.
        std::ofstream(p) << text;
    }

    // The path is relative to the assets folder and has no extension. Each record is itself JSON
    // text and goes into the map as a string, so pass the results of Obj, DoorRec and TrollRec as
    // they are.
    void WriteMap(const std::string& path, const std::vector<std::string>& objects,
                  const std::vector<std::string>& doors = {}, const std::vector<std::string>& trolls = {}) {
        MapSaving m;
        m.m_ListObjects = objects;
        m.m_ListDoor = doors;
        m.m_ListTrollItem = trolls;
        WriteFile(path + ".json", ToJson(m));
    }

    // A straight road of `length` along +z with the finish line and block at its end, and extra records.
    void WriteStraightLevel(int level, float length, std::vector<std::string> extra = {},
                            const std::string& suffix = "") {
        using namespace gamefix;
        // The road reaches from 10 units behind the start to 20 past the finish. For a length of
        // 100 the centre is at z 55 and the scale 130 / 10 = 13; the 10-unit template becomes 130
        // long and covers z -10 to 120.
        std::vector<std::string> objs{Obj("Ground", {0, 0, length / 2 + 5}, {1, 1, (length + 30) / 10})};
        objs.push_back(Obj("IsWin", {0, 0, length}));
        objs.push_back(Obj("SUPERFINISH", {0, 0, length}));
        for (auto& e : extra) objs.push_back(e);
        // Level 3 without a suffix becomes "Map/Map 3.json"; the space is part of the name.
        WriteMap("Map/Map " + std::to_string(level) + suffix, objs);
    }

    // Builds the game scene; the service layer raises the finish-loading event on its first frame,
    // which builds the stored level.
    void StartScene() {
        // The level's map must be on disk and the stored level set before this call, because the
        // level is built during the two frames below.
        StartGame([this](Scene&) { BuildGameObjects(); });
        Step(2);
    }

    void BuildGameObjects() {
        // Background switcher.
        GameObject* bgRoot = GameObject::Create("BackGround");
        bg = bgRoot->AddComponent<ChangeEnvoirments>();
        // The four lists run in parallel, one index for each environment. Seven is also the fewest
        // backgrounds and grounds that the fuzz check of the template tables allows.
        for (int i = 0; i < 7; ++i) {
            bg->background.push_back(GameObject::Create("Bg" + std::to_string(i), bgRoot->transform()));
            // The red part gives the index away: 0.3 is environment 3, so a test can tell from the
            // fog which one was chosen.
            bg->FogColor.push_back(Color(0.1f * i, 0, 0, 1));
            bg->SkyBoxMaterial.push_back({.name = "Sky" + std::to_string(i)});
            bg->m_MaterialGrounds.push_back(Material::Create("Ground" + std::to_string(i)));
        }
        bg->m_Snow.push_back(GameObject::Create("Snow", bgRoot->transform()));

        loadMap = GameObject::Create("LoadMap")->AddComponent<LoadMap>();
        loadMap->m_Bg = bg;

        // The menu's in-level part, with the real panels between runs.
        RectTransform* canvasRt = RectTransform::CreateObject("Canvas");
        canvasRt->gameObject->AddComponent<Canvas>()->referenceResolution = {1080, 1920};
        GameObject* canvas = canvasRt->gameObject;
        ui = canvas->AddComponent<UIController>();
        ui->panelInGame = GameObject::Create("PanelInGame", canvas->transform());
        // Takes the canvas as parent and the controller as well, so both have to exist by now.
        Screens::BuildResultPanels(canvas->transform(), ui);
        ui->powerBar = GameObject::Create("PowerBar", canvas->transform());
        ui->powerBar->SetActive(false);
        ui->chooseOt2 = GameObject::Create("ChooseOt2", canvas->transform());
        ui->chooseOt2->SetActive(false);

        // Runner.
        GameObject* runner = GameObject::Create("Player");
        runner->tag = "Player";
        // Outside the ground mask, so that a ground check at the runner's feet does not find the
        // runner's own capsule.
        runner->layer = 10;
        auto* cc = runner->AddComponent<CharacterController>();
        cc->height = 1.72f;
        cc->radius = 0.3f;
        // Half of the height 1.72, which puts the capsule's lower end at the object's origin: the
        // runner's position is that of the feet.
        cc->center = {0, 0.86f, 0};
        player = runner->AddComponent<PlayerController>();
        player->m_Control = cc;
        player->m_WhatIsGround = 1 << gamefix::kGroundLayer;
        player->m_GroundCheck = GameObject::Create("GroundCheck", runner->transform())->transform();
        player->m_BoxMoney = GameObject::Create("BoxMoney", runner->transform())->transform();
        player->m_BoxMoney->SetLocalPosition({0, 1.2f, -0.3f});
        GameObject* rig = GameObject::Create("CameraRig", runner->transform());
        player->cam = rig->transform();
        GameObject* camGo = GameObject::Create("Main Camera", rig->transform());
        camGo->tag = "MainCamera";
        // The rig is a child of the runner, so this is an offset from the runner: 6.5 up and 8.5
        // behind, and it turns along with the runner.
        camGo->transform()->SetLocalPosition({0, 6.5f, -8.5f});
        player->m_CamMain = camGo->AddComponent<Camera>();
        player->m_LightDirection = GameObject::Create("Light")->AddComponent<Light>();
        GameObject* status = GameObject::Create("Status", runner->transform());
        player->m_BarStatus = GameObject::Create("Bar", status->transform())->AddComponent<Image>();
        player->m_TextStatus = GameObject::Create("Label", status->transform())->AddComponent<TextMesh>();
        GameObject* labels = GameObject::Create("MoneyLabels", runner->transform());
        // Goes over the addresses of the two fields, so one body fills both labels, the one for
        // gains and the one for losses.
        for (AddMoney** slot : {&player->m_AddMoney, &player->m_SubMoney}) {
            GameObject* l = GameObject::Create("AddMoney", labels->transform());
            *slot = l->AddComponent<AddMoney>();
            (*slot)->m_FxAddMoney = GameObject::Create("Text", l->transform())->AddComponent<TextMesh>();
        }
        for (int i = 0; i < 26; ++i) {
            GameObject* e = GameObject::Create("Emoji" + std::to_string(i), runner->transform());
            auto* ps = e->AddComponent<ParticleSystem>();
            // Switched off along with the object itself, so an emoji that plays in a test was
            // started by the game and not by the scene being built.
            ps->playOnAwake = false;
            player->m_Emoji.push_back(ps);
            e->SetActive(false);
        }
        player->m_FxXnSpeed = GameObject::Create("FxXnSpeed", runner->transform());

        // The missions, on the game's default list.
        missions = GameObject::Create("MissionController")->AddComponent<MissionController>();

        // Comes after the runner because it needs the pointer; the field is set here, before the
        // first frame runs.
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->player = player;
    }

    // Press and release are separate calls, so the hold lasts as long as the frames a test runs
    // between them.
    void Hold() { player->BtnJumpDown(); }
    void Release() { player->BtnJumpUp(); }
    // Physics steps of 0.02 s, through whole frames of 1/50 s.
    void FixedSteps(int n) {
        // One frame for each step, so FixedSteps(50) is one second at normal time scale.
        for (int i = 0; i < n; ++i) engine->Frame(0.02f);
    }
    int Notes() const { return player->StackCount(); }
    // Runs a few frames so GenMoney routines finish.
    void Settle(int frames = 120) { Step(frames); }
    // Items of one kind counted by the missions on offer.
    int Collected(MissionType type) const {
        // Adds up the missions of that type, so two on offer that count the same pickup count it
        // twice. A 0 can also mean that no such mission is on offer; check that first when testing
        // for nothing collected.
        int n = 0;
        for (const Mission* m : missions->currentMission)
            if (m->missionType == type) n += m->currentAmount;
        return n;
    }

    std::string assets;
    std::shared_ptr<NullAudioBackend> audio;
    // These pointers stay null until StartScene has built the scene, and the fixture does not
    // delete what they point to.
    ChangeEnvoirments* bg = nullptr;
    LoadMap* loadMap = nullptr;
    UIController* ui = nullptr;
    PlayerController* player = nullptr;
    GameManager* gm = nullptr;
    MissionController* missions = nullptr;
};
