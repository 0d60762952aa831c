// The pooled templates: every name a map uses exists and builds cleanly, and the objects have the
// shape the runner's rules expect (which collider carries which tag, and whose child it is).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "content/Accessories.h"
#include "content/EffectLooks.h"
#include "content/Figures.h"
#include "content/Layers.h"
#include "content/Tables.h"
#include "content/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PrimitiveRig.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/TemplateRegistry.h"
#include "engine/resources/Resources.h"
#include "game/TemplateNames.h"
#include "game/TrollItem.h"
#include "game/finish/FinishCube.h"
#include "game/finish/OtherCharactor.h"
#include "game/finish/SuperFinish.h"
#include "game/level/MapRecords.h"
#include "game/player/ListModel.h"
#include "game/track/HotBG.h"
#include "game/track/SelectObject.h"
#include "game/track/TrackItems.h"
#include "game/track/TrackMovers.h"
#include "tests/support/EngineFixture.h"

namespace {

// The first object named `name` at or below `t`.
Transform* FindDeep(Transform* t, const std::string& name) {
    // The object itself is tested before its children, so a parent wins over a descendant of the
    // same name, and an earlier sibling's whole subtree is searched before the next sibling.
    if (t->gameObject->name == name) return t;
    for (Transform* c : t->children())
        if (Transform* f = FindDeep(c, name)) return f;
    // Null is an ordinary answer here: the shop skin test expects it for the hat on the last look.
    return nullptr;
}

// The registry, the tables and the pools outlive a single test, so this fixture rebuilds them
// before each one and empties the pools and registry afterwards. That lets a test load damaged
// tables without leaving their templates to the next.
class TemplatesTest : public EngineTest {
protected:
    // The tables are reloaded before the templates are registered, because the tables decide which
    // templates exist. The registry is cleared first so that no name from an earlier registration
    // remains.
    void SetUp() override {
        EngineTest::SetUp();
        Content::Layers::RegisterLayers();
        TemplateRegistry::Global().Clear();
        Content::ReloadTables();
        Content::RegisterTemplates();
    }
    // Undoes SetUp from the top down: pooled objects go before the templates they were built from,
    // and the engine fixture goes last.
    void TearDown() override {
        PoolManager::Reset();
        TemplateRegistry::Global().Clear();
        EngineTest::TearDown();
    }
    // Takes an object from pool 0 at the origin and steps the engine once, so the checks see it
    // after a step and not fresh from the pool. Nothing is despawned here, so several objects may
    // overlap at the origin within a test.
    GameObject* Spawn(const std::string& name) {
        GameObject* go = PoolManager::Get(0).Spawn(name, Vector3::zero(), Quaternion::identity());
        Step(1);
        return go;
    }
    // Every collider below `root` carrying `tag`.
    static std::vector<Collider*> Tagged(GameObject* root, const std::string& tag) {
        // The tag is read from the object holding the collider, not from the root, so a root's own
        // tag does not make its children match.
        std::vector<Collider*> out;
        for (Collider* c : root->GetComponentsInChildren<Collider>(true))
            if (c->gameObject->tag == tag) out.push_back(c);
        return out;
    }
    // Searches the whole log so far, so one call at the end of a test covers everything that test
    // spawned or loaded.
    bool ErrorsLogged() const {
        for (const LogLine& l : log->lines)
            if (l.type == LogType::Error) return true;
        return false;
    }
};

// Returns resource paths without their extension, the form LoadText is given below: "x.json" in
// "Map" becomes "Map/x". The size test comes before substr because size() - 5 is unsigned and
// would wrap round for a shorter name.
std::vector<std::string> MapFiles() {
    std::vector<std::string> out;
    for (const char* folder : {"Map", "Stages"})
        for (const std::string& f : Resources::List(folder))
            if (f.size() > 5 && f.substr(f.size() - 5) == ".json")
                out.push_back(std::string(folder) + "/" + f.substr(0, f.size() - 5));
    return out;
}

}  // namespace

