// The status gate on the real scene and templates: a short road that ends at the gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "publisher/AnalyticsLog.h"
#include "tests/levels/LevelRun.h"
#include "tests/levels/OverlayMap.h"
#include "ui/statusgate/ReviewGame.h"

namespace {

// Boots a level made of a road and a ReviewGame record, lets the runner reach the gate with a
// chosen sum of money, and checks whether the gate opens and how the run ends. Start has to come
// first in a test: it fills gate, runner and arrived, and returns at the point where the gate has
// taken hold of the runner. The tests then step the game on and measure their delays from arrived.
class GateTest : public LevelRunTest {
protected:
    void Start(int money) {
        MapSaving m;
        m.m_ListObjects.push_back(overlay::Road(-5, 30));
        m.m_ListObjects.push_back(overlay::Record("ReviewGame", 30));
        // The overlay has to be in place before Boot, which builds level 1 from it.
        overlay::Install(dir->path() + "/overlay", 1, m);
        audio = std::make_shared<NullAudioBackend>();
        Audio::SetBackend(audio);
        Boot({.level = 1, .autoplay = false});
        ASSERT_TRUE(LoadMap::Instance()->lastBuildOk()) << LoadMap::Instance()->lastBuildError();
        for (GameObject* go : LoadMap::Instance()->ListOb4Pool)
            if (auto* g = go->GetComponent<ReviewGame>()) gate = g;
        ASSERT_NE(gate, nullptr);
        runner = PlayerController::Instance();
        RunDriver::TapToPlay();
        Step(2);
        runner->UpdateMoney(money);
        StepUntil([&] { return gate->m_PlayerControl != nullptr; }, 60 * 20);
        ASSERT_EQ(gate->m_PlayerControl, runner);
        // Both tests count from this moment: 2 s to the win, 1 s to the loss.
        arrived = Time::timeAsDouble();
    }
    void TearDown() override {
        // Takes the test's backend out of the global Audio before the scene is torn down.
        Audio::SetBackend(nullptr);
        LevelRunTest::TearDown();
    }

    std::shared_ptr<NullAudioBackend> audio;
    ReviewGame* gate = nullptr;
    PlayerController* runner = nullptr;
    double arrived = 0;
};

TEST_F(GateTest, ABillionairePassesAndDancesWithTheGirl) {
    Start(2500);
    EXPECT_EQ(RunDriver::Read().ending, "gate");
    EXPECT_TRUE(gate->open());
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "Clap"), 1u);
    EXPECT_EQ(audio->musicClip(), "SpaceLady");
    EXPECT_TRUE(audio->musicLoops());
    Step(10);
    EXPECT_TRUE(gate->m_GirlCharacter->GetCurrentAnimatorStateInfo(0).IsName("Dance"));
    StepUntil([&] { return RunDriver::Read().ended; }, 60 * 10);
    EXPECT_NEAR(Time::timeAsDouble() - arrived, 2, 0.05) << "the walk to her takes 2 s";
    EXPECT_NEAR((runner->transform->position() - gate->m_PosMan->position()).magnitude(), 0, 0.01f);
    EXPECT_TRUE(RunDriver::Read().won);
    Step(5);
    Animator* a = runner->m_Animtor;
    // A cross-fade may still be under way after 5 steps, so the dance counts as current or as next
    // state.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("SambaDance") ||
                a->GetNextAnimatorStateInfo(0).IsName("SambaDance"));
    double won = Time::timeAsDouble();
    StepUntil([] { return RunDriver::Read().resultsShown; }, 60 * 10);
    // won was read 5 steps after the end, about 0.08 s at 60 steps a second, hence the wider
    // tolerance.
    EXPECT_NEAR(Time::timeAsDouble() - won, 3, 0.1) << "the results 3 s later";
}

TEST_F(GateTest, AnyOtherStatusSeesTheWingsShut) {
    Start(1900);  // rich, not a billionaire
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "AppError"), 1u);
    Step(31);
    EXPECT_NEAR(gate->m_Gate1->localEulerAngles().z, 0, 1e-3);
    EXPECT_NEAR(gate->m_Gate2->localEulerAngles().z, 0, 1e-3);
    StepUntil([] { return RunDriver::Read().ended; }, 60 * 5);
    EXPECT_NEAR(Time::timeAsDouble() - arrived, 1, 0.05);
    RunState s = RunDriver::Read();
    EXPECT_FALSE(s.won);
    auto names = AnalyticsLog::EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "over_game_lv001_at_"), 1);
    // A revived runner comes back in front of the gate, runs on and is judged again.
    GameManager::Instance()->GameContinue();
    // The gate's record stands at 30, so a smaller z is in front of it.
    EXPECT_LT(runner->transform->position().z, 30);
    runner->EnableControl();
    runner->BtnJumpDown();
    runner->BtnJumpUp();
    StepUntil([&] { return audio->Count(AudioOp::OneShot, "AppError") >= 3; }, 60 * 10);
    // m_IsWin is set here although the gate stayed shut, so it can't be read as "the gate let the
    // runner through".
    EXPECT_TRUE(runner->m_IsWin);
    EXPECT_FALSE(gate->open());
}

}  // namespace
