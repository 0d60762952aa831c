// The fight scene on the real scene, templates and fight controller: a short road that ends at the
// ring, played without the built-in player unless a case asks for it.
#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/AutoPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Image.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/fight/FTAnimatorHandle.h"
#include "game/fight/FTBattle.h"
#include "game/fight/FTCharacter.h"
#include "game/level/MapRecords.h"
#include "publisher/AnalyticsLog.h"
#include "tests/levels/LevelRun.h"
#include "tests/levels/OverlayMap.h"

namespace {

using namespace FT;

using overlay::Record;

// Counts exact matches over the names the log holds, so an event sent twice shows up as 2.
int CountEvent(const std::string& name) {
    auto names = AnalyticsLog::EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// The attacks a fighter starts: every entry into a punch or the finishing blow on layer 1.
struct AttackLog {
    std::vector<std::string> states;
    std::string last;
    // Meant to be called once per frame. During a blend the state being entered is the one read,
    // so an attack counts from the start of its blend, and `last` keeps it from counting again on
    // later frames. Other states update `last` too, so the same punch counts anew once something
    // else was seen in between.
    void Watch(FTCharacter* c) {
        Animator* a = c->animatorHandle ? c->animatorHandle->animator : nullptr;
        if (!a) return;
        AnimatorStateInfo s =
            a->IsInTransition(1) ? a->GetNextAnimatorStateInfo(1) : a->GetCurrentAnimatorStateInfo(1);
        if (s.name != last && (s.name.rfind("Hit", 0) == 0 || s.name == "Finish")) states.push_back(s.name);
        last = s.name;
    }
};

class FightTest : public LevelRunTest {
protected:
    // The notes lie at 5, 6.6, 8.2, 9.8 and 11.4 along the road, the trigger at 29 and the ring at
    // 30. Without the arena the trigger stays, which is the broken level the last test needs.
    void WriteFightLevel(bool withArena = true) {
        MapSaving m;
        m.m_ListObjects.push_back(Record("Ground", 14, -0.5f, 6, 30));
        for (int i = 0; i < 5; ++i) m.m_ListObjects.push_back(Record("Money50", 5 + i * 1.6f, 1));
        m.m_ListObjects.push_back(Record("FTTriggerBattle", 29));
        if (withArena) m.m_ListObjects.push_back(Record("FTBattle", 30));
        overlay::Install(dir->path() + "/overlay", 1, m);
    }

    // The level must be installed before Boot, which builds it. The ring is then looked up among
    // the built objects, and the tap that starts the run is given here only when the built-in
    // player is off.
    void Start(bool autoplay = false) {
        WriteFightLevel();
        Boot({.level = 1, .autoplay = autoplay});
        ASSERT_TRUE(LoadMap::Instance()->lastBuildOk()) << LoadMap::Instance()->lastBuildError();
        for (GameObject* go : LoadMap::Instance()->ListOb4Pool)
            if (auto* b = go->GetComponent<FTBattle>()) battle = b;
        ASSERT_NE(battle, nullptr);
        fighter = FTPlayer::Instance();
        ASSERT_NE(fighter, nullptr);
        if (!autoplay) RunDriver::TapToPlay();
    }

    // Until the fighters may attack.
    void ToTheFight() {
        // The state goes from -1 (waiting) through 0 (walking to the marks) and 0.5 (both in
        // place) to 1. The wait is capped at 1200 frames, so a fight that never starts fails the
        // assertion below.
        StepUntil([&] { return battle->battleState == 1; }, 60 * 20);
        ASSERT_EQ(battle->battleState, 1);
    }

    // Frames while `each` watches, until the battle is over or `limit`.
    void Fight(const std::function<void(int)>& each, int limit = 60 * 60) {
        // The callback runs before the frame is stepped, so a tap made in it is already in when
        // that frame runs. A state of 2 or more means the fight is decided.
        for (int f = 0; f < limit && battle->battleState < 2; ++f) {
            each(f);
            Step();
        }
    }

    FTBattle* battle = nullptr;
    FTPlayer* fighter = nullptr;
};

TEST_F(FightTest, TheTriggerWalksBothToTheirMarksAndTheFightBegins) {
    Start();
    EXPECT_EQ(LoadMap::Instance()->m_Ending, LevelEnding::Fight);
    EXPECT_EQ(battle->battleState, -1);
    StepUntil([&] { return battle->battleState == 0; }, 60 * 20);
    PlayerController* runner = fighter->playerController;
    EXPECT_FALSE(runner->m_IsRun);
    EXPECT_EQ(runner->StackCount(), 0) << "the notes are spilled";
    EXPECT_TRUE(runner->m_IsWin) << "the run ends as at a finish line";
    EXPECT_TRUE(battle->battlePanel->activeInHierarchy());
    EXPECT_FLOAT_EQ(fighter->currentHealth, 200);
    EXPECT_FLOAT_EQ(battle->enemy->damage, 10);
    EXPECT_FLOAT_EQ(battle->playerBar->fillAmount(), 1);
    // Taken on the frame the walk begins. Both checks below measure from here: 3 s of walking,
    // then one more second before attacks are allowed, 4 s in all.
    double t0 = Time::timeAsDouble();
    StepUntil([&] { return battle->battleState == 0.5f; });
    EXPECT_NEAR(Time::timeAsDouble() - t0, 3, 0.05);
    EXPECT_NEAR((runner->transform->position() - battle->playerAnchor->position()).magnitude(), 0, 0.01);
    EXPECT_NEAR((battle->enemy->transform->position() - battle->enemyAnchor->position()).magnitude(), 0,
                0.01);
    StepUntil([&] { return battle->battleState == 1; });
    EXPECT_NEAR(Time::timeAsDouble() - t0, 4, 0.05);
    EXPECT_TRUE(battle->enemy->active);
}

// Nobody taps for the player, so only the enemy attacks. It deals 10 a punch against 200 health:
// 19 punches leave 10, which equals its damage, so the 20th attack is the finishing blow.
TEST_F(FightTest, TheEnemyLands19PunchesAndIts20thAttackIsTheFinishingBlow) {
    Start();
    ToTheFight();
    AttackLog enemy;
    Fight([&](int) { enemy.Watch(battle->enemy); });
    ASSERT_EQ(enemy.states.size(), 20u);
    EXPECT_EQ(enemy.states.back(), "Finish");
    EXPECT_EQ(std::count(enemy.states.begin(), enemy.states.end(), "Finish"), 1);
    // About one attack a second.
    Step(60 * 3);
    EXPECT_TRUE(fighter->isDead);
    EXPECT_FLOAT_EQ(fighter->currentHealth, 0);
    RunState s = RunDriver::Read();
    EXPECT_TRUE(s.ended && !s.won);
    EXPECT_EQ(s.ending, "fight");
    EXPECT_EQ(CountEvent("over_game_lv001_at_"), 1) << "the game over names no object";
    EXPECT_FALSE(battle->battlePanel->activeInHierarchy());
}

// The player deals 20 a punch against 200 health, so nine punches leave 20 and the tenth attack
// finishes. The punches cycle through five, which makes the sixth Hit1 again.
TEST_F(FightTest, ThePlayerFinishesWithIts10thAttackAndTheSixthPunchIsTheFirstAgain) {
    Start();
    ToTheFight();
    battle->enemy->active = false;  // the player alone
    AttackLog player;
    Fight([&](int f) {
        // At 60 frames a second this is a tap every 0.1 s. That is shorter than the 0.2 s for
        // which a tap is kept, so one is waiting whenever a punch ends and the chain does not
        // break.
        if (f % 6 == 0) fighter->OnTap();
        player.Watch(fighter);
    });
    const std::vector<std::string> expected = {"Hit1", "Hit2", "Hit3", "Hit4", "Hit5",
                                               "Hit1", "Hit2", "Hit3", "Hit4", "Finish"};
    EXPECT_EQ(player.states, expected);
    Step(60 * 3);
    EXPECT_TRUE(battle->enemy->isDead);
    RunState s = RunDriver::Read();
    EXPECT_TRUE(s.ended && s.won);
    EXPECT_EQ(CountEvent("win_game_lv001"), 1);
}

TEST_F(FightTest, HitsLandAtTheirClipTimesAndATapWaitsAFifthOfASecond) {
    Start();
    ToTheFight();
    // With the enemy inactive, its punches cannot disturb the player's timing or end the fight
    // early.
    battle->enemy->active = false;
    FTEnemy* enemy = battle->enemy;
    fighter->OnTap();
    Step();
    double start = Time::timeAsDouble();
    // Hit1 is 0.5 s long and deals its blow at 45 %.
    StepUntil([&] { return enemy->currentHealth < 200; }, 60);
    // 45 % of 0.5 s is 0.225 s. The tolerance of one and a half frames allows for blows landing on
    // whole frames.
    EXPECT_NEAR(Time::timeAsDouble() - start, 0.225, 1.5 / 60);
    EXPECT_FLOAT_EQ(enemy->currentHealth, 180);
    EXPECT_TRUE(fighter->isInteracting);
    // A tap 0.1 s before the punch ends is kept and starts the next one when it ends.
    StepUntil([&] { return Time::timeAsDouble() - start > 0.4; }, 60);
    fighter->OnTap();
    AttackLog log;
    // Hit1 is still playing, so it is entered as already seen; otherwise the log would open with
    // it.
    log.last = "Hit1";
    for (int i = 0; i < 30; ++i) {
        log.Watch(fighter);
        Step();
    }
    EXPECT_EQ(log.states, std::vector<std::string>({"Hit2"}));
    // One 0.3 s before the end is dropped.
    StepUntil([&] { return !fighter->isInteracting; }, 60);
    fighter->OnTap();
    Step();
    start = Time::timeAsDouble();
    // Waiting 0.2 s into a 0.5 s punch leaves 0.3 s, more than the 0.2 s for which a tap is kept.
    StepUntil([&] { return Time::timeAsDouble() - start > 0.2; }, 60);
    fighter->OnTap();
    log = {};
    // The punch now running is the third of the chain, so it is marked as seen and the log must
    // stay empty.
    log.last = "Hit3";
    for (int i = 0; i < 40; ++i) {
        log.Watch(fighter);
        Step();
    }
    // The streamed message is evaluated only when the expectation fails, which is when the list
    // has a first element to show.
    EXPECT_TRUE(log.states.empty()) << log.states.front();
}

TEST_F(FightTest, AFighterWhoseHealthEqualsTheDamageGetsTheFinishingBlow) {
    Start();
    ToTheFight();
    battle->enemy->active = false;
    // Puts the health exactly on the boundary, so the test fails if the finishing rule asks for
    // less than the damage instead of no more than it.
    battle->enemy->currentHealth = fighter->damage;
    fighter->OnTap();
    Step(2);
    // Two frames after the tap the animator may still be blending, so the blow may be either the
    // next state or the current one.
    EXPECT_TRUE(fighter->animatorHandle->animator->GetNextAnimatorStateInfo(1).IsName("Finish") ||
                fighter->animatorHandle->animator->GetCurrentAnimatorStateInfo(1).IsName("Finish"));
    Step(60);
    EXPECT_EQ(battle->battleState, 2);
}

TEST_F(FightTest, HealthBarsRunFromRedToGreen) {
    Start();
    ToTheFight();
    Image* bar = battle->playerBar;
    // Green equals the fill, while red falls from 1 when empty to about 0.381 when full. At 100 of
    // 200 health the fill is 0.5, giving green 0.5 and red about 0.691.
    for (auto [health, fill] : {std::pair{200.0f, 1.0f}, {100.0f, 0.5f}, {0.0f, 0.0f}}) {
        fighter->SetHealth(health, 200);
        EXPECT_FLOAT_EQ(bar->fillAmount(), fill);
        Color want{1 + (0.38124967f - 1) * fill, fill, 0, 1};
        EXPECT_NEAR(bar->color.r, want.r, 1e-5);
        EXPECT_NEAR(bar->color.g, want.g, 1e-5);
        EXPECT_NEAR(bar->color.b, 0, 1e-6);
    }
}

TEST_F(FightTest, TheBuiltInPlayerTapsThroughAndWins) {
    Start(true);
    RunState s = PlayToEnd();
    EXPECT_TRUE(s.won);
    EXPECT_EQ(s.ending, "fight");
    auto* bot = GameObject::Find("AutoPlayer")->GetComponent<AutoPlayer>();
    // Winning takes nine punches and the finishing blow, so fewer than ten taps could not have
    // done it.
    EXPECT_GE(bot->fightTaps(), 10);
    Step(30);
    Animator* a = fighter->animatorHandle->animator;
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Victory") ||
                a->GetNextAnimatorStateInfo(1).IsName("Victory"));
}

TEST_F(FightTest, ALostFightContinuedForAnAdIsFoughtAgainFromTheRoadBeforeIt) {
    Start();
    ToTheFight();
    // The player never taps, so the enemy wins. The limit of 2400 frames leaves room for some
    // twenty attacks at about one a second.
    StepUntil([] { return RunDriver::Read().ended; }, 60 * 40);
    ASSERT_FALSE(RunDriver::Read().won);
    EXPECT_EQ(battle->battleState, -1) << "the ring is set up again";
    GameManager::Instance()->GameContinue();
    PlayerController* runner = fighter->playerController;
    // The trigger stands at 29, so the runner must be put back before it to cross it again and
    // start a second fight.
    EXPECT_LT(runner->transform->position().z, 29);
    EXPECT_FALSE(runner->m_IsWin);
    Step(60);
    runner->EnableControl();
    runner->BtnJumpDown();
    runner->BtnJumpUp();
    StepUntil([&] { return battle->battleState >= 0; }, 60 * 10);
    EXPECT_EQ(battle->battleState, 0);
    // Both fighters must start the new fight at full health, not with what the lost one left them.
    EXPECT_FLOAT_EQ(battle->enemy->currentHealth, 200);
    EXPECT_FLOAT_EQ(fighter->currentHealth, 200);
}

// Boots directly instead of through Start, which asserts that the build succeeded. The failed
// build must name the trigger's place and leave no objects in the pool.
TEST_F(FightTest, AFightTriggerWithNoArenaStopsTheBuild) {
    WriteFightLevel(false);
    Boot({.level = 1, .autoplay = false});
    LoadMap* map = LoadMap::Instance();
    EXPECT_FALSE(map->lastBuildOk());
    EXPECT_EQ(map->lastBuildError(), "'Map/Map 1': the fight trigger at (0, 29) has no arena");
    EXPECT_TRUE(map->ListOb4Pool.empty());
}

}  // namespace