TEST_F(TemplatesTest, EveryNameInEveryMapIsARegisteredTemplate) {
    // The exact count guards against an empty or partial listing, with which the loop below would
    // pass having checked little. The second term is 1 start + 4 finishes + 48 x 2 modules + 1
    // last module = 102, so adding a map means changing the sum.
    std::vector<std::string> files = MapFiles();
    // 20 levels and their troll maps; start, the four finishes, 48 modules with troll variants,
    // module 49.
    ASSERT_EQ(files.size(), 40u + 102u);
    // Collected into a set once, since it is looked up for each record of each map.
    std::vector<std::string> names = Content::TemplateNames();
    std::set<std::string> known(names.begin(), names.end());
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        auto text = Resources::LoadText(path);
        ASSERT_TRUE(text.has_value());
        MapSaving map;
        std::string error;
        // A map that cannot be parsed ends the test at once, while an unknown name is only an
        // EXPECT, so one run can report several missing templates.
        ASSERT_TRUE(ParseMapSaving(*text, map, error)) << error;
        ASSERT_FALSE(map.m_ListObjects.empty());
        // The lists hold records still in text form, so each one is parsed on its own. The lookup
        // uses TemplateName(), and the raw nameObject is printed on failure to help find the
        // record in the map.
        for (const std::string& r : map.m_ListObjects) {
            ObjectSave o;
            ASSERT_TRUE(ParseObjectSave(r, o, error)) << error;
            EXPECT_TRUE(known.count(o.TemplateName())) << o.nameObject;
        }
        for (const std::string& r : map.m_ListDoor) {
            Door d;
            ASSERT_TRUE(ParseDoor(r, d, error)) << error;
            EXPECT_TRUE(known.count(d.TemplateName())) << d.nameObject;
            EXPECT_FALSE(d.nameItem.empty());
        }
        for (const std::string& r : map.m_ListTrollItem) {
            TrollItemSave t;
            ASSERT_TRUE(ParseTrollItemSave(r, t, error)) << error;
            EXPECT_TRUE(known.count(t.TemplateName())) << t.nameObject;
            // Tricks are armed in the troll maps only; a plain temptation never is.
            bool trollMap = path.find("_troll") != std::string::npos;
            // In a normal map no trick may be armed, HotBG included. In a troll map each trick
            // must be armed except HotBG, which may be either, so neither branch checks it there.
            if (!trollMap)
                EXPECT_FALSE(t.isTroll) << "a trick armed in a normal map";
            else if (t.TemplateName() != "HotBG")
                EXPECT_TRUE(t.isTroll) << "a trick left disarmed in a troll map";
            EXPECT_GE(t.trollType, 0);
            EXPECT_LE(t.trollType, 5);
        }
    }
}

// Each object is returned to the pool before the next is spawned, so the templates are built one
// at a time. The log is examined once after the loop, so an error from any of them fails the test,
// though without the trace naming which.
TEST_F(TemplatesTest, EveryTemplateBuildsWithoutAnError) {
    for (const std::string& name : Content::TemplateNames()) {
        SCOPED_TRACE(name);
        GameObject* go = Spawn(name);
        ASSERT_NE(go, nullptr);
        // The spawned object must keep the template's exact name, with no suffix for being a copy.
        EXPECT_EQ(go->name, name);
        PoolManager::Get(0).Despawn(go);
    }
    EXPECT_FALSE(ErrorsLogged());
}

TEST_F(TemplatesTest, EveryGateCategoryHasAGateThatPaysOrTakes) {
    // The order is part of the check: position i must equal the numeric value of the gate's
    // nameObject, so "Book" is 0, "Wine" is 13 and "RichMan" is 22. A new category has to be
    // placed at its enum value, and the loop bound of 23 raised with it.
    const char* categories[] = {"Book",       "Makeup",    "Ring",    "University", "Work",        "Bill",
                                "Casino",     "Cigarette", "Game",    "Party",      "Playstation", "Shopping",
                                "Television", "Wine",      "Virus",   "Vaccine",    "Exercise",    "BitCoin",
                                "Saving",     "PoorGirl",  "PoorMan", "RichGirl",   "RichMan"};
    for (int i = 0; i < 23; ++i) {
        SCOPED_TRACE(categories[i]);
        GameObject* gate = Spawn(std::string("Gate_") + categories[i]);
        ASSERT_NE(gate, nullptr);
        auto* select = gate->GetComponent<SelectObject>();
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(static_cast<int>(select->nameObject), i);
        ASSERT_NE(select->text, nullptr);
        EXPECT_EQ(gate->tag, "Item");
        auto* item = gate->GetComponent<ObjectItem>();
        ASSERT_NE(item, nullptr);
        // Zero would be a gate that neither pays nor takes. It is also what an out-of-range amount
        // in the gates table falls back to, so such a row is caught here too.
        EXPECT_NE(item->moneyUpdate, 0);
        EXPECT_FALSE(item->nameSound.empty());
    }
    struct Case {
        const char* name;
        int amount;
    };
    // A sample of exact amounts, with both signs and with plain pickups beside gates. These repeat
    // values from the tables, so rebalancing one of them means editing this list as well.
    for (Case c : {Case{"Gate_University", 150}, Case{"Gate_Casino", -200}, Case{"Gate_Wine", -80},
                   Case{"Gate_BitCoin", 200}, Case{"Money50", 50}, Case{"BadTax", -150}})
        EXPECT_EQ(Spawn(c.name)->GetComponent<ObjectItem>()->moneyUpdate, c.amount) << c.name;
}

