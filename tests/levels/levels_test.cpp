// Every level, on the real scene and assets: it builds with an unbroken road from the start to the
// finish line, and the built-in player plays it to an end.
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/AutoPlayer.h"
#include "content/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/PoolNames.h"
#include "publisher/MRXSDKManager.h"
#include "tests/levels/LevelRun.h"

namespace {

// Copies the text of the first error and leaves the string alone when there is none, so callers
// can pass an empty one and print it in their failure message.
bool ErrorsLogged(const MemoryLogSink& log, std::string* first) {
    for (const LogLine& l : log.lines)
        if (l.type == LogType::Error) {
            *first = l.text;
            return true;
        }
    return false;
}

// Ground (or a pit that kills) under every point of the runner's path, from the start through the
// turns to the finish line.
void ExpectUnbrokenRoad(const LoadMap& map) {
    // The path starts at the origin, which the list of turns does not include. In these points y
    // stands for the world's z.
    std::vector<Vector2> points{{0, 0}};
    points.insert(points.end(), map.m_ListPosRotate.begin(), map.m_ListPosRotate.end());
    ASSERT_GE(points.size(), 2u);
    for (size_t i = 1; i < points.size(); ++i) {
        Vector2 a = points[i - 1], b = points[i];
        float length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        // Each leg is sampled every 0.5 units from its start; its end is the start of the next
        // leg. Two equal points give a length of 0, so the loop does not run and the division by
        // length is not reached.
        for (float d = 0; d < length; d += 0.5f) {
            float t = d / length;
            Vector3 from{a.x + (b.x - a.x) * t, 3, a.y + (b.y - a.y) * t};
            bool covered = false;
            for (const RaycastHit& h :
                 Physics::RaycastAll(from, Vector3::down(), 12, Physics::kAllLayers, true)) {
                GameObject* go = h.collider->gameObject;
                // A ground hit counts only within 0.15 of height 0, so a floor far below does not
                // pass for road. A collider tagged Dead counts at any height, since a pit belongs
                // to the path.
                covered = covered || (go->layer == Content::Layers::Ground && std::fabs(h.point.y) < 0.15f) ||
                          go->tag == "Dead";
            }
            // An ASSERT leaves only this function, so the test that called it goes on with the
            // checks after the call.
            ASSERT_TRUE(covered) << "no road at (" << from.x << ", " << from.z << "), leg " << i;
        }
    }
}

struct Case {
    int level;
    bool troll;
};

// The prefix keeps the names apart: normal level 3 becomes Normal3 and its troll map Troll3. Test
// names have to be unique within a suite.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return (info.param.troll ? "Troll" : "Normal") + std::to_string(info.param.level);
}

// 25 normal levels and 21 troll maps make 46 cases.
std::vector<Case> EveryLevel() {
    std::vector<Case> out;
    for (int level = 1; level <= 25; ++level) out.push_back({level, false});
    for (int level = 1; level <= 21; ++level) out.push_back({level, true});
    return out;
}

class EveryLevelBuilds : public LevelRunTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(EveryLevelBuilds, WithAnUnbrokenRoadToTheFinish) {
    const Case c = GetParam();
    // The level number is also the seed, so a level with drawn modules is built the same way on
    // each run. The player is left out because only the built map is examined.
    Boot({.level = c.level, .troll = c.troll, .seed = static_cast<uint64_t>(c.level), .autoplay = false});
    LoadMap* map = LoadMap::Instance();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->lastBuildOk()) << map->lastBuildError();
    // Levels 3, 11 and 18 end in a fight, 5 and 13 on a board, 8 and 16 at the status gate.
    LevelEnding want = LevelEnding::Tower;
    if (c.level == 3 || c.level == 11 || c.level == 18) want = LevelEnding::Fight;
    if (c.level == 5 || c.level == 13) want = LevelEnding::Board;
    if (c.level == 8 || c.level == 16) want = LevelEnding::Gate;
    // Troll maps are included here: up to level 20 they must have the same ending as the normal
    // level of that number. Above that the ending is drawn, and the block further down compares it
    // with the draw.
    if (c.level <= 20) EXPECT_EQ(map->m_Ending, want);
    if (map->m_Ending == LevelEnding::Tower) EXPECT_NE(map->m_SuperFinish, nullptr);
    EXPECT_GT(map->ListOb4Pool.size(), 30u);
    EXPECT_GT(map->DistanceRequire(), 150);
    std::string error;
    EXPECT_FALSE(ErrorsLogged(*log, &error)) << error;
    ExpectUnbrokenRoad(*map);
    if (c.level >= 21) {
        // Start, five or six modules with 49 in the middle, finish.
        const std::vector<std::string>& modules = map->lastModules();
        // A start, five modules and a finish make 7; with six modules it is 8.
        ASSERT_TRUE(modules.size() == 7 || modules.size() == 8) << modules.size();
        EXPECT_EQ(modules.front(), "Stages/StageStart");
        // The finish module of the ending drawn with the modules.
        EXPECT_EQ(modules.back(), LoadMap::FinishModule(map->m_EndingRandom));
        EXPECT_EQ(map->m_Ending, map->m_EndingRandom);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelBuilds, ::testing::ValuesIn(EveryLevel()), CaseName);

