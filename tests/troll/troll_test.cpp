// Troll mode on the real scene and templates: each trick armed and disarmed by the same map
// record, played by a runner that never holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/gui/Text.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/PoolNames.h"
#include "game/TrollItem.h"
#include "game/level/MapRecords.h"
#include "game/track/TrackMovers.h"
#include "publisher/AnalyticsLog.h"
#include "tests/levels/LevelRun.h"
#include "tests/levels/OverlayMap.h"
#include "ui/menu/UIController.h"

namespace {

using overlay::Record;

int CountEvent(const std::string& name) {
    auto names = AnalyticsLog::EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

class TrollTest : public LevelRunTest {
protected:
    static constexpr float kTrick = 40;

    // Level 1 in both variants: a road, notes to carry, the trick at z = 40, the tower at 150.
    void WriteLevel(const std::string& trickTemplate, int trollType, float trickY = 0) {
        MapSaving m;
        for (float z : {40.0f, 140.0f}) m.m_ListObjects.push_back(Record("Ground", z, -0.5f, 6, 100));
        m.m_ListObjects.push_back(Record("Ground", 195, -0.5f, 6, 10));
        for (int i = 0; i < 6; ++i) m.m_ListObjects.push_back(Record("Money50", 6 + i * 1.6f, 1));
        m.m_ListObjects.push_back(Record("IsWin", 150));
        m.m_ListObjects.push_back(Record("SUPERFINISH", 150));
        TrollItemSave t;
        t.nameObject = trickTemplate;
        t.posY = trickY;
        t.posZ = kTrick;
        t.isTroll = true;
        t.trollType = trollType;
        if (trickTemplate == "HotBG") t.rotY = 180;
        m.m_ListTrollItem.push_back(ToJson(t));
        overlay::Install(dir->path() + "/overlay", 1, m);
    }

    void Play(bool troll) {
        Boot({.level = 1, .troll = troll, .autoplay = false});
        RunDriver::TapToPlay();
        Step(2);
        ASSERT_TRUE(LoadMap::Instance()->lastBuildOk()) << LoadMap::Instance()->lastBuildError();
        player = PlayerController::Instance();
        trick = nullptr;
        for (GameObject* go : LoadMap::Instance()->ListOb4Pool)
            if (auto* t = go->GetComponent<TrollItem>()) trick = t;
        ASSERT_NE(trick, nullptr);
    }

    // Runs until the runner is `ahead` units past the trick (or the level ended).
    void RunPast(float ahead) {
        StepUntil([&] { return RunDriver::Read().ended || player->transform->position().z > kTrick + ahead; },
                  60 * 30);
    }

    PlayerController* player = nullptr;
    TrollItem* trick = nullptr;
};

struct TrickCase {
    const char* name;
    int type;
    bool disarmedKnocksBack;  // a wall or a box in the road
};

class TrickKills : public TrollTest, public ::testing::WithParamInterface<TrickCase> {};

TEST_P(TrickKills, ArmedAndIsAPlainObjectDisarmed) {
    const TrickCase c = GetParam();
    WriteLevel(c.name, c.type);

    Play(false);
    EXPECT_FALSE(trick->isTroll);
    if (c.disarmedKnocksBack) {
        // A wall or box in the road: the first touch knocks the runner back and takes five notes.
        StepUntil([&] { return player->StackCount() == 30; }, 60 * 10);
        StepUntil([&] { return player->StackCount() < 30 || RunDriver::Read().ended; }, 60 * 20);
        EXPECT_EQ(player->StackCount(), 25);
    } else {
        RunPast(3);
    }
    EXPECT_FALSE(RunDriver::Read().ended) << "a disarmed " << c.name << " killed the runner";
    StopGame();

    Play(true);
    EXPECT_TRUE(trick->isTroll);
    RunPast(3);
    RunState s = RunDriver::Read();
    EXPECT_TRUE(s.ended && !s.won) << c.name << " did not kill";
    EXPECT_TRUE(trick->fired() || c.type == 2) << c.name;
    // A troll death names no object.
    EXPECT_EQ(CountEvent("over_game_lv001_at_"), 1);
}

INSTANTIATE_TEST_SUITE_P(Tricks, TrickKills,
                         ::testing::Values(TrickCase{"TrollWallUp", 0, true},
                                           TrickCase{"TrollWallDown", 1, true},
                                           TrickCase{"TrollMoney", 3, false},
                                           TrickCase{"TrollBoom", 4, false}, TrickCase{"TrollBox", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The built-in player knows each armed trick by its tell, as a player who has met it does, and
// flies over or around it to the tower.
class BuiltInPlayer : public TrollTest, public ::testing::WithParamInterface<TrickCase> {};

TEST_P(BuiltInPlayer, ReadsTheTellAndGetsPast) {
    const TrickCase c = GetParam();
    WriteLevel(c.name, c.type);
    Boot({.level = 1, .troll = true, .seed = 3});
    ASSERT_TRUE(LoadMap::Instance()->lastBuildOk()) << LoadMap::Instance()->lastBuildError();
    RunState s = PlayToEnd();
    EXPECT_TRUE(s.ended && s.won) << c.name;
    EXPECT_EQ(CountEvent("over_game_lv001_at_"), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Tricks, BuiltInPlayer,
                         ::testing::Values(TrickCase{"TrollWallUp", 0, true},
                                           TrickCase{"TrollWallDown", 1, true}, TrickCase{"HotBG", 2, false},
                                           TrickCase{"TrollMoney", 3, false},
                                           TrickCase{"TrollBoom", 4, false},
                                           TrickCase{"TrollSpinner", 5, false},
                                           TrickCase{"TrollBox", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrollTest, TheFakeJackpotShowsTheMoneyBeforeItPlus2000) {
    WriteLevel("TrollMoney", 3);
    Play(true);
    StepUntil([&] { return trick->fired(); }, 60 * 20);
    ASSERT_TRUE(trick->fired());
    int before = player->m_MoneyEarn - 2000;
    EXPECT_EQ(before, 300);  // the six notes of 50
    EXPECT_EQ(player->StackCount(), 30 + 200);
    RunPast(20);
    EXPECT_TRUE(RunDriver::Read().ended);
    EXPECT_EQ(player->m_MoneyEarn, before + 2000);
    EXPECT_EQ(UIController::Instance()->m_MoneyEarn->text, std::to_string(before + 2000));
    // The pile that fell is a level object: the next build takes it back.
    bool pile = false;
    for (GameObject* go : LoadMap::Instance()->ListOb4Pool)
        pile = pile || go->name.rfind("Money_Dead", 0) == 0;
    EXPECT_TRUE(pile);
}

TEST_F(TrollTest, TheSpinnerGrowsAndSpeedsUpOnlyWhenArmed) {
    WriteLevel("TrollSpinner", 5);
    for (bool troll : {false, true}) {
        SCOPED_TRACE(troll);
        Play(troll);
        auto* spin = trick->m_ObjAction->gameObject->GetComponent<BaseRotation>();
        ASSERT_NE(spin, nullptr);
        EXPECT_FLOAT_EQ(spin->pivotRotate->localScale().x, TrollItem::kSpinnerScale);
        // Past its trigger, five units before it.
        StepUntil([&] { return player->transform->position().z > kTrick - 4.5f || RunDriver::Read().ended; });
        Step(2);
        EXPECT_FLOAT_EQ(spin->pivotRotate->localScale().x,
                        troll ? TrollItem::kSpinnerScaleFired : TrollItem::kSpinnerScale);
        // A quarter turn takes a quarter of its period.
        float a0 = spin->pivotRotate->localEulerAngles().z;
        Step(3);
        float turned = std::fabs(Mathf::DeltaAngle(a0, spin->pivotRotate->localEulerAngles().z));
        float period = troll ? TrollItem::kSpinnerPeriodFired : TrollItem::kSpinnerPeriod;
        EXPECT_NEAR(turned, 360 * 3 / 60.0f / period, 2.0f);
        StopGame();
    }
}

TEST_F(TrollTest, TheTemptationRunsAtTheRunner) {
    WriteLevel("HotBG", 2);
    Play(true);
    Transform* figure = trick->m_ObjAction;
    EXPECT_TRUE(trick->m_TrollObj->activeSelf());
    StepUntil([&] { return trick->fired(); }, 60 * 20);
    ASSERT_TRUE(trick->fired());
    Step(70);
    EXPECT_NEAR(figure->localPosition().z, 2, 1e-3);
    // She stands 2 units nearer: the runner meets her sooner and pays for her.
    RunPast(3);
    EXPECT_LT(player->m_MoneyEarn, 300);
}

TEST_F(TrollTest, ATrickFiresOncePerBuildAndEveryBuildRearmsIt) {
    WriteLevel("TrollWallUp", 0);
    Play(true);
    Transform* wall = trick->m_ObjAction;
    EXPECT_FALSE(wall->gameObject->activeSelf());
    EXPECT_TRUE(trick->m_TrollObj->activeSelf());  // the stripes
    trick->ActionTroll();
    Step(40);
    EXPECT_TRUE(wall->gameObject->activeSelf());
    EXPECT_NEAR(wall->localPosition().y, 0, 1e-4);
    // A second entry (a revived runner falling back on the trigger) changes nothing.
    wall->SetLocalPosition({0, -1, 0});
    trick->ActionTroll();
    Step(40);
    EXPECT_NEAR(wall->localPosition().y, -1, 1e-4);

    // The rebuild after a loss arms it again, and a normal build disarms the same object.
    LoadMap::Instance()->Load(true, true);
    Step(1);
    EXPECT_FALSE(trick->fired());
    EXPECT_FALSE(wall->gameObject->activeSelf());
    EXPECT_NEAR(wall->localPosition().y, -3, 1e-4);
    GameManager::Instance()->isTrollMode = false;
    LoadMap::Instance()->Load(true, false);
    Step(1);
    EXPECT_FALSE(trick->isTroll);
    EXPECT_TRUE(wall->gameObject->activeSelf());
    EXPECT_NEAR(wall->localPosition().y, 0, 1e-4);
    EXPECT_FALSE(trick->m_TrollObj->activeSelf());
    EXPECT_FALSE(trick->m_Collider->enabled());
}

TEST_F(TrollTest, AnUnknownTrollTypeStopsTheBuild) {
    WriteLevel("TrollBoom", 9);
    Boot({.level = 1, .troll = true, .autoplay = false});
    LoadMap* map = LoadMap::Instance();
    EXPECT_FALSE(map->lastBuildOk());
    EXPECT_EQ(map->lastBuildError(), "'Map/Map 1_troll' m_ListTrollItem[0]: unknown trollType 9");
    EXPECT_TRUE(map->ListOb4Pool.empty());
}

}  // namespace