// The depth of each collider matters as much as its tag, because the object to act on is found by
// climbing a fixed number of parents. An extra node between root and collider would leave the tag
// right and the object wrong.
TEST_F(TemplatesTest, CollidersSitWhereTheRunnerLooksForTheirObject) {
    // Boxes: the box object is the collider's parent.
    for (const char* name : {"Box", "BoxStack", "Crusher", "SwitchRoad", "TrollWallUp", "TrollBox"}) {
        GameObject* root = Spawn(name);
        std::vector<Collider*> boxes = Tagged(root, "Box");
        // The list must not be empty, or the loop below would pass without looking at a single
        // collider.
        ASSERT_FALSE(boxes.empty()) << name;
        for (Collider* c : boxes) {
            EXPECT_FALSE(c->isTrigger) << name;
            EXPECT_EQ(c->transform->parent(), root->transform()) << name;
        }
    }
    // Traps: the trap object is the collider's grandparent.
    for (const char* name : {"Trap", "Spinner"}) {
        GameObject* root = Spawn(name);
        std::vector<Collider*> traps = Tagged(root, "Trap");
        ASSERT_EQ(traps.size(), 1u) << name;
        // Checked before the next line climbs two levels, which would otherwise go through a null
        // parent.
        ASSERT_NE(traps[0]->transform->parent(), nullptr);
        EXPECT_EQ(traps[0]->transform->parent()->parent(), root->transform()) << name;
        EXPECT_TRUE(traps[0]->isTrigger);
    }
    // Cash machines and temptations: the object goes away as the trigger's parent.
    GameObject* atm = Spawn("ATM");
    ASSERT_EQ(Tagged(atm, "ATM").size(), 1u);
    EXPECT_EQ(Tagged(atm, "ATM")[0]->transform->parent(), atm->transform());
    GameObject* hot = Spawn("HotBG");
    // Three levels are involved: the pooled root carries TrollItem, its first child carries the
    // tag and the HotBG component, and m_BG holds two animated figures. Inserting another child
    // ahead of this one would break the lookup by index.
    Transform* figure = hot->transform()->GetChild(0);
    auto* hb = figure->gameObject->GetComponent<HotBG>();
    ASSERT_NE(hb, nullptr);
    ASSERT_EQ(hb->m_BG.size(), 2u);
    for (GameObject* f : hb->m_BG) EXPECT_NE(f->GetComponent<Animator>(), nullptr);
    EXPECT_EQ(figure->gameObject->tag, "HotBG");
    EXPECT_EQ(figure->parent(), hot->transform());
    EXPECT_NE(hot->GetComponent<TrollItem>(), nullptr);
    // Pickups that vanish when touched carry their trigger on the pooled object itself.
    for (const char* name : {"Money10", "Money200", "BadBeer", "XnSpeed", "Gate_Book", "TrollMoney"}) {
        GameObject* root = Spawn(name);
        // GetComponent looks at the root alone, so a trigger moved to a child would give null
        // here.
        auto* c = root->GetComponent<Collider>();
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->isTrigger) << name;
    }
    // A slide: its ramp is a solid child tagged "Slide", the path points rise ahead of it.
    GameObject* slide = Spawn("Slide");
    auto* s = slide->GetComponent<Slide>();
    ASSERT_NE(s, nullptr);
    std::vector<Collider*> ramp = Tagged(slide, "Slide");
    ASSERT_EQ(ramp.size(), 1u);
    EXPECT_FALSE(ramp[0]->isTrigger);
    EXPECT_EQ(ramp[0]->transform->parent(), slide->transform());
    std::vector<Vector3> path = s->PathPoints();
    // With fewer than two points the loop below would compare nothing and pass.
    ASSERT_GE(path.size(), 2u);
    for (size_t i = 1; i < path.size(); ++i) {
        // Forward progress must be strict, but height may stay level between two points; it may
        // not drop.
        EXPECT_GT(path[i].z, path[i - 1].z);
        EXPECT_GE(path[i].y, path[i - 1].y);
    }
    // Switch, flag, jump pad: their triggers and parts.
    GameObject* sw = Spawn("SwitchRoad");
    auto* switchRoad = sw->GetComponent<SwitchRoad>();
    ASSERT_NE(switchRoad, nullptr);
    EXPECT_NE(switchRoad->m_SwitchRoad, nullptr);
    ASSERT_NE(switchRoad->m_Wall, nullptr);
    // The wall must start raised above its parent's origin.
    EXPECT_GT(switchRoad->m_Wall->localPosition().y, 0);
    EXPECT_EQ(sw->tag, "SwitchRoad");
    EXPECT_NE(Spawn("Flag")->GetComponent<Flag>()->m_FlagPole, nullptr);
    EXPECT_EQ(Spawn("JumpPad")->tag, "Jump");
    EXPECT_EQ(Spawn("DeadZone")->tag, "Dead");
    EXPECT_EQ(Spawn("TutStart")->tag, "TutStart");
    for (const char* name :
         {"TrollWallUp", "TrollWallDown", "TrollMoney", "TrollBoom", "TrollSpinner", "TrollBox"}) {
        auto* t = Spawn(name)->GetComponent<TrollItem>();
        ASSERT_NE(t, nullptr) << name;
        // These two checks apply to all six names, so they come before the box leaves the loop.
        EXPECT_NE(t->m_ObjAction, nullptr) << name;
        EXPECT_NE(t->m_TrollObj, nullptr) << name << " has no tell";
        // The box kills through its own collider and has no trick trigger.
        if (std::string(name) == "TrollBox") continue;
        ASSERT_NE(t->m_Collider, nullptr) << name;
        EXPECT_EQ(t->m_Collider->gameObject->tag, "TrollItem") << name;
    }
}

