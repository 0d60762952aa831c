/*
 * Drives the game from the first build through winning, losing, continuing and restarting, and
 * checks the state, stored progress, analytics events and sound that result. Tests write their
 * level layouts before starting the scene, then press, step frames and read the outcome. Progress
 * and settings live in a store that outlasts a restart of the level, so several tests change it
 * and call Restart or Init again to see the effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "autoplay/RunDriver.h"
#include "data/PlayerPrefsBase.h"
#include "data/PlayerPrefsUtil.h"
#include "game/DevOptions.h"
#include "publisher/AnalyticsLog.h"
#include "tests/game/GameFixture.h"

namespace {

using namespace gamefix;

// Counts exact matches of the whole name, repeats included, so a test can show that an event was
// sent once and not twice.
int CountEvent(const std::string& name) {
    auto names = AnalyticsLog::EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// Adds a bounded wait for the end of a run to the common game fixture.
class FlowTest : public GameTest {
protected:
    // Runs until the results or the lose panel is up.
    void RunToResults(int limit = 60 * 90) {
        // The default limit is 5400 frames, or 90 seconds. Reaching it is not reported as a
        // failure here, so callers must check the result themselves.
        StepUntil([] { return RunDriver::Read().resultsShown; }, limit);
    }
};

TEST_F(FlowTest, FirstBuildWaitsReadyAndOnlyTheFirstPressStartsTheRun) {
    WriteStraightLevel(1, 140);
    StartScene();
    EXPECT_TRUE(loadMap->lastBuildOk()) << loadMap->lastBuildError();
    EXPECT_EQ(gm->GetStateGame(), StateGame::Ready);
    EXPECT_FALSE(gm->m_IsStartGame);
    EXPECT_FALSE(player->m_Control->enabled());
    EXPECT_EQ(CountEvent("ready_game"), 1);
    EXPECT_EQ(CountEvent("Level_Enter"), 1);

    Hold();
    EXPECT_EQ(gm->GetStateGame(), StateGame::InGame);
    EXPECT_TRUE(player->m_Control->enabled());
    Release();
    // A second press during the run must not start it again, which is why the start events below
    // are still expected once.
    Hold();
    Release();
    Step(30);
    EXPECT_GT(player->transform->position().z, 1.0f);
    EXPECT_EQ(CountEvent("start_game_lv001"), 1);
    EXPECT_EQ(CountEvent("start_game_with_man"), 1);
}

TEST_F(FlowTest, AWinAdvancesTheLevelAndRestartBuildsTheNextOne) {
    WriteStraightLevel(1, 60, {Obj("Money50", {0, 1, 20})});
    WriteStraightLevel(2, 80);
    StartScene();
    Hold();
    Release();
    RunToResults();
    RunState s = RunDriver::Read();
    EXPECT_TRUE(s.won);
    EXPECT_EQ(GameRes::Level(), 2);
    EXPECT_EQ(CountEvent("win_game_lv001"), 1);
    // Reward: the advanced level + (cube + 1)^2.
    EXPECT_EQ(s.banked, 2 + (s.finishCube + 1) * (s.finishCube + 1));
    EXPECT_EQ(GameRes::Gold(), s.banked);

    gm->Restart();
    EXPECT_EQ(gm->GetStateGame(), StateGame::Ready);
    // Level 1 is 60 long and level 2 is 80, so this length proves that the next layout was built.
    EXPECT_FLOAT_EQ(player->m_DistanceRequire, 80);
    EXPECT_EQ(player->m_MoneyEarn, 0);
    EXPECT_EQ(Notes(), 0);
    EXPECT_EQ(player->transform->position(), Vector3::zero());
}

TEST_F(FlowTest, ATrollWinAdvancesOnlyTheTrollCounterAndReportsTheNormalLevel) {
    // The two counters get different values so that a mix-up between them would show in the level
    // built or in the event names.
    GameRes::SetLevel(4);
    GameRes::SetLevelTroll(1);
    WriteStraightLevel(4, 60);
    WriteStraightLevel(1, 60, {}, "_troll");
    StartScene();
    gm->isTrollMode = true;
    // The scene started in normal mode, so the mode takes effect with this rebuild. That makes two
    // level entries in all, one for each mode.
    gm->Restart();
    ASSERT_TRUE(loadMap->lastBuildOk()) << loadMap->lastBuildError();
    EXPECT_EQ(loadMap->lastModules().front(), "Map/Map 1_troll");
    Hold();
    Release();
    RunToResults();
    EXPECT_EQ(GameRes::LevelTroll(), 2);
    EXPECT_EQ(GameRes::Level(), 4);
    EXPECT_EQ(CountEvent("start_game_lv004"), 1);
    EXPECT_EQ(CountEvent("win_game_lv004"), 1);
    EXPECT_EQ(CountEvent("Level_Enter"), 2);  // normal_4, hard_1
}

TEST_F(FlowTest, TheLevelCountersStopAtTheirEdge) {
    // One more than INT_MAX wrapped, and the store read it back as level 1.
    WriteStraightLevel(1, 60);
    StartScene();
    // Calls WinGame directly, since only the counter matters and no run is needed. At INT_MAX
    // there is no next level to store, so the value has to stay put.
    GameRes::SetLevel(INT_MAX);
    gm->WinGame(0);
    EXPECT_EQ(GameRes::Level(), INT_MAX);
    // Repeats the check for the troll counter; the normal one must still hold its value from the
    // first half.
    gm->isTrollMode = true;
    GameRes::SetLevelTroll(INT_MAX);
    gm->WinGame(0);
    EXPECT_EQ(GameRes::LevelTroll(), INT_MAX);
    EXPECT_EQ(GameRes::Level(), INT_MAX);
}

TEST_F(FlowTest, DeathShowsTheLosePanelContinueRevivesAndRestartRebuildsTheSameLevel) {
    WriteStraightLevel(1, 100, {Obj("Dead", {0, 0, 10})});
    StartScene();
    Hold();
    Release();
    StepUntil([&] { return gm->GetStateGame() == StateGame::GameOver; }, 600);
    ASSERT_EQ(gm->GetStateGame(), StateGame::GameOver);
    EXPECT_EQ(CountEvent("over_game_lv001_at_Dead"), 1);
    EXPECT_FALSE(ui->panelInGame->activeSelf());
    // The two checks straddle the delay: 60 frames are 1.0 second, before the panel, and 100
    // frames are about 1.67 seconds, after it.
    Step(60);
    EXPECT_FALSE(ui->loseShown);  // 1.5 s of game time
    Step(40);
    EXPECT_TRUE(ui->loseShown);

    // Kept before continuing, since the runner must come back exactly 5 units above the place of
    // death.
    Vector3 dead = player->m_PosDead;
    gm->GameContinue();
    EXPECT_EQ(gm->GetStateGame(), StateGame::GameContinue);
    EXPECT_EQ(CountEvent("continue_game_lv001"), 1);
    EXPECT_TRUE(ui->panelInGame->activeSelf());
    EXPECT_EQ(player->transform->position(), (dead + Vector3{0, 5, 0}));
    EXPECT_EQ(Notes(), 50);
    EXPECT_EQ(player->m_MoneyEarn, 0);  // the notes come without money

    // Restarting after a continue must also drop the 50 notes that the revival granted.
    gm->Restart();
    EXPECT_EQ(gm->GetStateGame(), StateGame::Ready);
    EXPECT_EQ(GameRes::Level(), 1);
    EXPECT_EQ(Notes(), 0);
}

TEST_F(FlowTest, RatingPromptsOnceEachAtLevelsSixNineAndFifteen) {
    // Each restart below builds the level it is set to, so all five layouts must exist first.
    for (int level : {5, 6, 7, 9, 15}) WriteStraightLevel(level, 60);
    GameRes::SetLevel(5);
    StartScene();
    struct Case {
        int level;
        int prompts;  // total after the restart
        int stored;
    };
    // The stored level stops a repeat: the second visit to 6 finds 6 already stored and does not
    // prompt. Level 7 prompts nothing and leaves the 6 in place, and 9 then raises the total to 2.
    for (Case c :
         {Case{5, 0, 0}, Case{6, 1, 6}, Case{6, 1, 6}, Case{7, 1, 6}, Case{9, 2, 9}, Case{15, 3, 15}}) {
        GameRes::SetLevel(c.level);
        gm->Restart();
        EXPECT_EQ(gm->ratePrompts(), c.prompts) << "level " << c.level;
        EXPECT_EQ(PlayerPrefsBase::Instance().getInt("mem_flag_show_rate", 0), c.stored)
            << "level " << c.level;
    }
}

TEST_F(FlowTest, InitMusicFollowsTheMusicLevelAndTheMusicSwitch) {
    WriteStraightLevel(3, 60);
    GameRes::SetLevel(3);
    StartScene();
    struct Case {
        int musicLevel;
        int bgOff;
        bool plays;
    };
    // At level 3, a configured level of 3 keeps the music silent while 4 and 999 let it play. The
    // last case repeats 999 with the music switch at 1, which silences it regardless.
    for (Case c : {Case{999, 0, true}, Case{3, 0, false}, Case{4, 0, true}, Case{999, 1, false}}) {
        PlayerPrefsBase::Instance().setInt("key_config_bgmusic_level", c.musicLevel);
        PlayerPrefsUtil::SetBgMusicSetting(c.bgOff);
        // Cleared for each case so that the count covers only the Init call that follows.
        audio->Clear();
        gm->Init();
        size_t expected = c.plays ? 1 : 0;
        EXPECT_EQ(audio->Count(AudioOp::StartMusic, "NightOnTheTown"), expected)
            << c.musicLevel << "/" << c.bgOff;
    }
}

TEST_F(FlowTest, SoundSwitchOffSilencesEverything) {
    WriteStraightLevel(1, 60);
    // The value 1 means sound off, and it is stored before the scene starts so that the game comes
    // up already silent.
    PlayerPrefsUtil::SetMusicSetting(1);
    StartScene();
    EXPECT_FALSE(gm->m_IsTurnOnAudio);
    audio->Clear();
    gm->Init();
    player->UpdateMoney(600);
    // Counting without a clip name covers every clip, so neither Init nor the change of money may
    // have started one.
    EXPECT_EQ(audio->Count(AudioOp::StartMusic), 0u);
    EXPECT_EQ(audio->Count(AudioOp::OneShot), 0u);
}

TEST_F(FlowTest, DeveloperOptionsStoreTheLevelAndRebuild) {
    WriteStraightLevel(1, 60);
    WriteStraightLevel(7, 90);
    StartScene();
    DevOptions::SetLevelNormal(7);
    EXPECT_EQ(GameRes::Level(), 7);
    EXPECT_EQ(DevOptions::LevelNormal(), 7);
    // The length of 90 belongs to level 7, so the option rebuilt the map at once, without a
    // separate restart.
    EXPECT_FLOAT_EQ(player->m_DistanceRequire, 90);
    DevOptions::SetLevelTroll(3);
    EXPECT_EQ(GameRes::LevelTroll(), 3);
}

}  // namespace
