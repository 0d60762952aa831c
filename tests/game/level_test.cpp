/*
 * Writes small map files into the test's asset folder, builds them through the level loader and
 * checks what comes out: pooled objects, road points, billboard requests, background, log lines
 * and build errors. Maps have to be on disk before StartScene, Load or Restart, because each of
 * those builds the level of the current number. A test that needs a second build calls Load or
 * Restart and then reads the loader's lists afresh. Levels past the hand-made ones are chained
 * from stage modules, which one helper writes in bulk.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "data/PlayerPrefsUtil.h"
#include "engine/graphics/RenderSettings.h"
#include "tests/game/GameFixture.h"

namespace {

using namespace gamefix;

// Adds two things to the game fixture: a full set of stage modules for the random levels, and
// filters over what the last build used or spawned.
class LevelTest : public GameTest {
protected:
    // Start, modules 1..49 (plain and "_troll"), finish: each module is 20 long and ends in its anchor.
    void WriteModules() {
        WriteMap("Stages/StageStart", {Obj("Ground", {0, 0, 0})});
        for (int m = 1; m <= 49; ++m)
            for (std::string suffix : {"", "_troll"}) {
                // Module 49 gets no "_troll" twin because a random level uses the plain one in its
                // middle slot in both modes. A build that asked for the twin would find no map
                // file and fail.
                if (m == 49 && !suffix.empty()) continue;
                // Each module carries exactly one TrollBox marked as a trick, so the number of
                // armed boxes in a level can be compared directly with its number of modules. The
                // Stage object at z = 20 is the anchor at which the next module begins.
                WriteMap(
                    fmt::format("Stages/Stage_{}{}", m, suffix),
                    {Obj("Ground", {0, 0, 10}, {1, 1, 2}), Obj("Tree", {3, 0, 10}), Obj("Stage", {0, 0, 20})},
                    {}, {TrollRec("TrollBox", {0, 0, 15}, true, 4)});
            }
        WriteMap("Stages/StageFinish", {Obj("IsWin", {0, 0, 10}), Obj("SUPERFINISH", {0, 0, 10})});
    }

    // Keeps the build order of the last level. The underscore in the prefix matters: it lets
    // "Stages/Stage_7_troll" through but drops "Stages/StageStart" and "Stages/StageFinish".
    std::vector<std::string> StageModules() const {
        std::vector<std::string> out;
        for (const std::string& m : loadMap->lastModules())
            if (m.rfind("Stages/Stage_", 0) == 0) out.push_back(m);
        return out;
    }

    // Counts active objects only, so pooled ones waiting for reuse are left out.
    int Spawned(const std::string& name) const { return BoardPool().CountActive(name); }
};

// The row does not stop short of the finish: on a road of 140 the last billboard stands at 150,
// ten units beyond it. The list is compared in order, so the sequence of requests matters as well
// as the positions.
TEST_F(LevelTest, AStraightLevelGetsBillboardsAt30_50_100_150) {
    WriteStraightLevel(1, 140);
    StartScene();
    std::vector<Vector3> expected{{-10, -2, 30}, {-10, -2, 50}, {-10, -2, 100}, {-10, -2, 150}};
    EXPECT_EQ(loadMap->admixRequests(), expected);
    EXPECT_TRUE(log->Contains("genadmix:x=0, z=140, isturn=False, ang=0, dirmove=0, deltaDir=1, dirAdd=-10"));
    // The four billboards of the one leg are one log line with their count.
    EXPECT_EQ(log->Count("genadmix: genad1"), 1u);
    EXPECT_TRUE(log->Contains("genadmix: genad1 x4"));
}

TEST_F(LevelTest, BillboardsOfALevelWithARightTurn) {
    // Along +z to the turn at z = 100, then along +x to the finish at x = 100.
    WriteMap("Map/Map 1", {Obj("Ground", {0, 0, 50}, {1, 1, 10}), Obj("TurnRight", {0, 0, 100}),
                           Obj("IsWin", {100, 0, 100}), Obj("SUPERFINISH", {100, 0, 100})});
    StartScene();
    // The second leg's placement starts 30 past the turn, beside the road on the other side.
    std::vector<Vector3> expected{{-10, -2, 30}, {-10, -2, 50}, {-10, -2, 100}, {30, -2, 110}, {50, -2, 110}};
    EXPECT_EQ(loadMap->admixRequests(), expected);
    // Billboards are summed up per leg, so the two on the second leg form their own line under
    // genad2 and are not added to the first leg's count.
    EXPECT_TRUE(log->Contains("genadmix: genad2 x2"));
    // Two legs of 100, one along z and one along x, add up to 200.
    EXPECT_FLOAT_EQ(loadMap->DistanceRequire(), 200);
}

// The length is walked from the origin through the listed points, where a Vector2 holds x and z.
// Each leg changes one coordinate and counts with its absolute length.
TEST_F(LevelTest, DistanceRequireSumsTheAxisAlignedLegs) {
    WriteStraightLevel(1, 60);
    StartScene();
    struct Case {
        std::vector<Vector2> points;
        float expected;
    };
    // In the second case 50 up, 30 across and 70 up make 150. In the third the road goes left and
    // then back down: 40 + 20 + 30 = 90, so legs in the negative direction add to the length and
    // do not reduce it. An empty list gives 0.
    for (const Case& c : {Case{{{0, 140}}, 140}, Case{{{0, 50}, {30, 50}, {30, 120}}, 150},
                          Case{{{0, 40}, {-20, 40}, {-20, 10}}, 90}, Case{{}, 0}}) {
        // The list is replaced without a rebuild, which works because DistanceRequire reads it at
        // the time of the call.
        loadMap->m_ListPosRotate = c.points;
        EXPECT_FLOAT_EQ(loadMap->DistanceRequire(), c.expected);
    }
}

// Copies numbered by an editor, such as "Ground (3)", "TurnLeft 3" and "Gate 2", must all resolve
// to the template named before the space. Otherwise they would fail as unknown templates.
TEST_F(LevelTest, RecordsAreBuiltFromTheTextBeforeTheFirstSpace) {
    WriteMap("Map/Map 1",
             {Obj("Ground", {0, 0, 50}, {1, 1, 10}), Obj("Ground (3)", {0, 0, 150}, {1, 1, 10}),
              Obj("TurnLeft 3", {0, 0, 100}), Obj("IsWin", {-50, 0, 100}), Obj("SUPERFINISH", {-50, 0, 100}),
              Obj("Tree", {4, 0, 20}, {2, 3, 4}, {0, 90, 0})},
             {DoorRec("Gate", {0, 0, 30}, "Wine"), DoorRec("Gate", {0, 0, 40}, "WineParty"),
              DoorRec("Gate 2", {0, 0, 50}, "University")});
    StartScene();
    ASSERT_TRUE(loadMap->lastBuildOk()) << loadMap->lastBuildError();
    EXPECT_EQ(Spawned("Ground"), 2);
    ASSERT_EQ(loadMap->listTurn4AddAdmix.size(), 1u);
    // The stored turn point lies one unit below the record, which was written with y = 0.
    EXPECT_EQ(loadMap->listTurn4AddAdmix[0], (Vector3{0, -1, 100}));
    // One point comes from the turn and one from the finish, so the road has two legs.
    EXPECT_EQ(loadMap->m_ListPosRotate.size(), 2u);

    std::vector<std::string> labels;
    GameObject* tree = nullptr;
    for (GameObject* go : loadMap->ListOb4Pool) {
        if (auto* gate = go->GetComponent<SelectObject>()) labels.push_back(gate->text->text);
        if (go->name == "Tree") tree = go;
    }
    // Both "Wine" and "WineParty" are shown as "Bar", while "University" keeps its own text. The
    // order of the labels follows the order of the door records.
    EXPECT_EQ(labels, (std::vector<std::string>{"Bar", "Bar", "University"}));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->transform()->localScale(), (Vector3{2, 3, 4}));
    EXPECT_NEAR(tree->transform()->eulerAngles().y, 90, 1e-3f);
}

// A road piece and its first child must share one material object, since the test compares the
// pointers and not just the names.
TEST_F(LevelTest, RoadPiecesAndTheirChildrenTakeTheGroundMaterial) {
    WriteStraightLevel(1, 60, {Obj("Tree", {3, 0, 5})});
    StartScene();
    for (GameObject* go : loadMap->ListOb4Pool) {
        if (go->name != "Ground") continue;
        auto mat = go->GetComponent<Renderer>()->sharedMaterial();
        ASSERT_TRUE(mat);
        EXPECT_EQ(mat->name.rfind("Ground", 0), 0u);
        EXPECT_EQ(go->transform()->GetChild(0)->gameObject->GetComponent<Renderer>()->sharedMaterial(), mat);
        // The material's number follows the six letters of "Ground", so a name like "Ground12"
        // yields 12. That number has to be among the ones listed for the background now in use,
        // which ties the road's look to the scenery.
        int k = std::stoi(mat->name.substr(6));
        const std::vector<int>& allowed = bg->m_IDsMarterial[bg->IDBackGround];
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), k), allowed.end());
    }
}

// Both map files hold the same records, so a difference between the two builds comes from the mode
// and not from the data. One box is marked as a trick and the other is not.
TEST_F(LevelTest, TrollObjectsAreArmedOnlyInTrollMode) {
    WriteStraightLevel(1, 60);
    WriteMap("Map/Map 2",
             {Obj("Ground", {0, 0, 30}, {1, 1, 8}), Obj("IsWin", {0, 0, 60}), Obj("SUPERFINISH", {0, 0, 60})},
             {}, {TrollRec("TrollBox", {0, 0, 20}, true, 4), TrollRec("TrollBox", {0, 0, 30}, false, 0)});
    // Normal and troll play count their levels separately, so both numbers must point at level 2
    // for the two builds to use these files.
    GameRes::SetLevel(2);
    GameRes::SetLevelTroll(2);
    WriteFile("Map/Map 2_troll.json", "");  // replaced below
    WriteMap("Map/Map 2_troll",
             {Obj("Ground", {0, 0, 30}, {1, 1, 8}), Obj("IsWin", {0, 0, 60}), Obj("SUPERFINISH", {0, 0, 60})},
             {}, {TrollRec("TrollBox", {0, 0, 20}, true, 4), TrollRec("TrollBox", {0, 0, 30}, false, 0)});
    StartScene();
    // Collects the boxes anew on each call, because a rebuild refills ListOb4Pool and pointers
    // gathered earlier may belong to a previous level.
    auto trolls = [&] {
        std::vector<TrollItem*> out;
        for (GameObject* go : loadMap->ListOb4Pool)
            if (auto* t = go->GetComponent<TrollItem>()) out.push_back(t);
        return out;
    };
    // In a normal build even the box marked as a trick stays unarmed, and its collider is off so
    // that it cannot be touched as one.
    for (TrollItem* t : trolls()) {
        EXPECT_FALSE(t->isTroll);
        EXPECT_FALSE(t->m_Collider->enabled());
    }
    // The second argument asks for the troll build; gm->isTrollMode is not touched in this test.
    loadMap->Load(true, true);
    auto armed = trolls();
    ASSERT_EQ(armed.size(), 2u);
    EXPECT_TRUE(armed[0]->isTroll);
    // The 4 written in the record arrives as TrollType::Boom. The second box was written with
    // false and must stay unarmed even in troll mode.
    EXPECT_EQ(armed[0]->m_TrollType, TrollType::Boom);
    EXPECT_TRUE(armed[0]->m_Collider->enabled());
    EXPECT_FALSE(armed[1]->isTroll);
}

// Each build has to give the old level's objects back to the pool before it takes new ones. If it
// did not, the created count would grow with each of the three rebuilds.
TEST_F(LevelTest, ARebuildOfAWarmPoolCreatesNothing) {
    WriteStraightLevel(1, 140, {Obj("Money50", {0, 1, 20}), Obj("ATM", {0, 0, 40}), Obj("HotBG", {0, 0, 60})},
                       "");
    StartScene();
    size_t objects = loadMap->ListOb4Pool.size();
    int created = BoardPool().createdCount();
    for (int i = 0; i < 3; ++i) loadMap->Load(true, false);
    EXPECT_EQ(BoardPool().createdCount(), created);
    EXPECT_EQ(loadMap->ListOb4Pool.size(), objects);
}

TEST_F(LevelTest, ABackgroundLastsTwoBuildsAndHolidayOnesComeOnlyFromTheScene) {
    WriteStraightLevel(1, 60);
    StartScene();
    int first = bg->IDBackGround;
    loadMap->Load(true, false);  // odd call: same background
    EXPECT_EQ(bg->IDBackGround, first);
    EXPECT_TRUE(bg->background[first]->activeSelf());
    EXPECT_EQ(RenderSettings::fogColor, bg->FogColor[first]);
    EXPECT_EQ(RenderSettings::skybox, bg->SkyBoxMaterial[first]);
    // StartScene and the Load above used up the first background's two builds, so these twenty
    // builds cross several new draws. Each draw must land in 0..4, the backgrounds without snow.
    for (int i = 0; i < 20; ++i) {
        loadMap->Load(true, false);
        EXPECT_GE(bg->IDBackGround, 0);
        EXPECT_LE(bg->IDBackGround, 4);
        EXPECT_FALSE(bg->m_Snow[0]->activeSelf());
    }

    // A scene that starts odd on a holiday background keeps it for one build.
    bg->IDBackGround = 5;
    // An odd counter makes the next build keep the current background. With an even one Load would
    // draw from 0..4 and the holiday index 5 set above would be lost.
    bg->countChange = 1;
    bg->background[6]->SetActive(true);
    loadMap->Load(true, false);
    EXPECT_TRUE(loadMap->isXMas);
    EXPECT_TRUE(bg->m_Snow[0]->activeSelf());
    EXPECT_TRUE(bg->background[6]->activeSelf());  // never switched off here
    EXPECT_EQ(PlayerPrefsUtil::IsXMasMusic(), 1);
    // Earlier builds may have started other music, so only the last StartMusic call is looked at.
    EXPECT_EQ(audio->Calls(AudioOp::StartMusic).back().clip, "JingleBells");
}

TEST_F(LevelTest, TurnAllObjHidesTheLevelButNotWhatTheRunTook) {
    WriteStraightLevel(1, 60, {Obj("Money50", {0, 1, 5})});
    StartScene();
    Hold();
    Release();
    // Ninety frames are 1.5 seconds, which at a speed of 5 carries the runner about 7.5 units,
    // past the note at z = 5.
    Step(90);
    ASSERT_EQ(player->m_MoneyEarn, 50);
    loadMap->TurnAllObj(false);
    for (GameObject* go : loadMap->ListOb4Pool) EXPECT_FALSE(go->activeSelf()) << go->name;
    EXPECT_FALSE(bg->gameObject->activeSelf());
    loadMap->TurnAllObj(true);
    // A collected note must stay hidden when the level is shown again, or the player could see and
    // take it twice. The Ground check below shows that the rest of the level does come back.
    EXPECT_EQ(BoardPool().CountActive("Money50"), 0);
    EXPECT_EQ(BoardPool().CountActive("Ground"), 1);
    EXPECT_TRUE(bg->gameObject->activeSelf());
}

// From level 21 here the loader chains modules instead of reading a numbered map, and remembers
// its draw in ListModuleMapRandom.
TEST_F(LevelTest, RandomLevelsChainStartFiveOrSixModulesWithTheMiddleFixedAndFinish) {
    WriteModules();
    GameRes::SetLevel(21);
    StartScene();
    ASSERT_TRUE(loadMap->lastBuildOk()) << loadMap->lastBuildError();
    const std::vector<int> drawn = loadMap->ListModuleMapRandom;
    ASSERT_TRUE(drawn.size() == 5 || drawn.size() == 6);
    std::vector<std::string> modules = StageModules();
    ASSERT_EQ(modules.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_GE(drawn[i], 1);
        EXPECT_LE(drawn[i], 48);
        // The middle slot is size / 2 in whole numbers: index 2 of five modules, index 3 of six.
        // The list still holds an ordinary number from 1 to 48 at that place, but module 49 is
        // built there instead.
        std::string want =
            i == drawn.size() / 2 ? "Stages/Stage_49" : fmt::format("Stages/Stage_{}", drawn[i]);
        EXPECT_EQ(modules[i], want);
    }
    EXPECT_EQ(loadMap->lastModules().front(), "Stages/StageStart");
    EXPECT_EQ(loadMap->lastModules().back(), "Stages/StageFinish");
    // Each module is 20 long; the finish line sits 10 into the finish module.
    float length = 20.0f * drawn.size() + 10;
    // Five modules give 20 * 5 + 10 = 110 and six give 130. The start module adds nothing to the
    // length.
    EXPECT_FLOAT_EQ(player->m_DistanceRequire, length);
    ASSERT_TRUE(loadMap->m_SuperFinish);
    EXPECT_NEAR(loadMap->posSupperFinish.z, length, 1e-3f);
    EXPECT_NEAR(loadMap->m_SuperFinish->transform->position().z, length, 1e-3f);
}

// A player who lost should meet the same level again, so the draw has to survive Restart and may
// be dropped only by a win.
TEST_F(LevelTest, ALostRandomLevelKeepsItsModulesAndAWonOneDrawsNewOnes) {
    WriteModules();
    GameRes::SetLevel(21);
    StartScene();
    // These are copies, needed because the rebuild below writes to the loader's own lists.
    std::vector<int> first = loadMap->ListModuleMapRandom;
    std::vector<std::string> firstModules = StageModules();
    LevelEnding ending = loadMap->m_EndingRandom;
    gm->Restart();  // after a loss
    EXPECT_EQ(loadMap->ListModuleMapRandom, first);
    EXPECT_EQ(StageModules(), firstModules);
    EXPECT_EQ(loadMap->m_EndingRandom, ending) << "and its ending";

    gm->WinGame(6.5f);
    // The win empties the list at once, before the next level is built; the Restart that follows
    // fills it with a new draw.
    EXPECT_TRUE(loadMap->ListModuleMapRandom.empty());
    gm->Restart();
    EXPECT_EQ(GameRes::Level(), 22);
    EXPECT_FALSE(loadMap->ListModuleMapRandom.empty());
    EXPECT_NE(loadMap->ListModuleMapRandom, first);
}

TEST_F(LevelTest, TrollRandomLevelsUseTrollModulesExceptStartMiddleAndFinish) {
    WriteModules();
    GameRes::SetLevelTroll(25);
    StartScene();
    // The scene is first built in normal mode, so the mode is switched and the level built a
    // second time to get the troll modules.
    gm->isTrollMode = true;
    loadMap->Load(true, true);
    ASSERT_TRUE(loadMap->lastBuildOk()) << loadMap->lastBuildError();
    std::vector<std::string> modules = StageModules();
    for (size_t i = 0; i < modules.size(); ++i) {
        bool middle = i == modules.size() / 2;
        // Compares two truth values, so it fails both when the middle is not module 49 and when
        // module 49 turns up anywhere else.
        EXPECT_EQ(modules[i] == "Stages/Stage_49", middle) << modules[i];
        if (!middle) {
            EXPECT_NE(modules[i].find("_troll"), std::string::npos) << modules[i];
        }
    }
    int armed = 0;
    for (GameObject* go : loadMap->ListOb4Pool)
        if (auto* t = go->GetComponent<TrollItem>()) armed += t->isTroll;
    // Every record marked as a trick is armed, the plain middle module's included.
    EXPECT_EQ(armed, static_cast<int>(modules.size()));
}

// Each case breaks the map of level 2 in one way. The build must then report the place of the
// fault, leave nothing spawned and put the game back to Ready with the runner at the origin.
TEST_F(LevelTest, BadMapInputStopsTheBuildCleanly) {
    WriteStraightLevel(1, 60, {Obj("Money50", {0, 1, 5})});
    StartScene();
    ASSERT_TRUE(loadMap->lastBuildOk());
    GameRes::SetLevel(2);
    // This valid record stands ahead of the broken one in most cases. It puts the fault at index 1
    // and shows that a failure partway through does not leave the earlier pieces behind.
    std::string good = Obj("Ground", {0, 0, 20});
    struct Case {
        std::string name;
        std::function<void()> write;
        std::string expect;  // in the error line
    };
    std::vector<Case> cases{
        {"missing file", [&] { std::filesystem::remove(assets + "/Map/Map 2.json"); },
         "'Map/Map 2' is missing"},
        {"malformed JSON", [&] { WriteFile("Map/Map 2.json", "{\"m_ListObjects\": [ "); },
         "'Map/Map 2' is malformed"},
        {"malformed record",
         [&] {
             // The file as a whole still parses here; only the one record does not, so the error
             // names the list and index instead of calling the map malformed.
             WriteMap("Map/Map 2", {good, "{not json", Obj("IsWin", {0, 0, 40})});
         },
         "'Map/Map 2' m_ListObjects[1]: malformed JSON"},
        {"record missing a key",
         [&] {
             WriteMap("Map/Map 2", {good, "{\"nameObject\":\"Tree\",\"posX\":0}"});
         },
         "'Map/Map 2' m_ListObjects[1]: missing key 'posY'"},
        {"door missing its label",
         [&] {
             // A plain object record put in the door list has a name and a position but no label.
             WriteMap("Map/Map 2", {good}, {Obj("Gate", {0, 0, 10})});
         },
         "'Map/Map 2' m_ListDoor[0]: missing key 'nameItem'"},
        {"unknown template",
         [&] {
             WriteMap("Map/Map 2", {good, Obj("Spaceship", {0, 0, 10})});
         },
         "'Map/Map 2' m_ListObjects[1]: no template named 'Spaceship'"},
        // Numbers like these corrupted the physics broadphase a few records later.
        {"position far out",
         [&] {
             WriteMap("Map/Map 2", {good, Obj("Money50", {0, 1e30f, 10}), Obj("Money50", {0, 1, 12})});
         },
         "'Map/Map 2' m_ListObjects[1]: key 'posY' = 1e+30 is outside -100000..100000"},
        {"position past float range",
         [&] {
             // Written as raw text because 1e39 is more than a float can hold (about 3.4e38), so
             // it could not be passed through Obj.
             WriteMap("Map/Map 2", {good, R"({"nameObject":"Money50","posX":1e39,"posY":0,"posZ":0,)"
                                          R"("rotX":0,"rotY":0,"rotZ":0,"scaX":1,"scaY":1,"scaZ":1})"});
         },
         "'Map/Map 2' m_ListObjects[1]: key 'posX' = 1e+39 is outside"},
        {"huge scale",
         [&] {
             WriteMap("Map/Map 2", {good}, {DoorRec("Gate", {0, 0, 10}, "Wine")},
                      {Obj("TrollBox", {0, 0, 15}, {1, 1e30f, 1})});
         },
         "'Map/Map 2' m_ListTrollItem[0]: key 'scaY' = 1e+30 is outside 0..1000"},
        {"zero scale",
         [&] {
             // Zero lies inside the allowed 0..1000 yet is refused by a check of its own with its
             // own message.
             WriteMap("Map/Map 2", {good, Obj("Ground", {0, 0, 30}, {6, 0, 10})});
         },
         "'Map/Map 2' m_ListObjects[1]: key 'scaY' = 0 is not a positive scale"},
        {"troll type past int range",
         [&] {
             // The number is 2^32 + 4. Cut down to 32 bits it would become 4, a valid trick type,
             // so the range has to be checked before the value is narrowed.
             WriteMap("Map/Map 2", {good}, {},
                      {R"({"nameObject":"TrollBox","posX":0,"posY":0,"posZ":9,"rotX":0,"rotY":0,"rotZ":0,)"
                       R"("scaX":1,"scaY":1,"scaZ":1,"isTroll":true,"trollType":4294967300})"});
         },
         "'Map/Map 2' m_ListTrollItem[0]: key 'trollType' = 4294967300 is not a 32-bit integer"},
        {"too many records",
         [&] { WriteMap("Map/Map 2", std::vector<std::string>(MapLimits::kMaxRecords + 1, good)); },
         "'Map/Map 2' is malformed: 5001 records, more than the 5000 a map may hold"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's file so that no case can pass on leftovers. Removing a file
        // that is not there is not an error, which the first case relies on.
        std::filesystem::remove(assets + "/Map/Map 2.json");
        c.write();
        // Without this an error line from an earlier case could satisfy the check below.
        log->lines.clear();
        gm->Restart();
        EXPECT_FALSE(loadMap->lastBuildOk()) << c.name;
        EXPECT_TRUE(log->Contains(c.expect)) << c.name << ": " << loadMap->lastBuildError();
        EXPECT_TRUE(loadMap->ListOb4Pool.empty()) << c.name;
        EXPECT_EQ(BoardPool().CountActive("Ground"), 0) << c.name;
        EXPECT_EQ(BoardPool().CountActive("Money50"), 0) << c.name;
        EXPECT_EQ(gm->GetStateGame(), StateGame::Ready) << c.name;
        EXPECT_EQ(player->transform->position(), Vector3::zero()) << c.name;
    }
    // The game stays usable: a good map builds again.
    WriteStraightLevel(2, 80);
    gm->Restart();
    EXPECT_TRUE(loadMap->lastBuildOk());
    EXPECT_FLOAT_EQ(player->m_DistanceRequire, 80);
}

TEST_F(LevelTest, AVeryLongLegGetsABoundedRowOfBillboardsAndOneLogLine) {
    // A finish far down the road once placed a billboard (and wrote a log line) every 50 units.
    WriteMap("Map/Map 1",
             {Obj("Ground", {0, 0, 10}), Obj("IsWin", {0, 0, 99000}), Obj("SUPERFINISH", {0, 0, 99000})});
    StartScene();
    ASSERT_TRUE(loadMap->lastBuildOk()) << loadMap->lastBuildError();
    EXPECT_EQ(loadMap->admixRequests().size(), LoadMap::kMaxBillboards);
    EXPECT_EQ(log->Count("billboards placed; the rest of the road gets none"), 1u);
    EXPECT_EQ(log->Count("genadmix: genad1"), 1u);
    // Guards the total as well, in case a line per billboard comes back under some other wording.
    EXPECT_LT(log->lines.size(), 200u);
}

TEST_F(LevelTest, ABadRandomModuleStopsTheWholeLevel) {
    WriteModules();
    // Module 49 is in the middle of each random level, so breaking it hits the build whatever else
    // is drawn. The text is valid JSON but an array, which the loader refuses as a map.
    WriteFile("Stages/Stage_49.json", "[]");
    GameRes::SetLevel(23);
    StartScene();
    EXPECT_FALSE(loadMap->lastBuildOk());
    EXPECT_TRUE(log->Contains("'Stages/Stage_49' is malformed"));
    // The modules ahead of the middle one must be cleared away too, not just the broken one.
    EXPECT_TRUE(loadMap->ListOb4Pool.empty());
    EXPECT_EQ(gm->GetStateGame(), StateGame::Ready);
}

}  // namespace