TEST_F(TemplatesTest, RoadPiecesAreGroundAndTurnsReachHighFlyers) {
    GameObject* ground = Spawn("Ground");
    EXPECT_EQ(ground->layer, Content::Layers::Ground);
    EXPECT_NE(ground->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_FALSE(ground->GetComponent<Collider>()->isTrigger);
    // The tag must equal the template name for these three.
    for (const char* name : {"TurnLeft", "TurnRight", "IsWin"}) {
        GameObject* t = Spawn(name);
        EXPECT_EQ(t->tag, name);
        // The bounds must run from below 0 to above 20, so the trigger is met by someone on the
        // road as well as by someone high above it.
        Bounds b = t->GetComponent<Collider>()->bounds();
        EXPECT_GT(b.max().y, 20) << name;
        EXPECT_LT(b.min().y, 0) << name;
    }
}

TEST_F(TemplatesTest, FinishTowerFollowsTheLandingRule) {
    GameObject* block = Spawn("SUPERFINISH");
    auto* sf = block->GetComponent<SuperFinish>();
    ASSERT_NE(sf, nullptr);
    ASSERT_GE(sf->listCubeFinish.size(), 25u);
    // The same number as the default cubeSpacing in the finish table, repeated here so that a
    // change in the table shows up as a failure against the landing rule.
    const float spacing = 3.498948f;
    for (size_t i = 0; i < sf->listCubeFinish.size(); ++i) {
        SCOPED_TRACE(i);
        Transform* cube = sf->listCubeFinish[i];
        Vector3 p = cube->localPosition(), s = cube->localScale();
        // The landing rule: cube i covers the distance [i, i + 1) x spacing - 0.4393 past the line.
        EXPECT_NEAR(p.z - s.z * 0.5f, spacing * i - 0.4393f, 1e-3f);
        // Position is the cube's centre, so half the depth is taken off or added to reach an edge.
        // Cube 0 runs from -0.4393 to about 3.0596 and cube 1 from there to about 6.5586, which
        // leaves no gap and no overlap between neighbours.
        EXPECT_NEAR(p.z + s.z * 0.5f, spacing * (i + 1) - 0.4393f, 1e-3f);
        // Tops climb 2 per cube, so cube 10 is topped at 20. The flight climbs 1.97 / 3.35 x
        // 3.498948, about 2.058 per cube, so it gains roughly 0.058 on the tower with each one. At
        // cube 0 both heights are 0, which is why the comparison below needs its small tolerance.
        float top = p.y + s.y * 0.5f;
        EXPECT_NEAR(top, 2.0f * i, 1e-3f);
        // The finish flight (3.35 forward, 1.97 up) is still above the cube where it begins.
        EXPECT_LE(top, 1.97f / 3.35f * (spacing * i) + 1e-4f);
        auto* fc = cube->gameObject->GetComponent<FinishCube>();
        ASSERT_NE(fc, nullptr);
        // Ids count from 1 while the list counts from 0: the first cube has id 1 and the label
        // "X1". The expected colour is worked out from the id, so a wrong id can upset that check
        // too.
        EXPECT_EQ(fc->id, static_cast<int>(i) + 1);
        ASSERT_NE(fc->Xn, nullptr);
        EXPECT_EQ(fc->Xn->text, "X" + std::to_string(i + 1));
        EXPECT_EQ(cube->gameObject->GetComponent<MeshRenderer>()->sharedMaterial()->color,
                  FinishCube::CubeColor(fc->id));
        EXPECT_EQ(cube->gameObject->layer, Content::Layers::Ground);
    }
    EXPECT_EQ(sf->m_ListHouse.size(), 6u);
    EXPECT_EQ(sf->m_MatGround.size(), 6u);
    // Asserted because fixed indexes up to 12 are read below. Those indexes come in pairs seven
    // apart, 4 with 11 and 5 with 12, so reordering the 14 characters has to keep both members of
    // a pair in place.
    ASSERT_EQ(sf->m_ListCharacter.size(), 14u);
    for (int k : {4, 11}) {
        // The particle system is looked up as the third child, so there must be at least three
        // children before GetChild(2).
        ASSERT_GT(sf->m_ListCharacter[k]->childCount(), 2);
        EXPECT_NE(sf->m_ListCharacter[k]->GetChild(2)->gameObject->GetComponent<ParticleSystem>(), nullptr);
    }
    for (int k : {5, 12}) EXPECT_NE(sf->m_ListCharacter[k]->gameObject->GetComponent<Animator>(), nullptr);
    EXPECT_EQ(sf->m_ListPathOpt2.size(), 11u);
    EXPECT_EQ(sf->m_ListPosAdsMix.size(), 6u);
    EXPECT_EQ(sf->m_Cubes.size(), 2u);
    EXPECT_FALSE(sf->m_PathsOption_1.empty());
    EXPECT_FALSE(sf->m_PathsOption_2.empty());
    EXPECT_FALSE(sf->m_PathsOption_3.empty());
    ASSERT_NE(sf->m_Humans, nullptr);
    for (Transform* h : sf->m_Humans->children()) EXPECT_NE(h->gameObject->GetComponent<Animator>(), nullptr);
    ASSERT_NE(sf->m_Propose, nullptr);
    EXPECT_NE(sf->m_Propose->parent()->gameObject->GetComponent<MeshRenderer>(), nullptr);
    ASSERT_NE(sf->m_OtherCharactor, nullptr);
    EXPECT_EQ(sf->m_OtherCharactor->m_ListModel.size(), 9u);
    EXPECT_EQ(sf->m_OtherCharactor->gameObject->tag, "OtherCharactor");
    EXPECT_EQ(Tagged(block, "IsPropose").size(), 1u);
}

TEST_F(TemplatesTest, SkinModelsHaveFiveLooksAndTheirLevelOneController) {
    for (auto [name, controller] : {std::pair{"BaseMan_Skin0", "Animator/MaleLv1"},
                                    std::pair{"BaseGirl_Skin0", "Animator/FemaleLv1"}}) {
        GameObject* skin = Spawn(name);
        auto* list = skin->GetComponent<ListModel>();
        ASSERT_NE(list, nullptr) << name;
        EXPECT_EQ(list->listModel.size(), 5u);
        auto* anim = skin->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(anim->runtimeAnimatorController, nullptr);
        // The two pointers are compared, not the contents, so this relies on LoadController
        // handing back the same object each time a path is loaded.
        EXPECT_EQ(anim->runtimeAnimatorController, Animator::LoadController(controller));
        std::vector<Rigidbody*> bones = skin->GetComponentsInChildren<Rigidbody>(true);
        ASSERT_FALSE(bones.empty());
        // Kinematic bodies are not moved by forces or gravity, so the bones follow the animation
        // while the figure is in normal play.
        for (Rigidbody* b : bones) EXPECT_TRUE(b->isKinematic);
    }
}

// The shop's skins: at least six per sex, each worn in five status looks that differ, and each an
// outfit of its own (colours or what it adds), with every accessory built on the figure; a crown
// replaces the hat.
TEST_F(TemplatesTest, EveryShopSkinIsAnOutfitOfItsOwnInFiveLooks) {
    const Content::CharacterTable& t = Content::Tables().characters;
    for (bool man : {true, false}) {
        const std::vector<Content::SkinRow>& skins = man ? t.manSkins : t.girlSkins;
        SCOPED_TRACE(man ? "man" : "woman");
        ASSERT_GE(skins.size(), 6u);
        // Started afresh for each sex, so a man's outfit may match a woman's but not another
        // man's.
        std::set<std::string> outfits;
        for (size_t i = 0; i < skins.size(); ++i) {
            const Content::SkinRow& row = skins[i];
            SCOPED_TRACE(row.id);
            // The id must equal the row's position, because it is also what the template name is
            // built from further down.
            EXPECT_EQ(row.id, static_cast<int>(i));
            std::string outfit;
            std::set<std::string> looks;
            for (int k = 0; k < 5; ++k) {
                const Content::FigureStyle s = Content::SkinStyle(man, row, k);
                char top[64];
                // Colours are rounded to two decimals, so shades that differ by less than that
                // count as the same: 0.501 and 0.503 both print as 0.50.
                std::snprintf(top, sizeof top, "%.2f,%.2f,%.2f", s.look.top.r, s.look.top.g, s.look.top.b);
                looks.insert(std::string(top) + s.look.extra + s.hat);
                // The middle look stands for the whole skin. Glasses and prop are part of this key
                // but not of the looks key above, so they can set two skins apart but not two
                // looks of one skin.
                if (k == 2) outfit = std::string(top) + "|" + s.hat + "|" + s.glasses + "|" + s.prop;
                // For a row with a hat, looks 0 to 3 must wear it and look 4 must not; for a row
                // without one, all five must be bare.
                EXPECT_EQ(s.hat.empty(), row.hat.empty() || k == 4) << "look " << k;
            }
            // A set drops duplicates, so five entries means no two looks gave the same key.
            EXPECT_EQ(looks.size(), 5u) << "the five looks of a skin differ";
            // insert reports false in second when the key is already there, which means an earlier
            // skin of this sex has the same outfit.
            EXPECT_TRUE(outfits.insert(outfit).second) << "skin " << row.id << " looks like another";
            for (const std::string* kind : {&row.hat, &row.glasses, &row.prop})
                EXPECT_TRUE(kind->empty() || Content::IsAccessory(*kind)) << *kind;

            GameObject* model = Spawn(man ? Templates::ManSkin(row.id) : Templates::GirlSkin(row.id));
            ASSERT_NE(model, nullptr);
            auto* list = model->GetComponent<ListModel>();
            ASSERT_EQ(list->listModel.size(), 5u);
            // A built accessory is found by its kind with "0" appended, so this naming is shared
            // with the code that builds the figure. Look 2 is searched because it still wears the
            // hat; the line after confirms that look 4 has lost it.
            for (const std::string* kind : {&row.hat, &row.glasses, &row.prop})
                if (!kind->empty()) EXPECT_NE(FindDeep(list->listModel[2], *kind + "0"), nullptr) << *kind;
            if (!row.hat.empty()) EXPECT_EQ(FindDeep(list->listModel[4], row.hat + "0"), nullptr);
        }
    }
}

TEST_F(TemplatesTest, ControllersHaveEveryStateAndParameterTheGameNames) {
    const std::vector<std::string> playerStates = {
        "Idle_Texting", "Idle",       "Idle2",  "Sit",        "Rotate",     "No",         "Run",
        "SadWalk",      "FinishWalk", "Finish", "KissFinish", "MoveOption", "SambaDance", "BedKiss",
        "HipHop",       "SofaKiss",   "PushUp", "Jump",       "Massage",    "DownKiss",   "FrontHug",
        "SofaKiss2",    "SofaKiss2O", "Sofa3O", "Dance"};
    const std::vector<std::string> playerParams = {"AnimSpeed", "IsRun",  "IsFalling", "SadWalk",
                                                   "Happy",     "Angry",  "Finish",    "FinishWalk",
                                                   "IsPropose", "IsKiss", "MoveOption"};
    // Two sexes by five levels gives ten controllers, each of which must have the full set of
    // names.
    for (const char* sex : {"MaleLv", "FemaleLv"})
        for (int lv = 1; lv <= 5; ++lv) {
            std::string path = "Animator/" + std::string(sex) + std::to_string(lv);
            SCOPED_TRACE(path);
            auto c = AnimatorController::Load(path);
            ASSERT_NE(c, nullptr);
            // A missing state or parameter gives a negative index, so 0 or more means found.
            // States are searched on layer 0 alone; the same name on another layer does not count.
            for (const std::string& s : playerStates) EXPECT_GE(c->layers[0].FindState(s), 0) << s;
            for (const std::string& p : playerParams) EXPECT_GE(c->FindParameter(p), 0) << p;
            // The building walk plays "Idle" on layer 2.
            ASSERT_GE(c->layers.size(), 3u);
            EXPECT_GE(c->layers[2].FindState("Idle"), 0);
        }
    struct Other {
        const char* path;
        std::vector<std::string> states;
    };
    for (const Other& o :
         {Other{"Animator/Companion", {"Idle_Texting", "SadWalk", "FinishWalk", "Finish", "KissFinish"}},
          Other{"Animator/Crowd", {"Idle", "Dance"}},
          Other{"Animator/FinishPartner", {"Idle", "KissFinish", "BedKiss", "SofaKiss2O", "Sofa3O"}},
          Other{"Animator/HotBG", {"Idle", "Run"}}}) {
        auto c = AnimatorController::Load(o.path);
        ASSERT_NE(c, nullptr) << o.path;
        for (const std::string& s : o.states) EXPECT_GE(c->layers[0].FindState(s), 0) << o.path << " " << s;
    }
    EXPECT_FALSE(ErrorsLogged());
}

// The stand-in art is handed to the engine and the renderer explicitly: every character state has
// its pose, every figure is marked for its rig, every effect carries its look.
TEST_F(TemplatesTest, EveryCharacterStateHasADeclaredPose) {
    const PrimitiveRig::PoseTable& poses = Content::StandInPoses();
    for (const std::string& file : Resources::List("Animator")) {
        // Cuts the file's extension at the last dot, leaving the path form that Load takes.
        std::string path = "Animator/" + file.substr(0, file.rfind('.'));
        if (path == "Animator/CloudsTransition") continue;  // the cloud overlay poses no one
        auto c = AnimatorController::Load(path);
        ASSERT_NE(c, nullptr) << path;
        // Unlike the previous test, this goes through the controllers' own states on each of their
        // layers, so adding a state without adding its pose fails here.
        for (const AnimatorLayerDef& layer : c->layers)
            for (const AnimatorStateDef& state : layer.states)
                EXPECT_EQ(poses.count(state.name), 1u) << path << " state " << state.name;
    }
    // The loop proves only that a pose is declared for a name; these two check that the right one
    // is.
    EXPECT_EQ(poses.at("Run"), PrimitiveRig::Pose::Run);
    EXPECT_EQ(poses.at("Idle_Texting"), PrimitiveRig::Pose::Texting);
}

TEST_F(TemplatesTest, SkinModelsMarkEveryLookForTheirRigAndEffectsCarryTheirLook) {
    GameObject* skin = Spawn("BaseMan_Skin0");
    auto* rig = skin->GetComponent<PrimitiveRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->figureCount(), 5);
    // Compares addresses: the rig must point at the shared pose table and not at a copy of it.
    EXPECT_EQ(rig->poses, &Content::StandInPoses());

    struct Case {
        const char* name;
        Content::EffectLook look;
    } cases[] = {{"NewMoneyFx", Content::EffectLook::Banknotes},
                 {"Expolsion_Fx", Content::EffectLook::Blast}};
    for (const Case& c : cases) {
        auto* ps = Spawn(c.name)->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr) << c.name;
        // The expected look is fetched from LookOf instead of being written out, so retuning an
        // effect does not break the test. Axis, first colour and gravity are the fields compared.
        const ParticleLook want = Content::LookOf(c.look);
        EXPECT_EQ(ps->look.axis, want.axis) << c.name;
        EXPECT_EQ(ps->look.colors[0], want.colors[0]) << c.name;
        EXPECT_EQ(ps->look.gravity, want.gravity) << c.name;
    }
}