TEST_F(LevelRunTest, TheAutoplayerPlaysEveryFixedLevelToAnEndAndWinsMostOfThem) {
    int won = 0;
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE(level);
        Boot({.level = level});
        RunState s = PlayToEnd();
        // PlayToEnd also returns when its frame limit runs out, so ended has to be checked before
        // the result means anything.
        ASSERT_TRUE(s.ended);
        std::string error;
        EXPECT_FALSE(ErrorsLogged(*log, &error)) << error;
        if (s.won) {
            ++won;
            if (s.ending == "tower") EXPECT_GE(s.finishCube, 0);
        }
        // The running game is stopped before the next Boot creates another engine.
        StopGame();
    }
    // A lost level is accepted as long as it ends; up to five of the twenty may be lost.
    EXPECT_GE(won, 15);
}

TEST_F(LevelRunTest, TheAutoplayerGoesOnFromTheResultsToTheNextLevel) {
    Boot({.level = 1});
    MRXSDKManager::Instance()->InitSDK(nullptr);  // the start scene's part: its ads report back
    // Reaching level 3 means getting through the results of two levels, within 400 simulated
    // seconds. The state is checked as well, because the level number alone does not say that play
    // has begun.
    StepUntil(
        [] { return GameRes::Level() == 3 && RunDriver::GameState() == static_cast<int>(StateGame::InGame); },
        60 * 400);
    EXPECT_EQ(GameRes::Level(), 3);
    EXPECT_EQ(RunDriver::GameState(), static_cast<int>(StateGame::InGame));
    EXPECT_GT(GameRes::Gold(), 0);
}

class RandomLevelPlays : public LevelRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomLevelPlays, ToAnEnd) {
    // Each seed draws another selection of modules.
    int level = GetParam();
    // The seeds run from 21 * 7 = 147 to 25 * 7 = 175, so these runs use other seeds than the
    // build test, which takes 21 to 25.
    Boot({.level = level, .seed = static_cast<uint64_t>(level * 7)});
    RunState s = PlayToEnd();
    EXPECT_TRUE(s.ended);
    std::string error;
    EXPECT_FALSE(ErrorsLogged(*log, &error)) << error;
}

// The end of Range is exclusive, so this covers levels 21 to 25.
INSTANTIATE_TEST_SUITE_P(Levels, RandomLevelPlays, ::testing::Range(21, 26));

TEST_F(LevelRunTest, TrollMapsAndTheWomanPlayToAnEnd) {
    // For a troll run the number goes into the troll level and the normal level stays at 1; Boot
    // then loads the map again in troll mode.
    for (Run run : {Run{.level = 3, .troll = true}, Run{.level = 21, .troll = true, .seed = 2},
                    Run{.level = 4, .woman = true}}) {
        SCOPED_TRACE(run.level);
        Boot(run);
        EXPECT_TRUE(PlayToEnd().ended);
        std::string error;
        EXPECT_FALSE(ErrorsLogged(*log, &error)) << error;
        StopGame();
    }
}

TEST_F(LevelRunTest, TheSameSeedPlaysTheSameRun) {
    struct Outcome {
        RunState state;
        int presses;
        double time;
    };
    auto play = [&] {
        Boot({.level = 9, .seed = 4});
        RunState s = PlayToEnd();
        auto* bot = GameObject::Find("AutoPlayer")->GetComponent<AutoPlayer>();
        // The presses and the clock are read before StopGame, while the scene with the bot is
        // still there.
        Outcome o{s, bot->presses(), Time::timeAsDouble()};
        StopGame();
        return o;
    };
    Outcome a = play(), b = play();
    EXPECT_EQ(a.state.won, b.state.won);
    EXPECT_EQ(a.state.moneyEarned, b.state.moneyEarned);
    EXPECT_EQ(a.state.finishCube, b.state.finishCube);
    EXPECT_EQ(a.state.statusIndex, b.state.statusIndex);
    EXPECT_EQ(a.presses, b.presses);
    // The times must match exactly and not just closely: the same seed has to end on the same
    // frame.
    EXPECT_DOUBLE_EQ(a.time, b.time);
    // Two runs in which the bot did nothing would also be equal, so this makes sure that it really
    // played.
    EXPECT_GT(a.presses, 3);
}

TEST_F(LevelRunTest, RebuildingALevelTakesEverythingFromThePool) {
    for (int level : {12, 23}) {
        SCOPED_TRACE(level);
        Boot({.level = level, .autoplay = false});
        int created = BoardPool().createdCount();
        // With nothing created, the comparison below would hold as 0 == 0 and prove nothing.
        ASSERT_GT(created, 0);
        // The arguments repeat what Boot used, the man on the normal map, so the same level is
        // built again. An unchanged count then means that the second build created no new objects.
        LoadMap::Instance()->Load(true, false);
        Step(2);
        EXPECT_EQ(BoardPool().createdCount(), created);
        StopGame();
    }
}