TEST_F(TemplatesTest, ABrokenTableIsReportedAndItsTemplatesAreMissing) {
    TempDir overlay;
    // The overlay mirrors the layout of the assets folder, so that its files are found in place of
    // the shipped ones.
    std::filesystem::create_directories(overlay / "templates");
    { std::ofstream(overlay / "templates/items.json") << "{ not json"; }
    {
        // The stream is a temporary destroyed at the end of the statement, so the file is closed
        // before the tables are reloaded below.
        std::ofstream(overlay / "templates/gates.json") << R"({"gates": [{"category": "Lottery", "amount": 5},
                                                                      {"category": "Book", "color": "green"}]})";
    }
    Resources::SetRoots({Resources::DefaultAssetsDir(), overlay.path()});
    Content::ReloadTables();
    // SetUp has already registered the full set of templates, so without this Money10 would still
    // be found and the checks for missing names would fail.
    TemplateRegistry::Global().Clear();
    Content::RegisterTemplates();
    EXPECT_TRUE(log->Contains("templates/items"));
    EXPECT_TRUE(log->Contains("'Lottery' is not a known category"));
    EXPECT_TRUE(log->Contains("bad colour 'green'"));
    EXPECT_FALSE(TemplateRegistry::Global().Has("Money10"));
    // A bad colour is reported but does not cost the gate its template. Casino is absent because
    // the overlay's gates file replaces the shipped one whole instead of being merged with it.
    EXPECT_TRUE(TemplateRegistry::Global().Has("Gate_Book"));
    EXPECT_FALSE(TemplateRegistry::Global().Has("Gate_Casino"));
    // The rest still builds.
    EXPECT_NE(Spawn("SUPERFINISH"), nullptr);
    // The roots and tables are shared state, so they are put back before the overlay goes out of
    // scope.
    Resources::SetRoots({Resources::DefaultAssetsDir()});
    Content::ReloadTables();
}

TEST_F(TemplatesTest, NumbersOutOfRangeInATableKeepTheirDefaults) {
    // Past these a table asked for billions of finish cubes, a road of infinite width, or an
    // amount that wrapped on its way into an int.
    TempDir overlay;
    std::filesystem::create_directories(overlay / "templates");
    {
        // One billion fits in an int, so it is the table's own limit of 200 that refuses it. 1e39
        // is beyond the largest float, about 3.4e38, and would become infinity.
        std::ofstream(overlay / "templates/finish.json")
            << R"({"cubeCount": 1000000000, "cubeSpacing": 1e39})";
    }
    { std::ofstream(overlay / "templates/track.json") << R"({"roadWidth": -6, "box": {"size": 1e30}})"; }
    {
        // 4294967396 is 2^32 + 100, so cut down to 32 bits it would become 100, a believable
        // amount that nobody would notice.
        std::ofstream(overlay / "templates/gates.json")
            << R"({"gates": [{"category": "Book", "amount": 4294967396}, {"category": "Wine", "amount": -80}]})";
    }
    Resources::SetRoots({Resources::DefaultAssetsDir(), overlay.path()});
    Content::ReloadTables();
    // Fetched after the reload so that it shows the overlay's values. The templates are not
    // registered again, since this test reads the tables alone.
    const Content::TemplateTables& t = Content::Tables();
    EXPECT_EQ(t.finish.cubeCount, 25);
    EXPECT_FLOAT_EQ(t.finish.cubeSpacing, 3.498948f);
    EXPECT_FLOAT_EQ(t.track.roadWidth, 6);
    EXPECT_FLOAT_EQ(t.track.boxSize, 1.6f);
    // A row with a refused amount stays in the list with 0 in its place, and the valid row after
    // it is read as usual.
    ASSERT_EQ(t.gates.size(), 2u);
    EXPECT_EQ(t.gates[0].amount, 0);
    EXPECT_EQ(t.gates[1].amount, -80);
    // Each message gives the field and its accepted range, so changing a limit in the tables means
    // changing the text here.
    EXPECT_TRUE(log->Contains("'cubeCount' should be an integer from 0 to 200"));
    EXPECT_TRUE(log->Contains("'amount' should be an integer from -1000000 to 1000000"));
    EXPECT_TRUE(log->Contains("'roadWidth' should be a number from 0.001 to 1000"));
    Resources::SetRoots({Resources::DefaultAssetsDir()});
    Content::ReloadTables();
}
