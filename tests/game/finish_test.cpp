/*
 * Exercises the end of a run on a short level: where the runner lands past the finish line, what
 * that landing pays, which scenery appears, and how the meeting with a companion and the
 * billionaire ending play out. Some tests run the level through to the line, while others set the
 * win state by hand and call CheckWin, so distance and money can be chosen exactly. Game time
 * moves only when a test steps it, so waits are frame counts at 60 to the second. Tests that loop
 * over cases stop the game and call SetUp between them whenever a fresh scene is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/RunDriver.h"
#include "engine/gui/Button.h"
#include "tests/game/GameFixture.h"
#include "ui/powerbar/PowerBar.h"

namespace {

using namespace gamefix;

// Shared start for the finish tests. StartRun has to come first, because PlaceAfterLine and Block
// work on the player and map of a started scene.
class FinishTest : public GameTest {
protected:
    // A level whose finish line is at z = 60; the run is started with `notes` on the stack.
    void StartRun(int notes) {
        WriteStraightLevel(1, 60);
        StartScene();
        // Ten units of money make one note, so 60 notes need a bonus of 600. With zero notes the
        // call is skipped and the run starts as the scene left it.
        if (notes > 0) player->AddMoneyBonus(notes * 10);
        Hold();
        Release();
    }
    // The runner put `d` past the finish line with an empty stack, as if it had just flown there.
    void PlaceAfterLine(float d, float y = 3) {
        // The three writes belong together: the win flag, the flag position at z = 60 matching the
        // level length, and a runner standing d beyond it. With d = 10 the runner is at z = 70.
        player->m_IsWin = true;
        player->m_PosFlag = {0, 60};
        player->transform->SetPosition({0, y, 60 + d});
    }
    SuperFinish* Block() const { return loadMap->m_SuperFinish; }
};

TEST_F(FinishTest, TheCubeReachedFollowsTheDistancePastTheLine) {
    StartRun(0);
    struct Case {
        float d;
        int cube;
    };
    // The cases agree with (d + 0.4393) / 3.498948 cut to a whole number. 3.0 gives 0.98 and stays
    // on cube 0, 3.1 gives 1.01 and moves to cube 1, and 83.9 gives 24.1 for cube 24.
    for (Case c : {Case{0, 0}, Case{3.0f, 0}, Case{3.1f, 1}, Case{10, 2}, Case{40, 11}, Case{83.9f, 24}}) {
        PlaceAfterLine(c.d);
        EXPECT_EQ(player->GetIDFinishCube(), c.cube) << c.d;
    }
}

TEST_F(FinishTest, EmptiedTenUnitsPastTheLineLandsOnCubeTwo) {
    StartRun(0);
    PlaceAfterLine(10);
    player->CheckWin();
    EXPECT_TRUE(player->landed());
    EXPECT_EQ(player->landedCube(), 2);
    EXPECT_FALSE(player->m_IsRun);
    EXPECT_EQ(gm->GetStateGame(), StateGame::GameWin);  // a hobo's level is won at the landing
    // A hobo's level ends with a bike or a cottage.
    EXPECT_EQ(Collected(MissionType::CollectBike) + Collected(MissionType::CollectCottage), 1);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "Victory"), 1u);
    EXPECT_EQ(player->m_LightDirection->color, (Color{0.6886792f, 0.6886792f, 0.6886792f, 1}));
    Step(12);
    // The runner was placed at z = 70 but ends at 60 + 6.998, because the landing moves it onto
    // the cube's own multiple of the spacing.
    EXPECT_NEAR(player->transform->position().z, 60 + 2 * 3.498948f, 1e-3f);
    EXPECT_FALSE(player->m_IsJump);

    // After the wait, the cubes above collapse and the scene stands on cube 2.
    StepUntil([&] { return loadMap->idFinishCube == 2; }, 600);
    Step(70);
    SuperFinish* f = Block();
    // Cube 2 itself has to stay while 3 and 24 go, which checks both ends of the collapsed range.
    EXPECT_TRUE(f->listCubeFinish[2]->gameObject->activeSelf());
    EXPECT_FALSE(f->listCubeFinish[3]->gameObject->activeSelf());
    EXPECT_FALSE(f->listCubeFinish[24]->gameObject->activeSelf());
    Transform* top = f->listCubeFinish[2];
    // The position is the cube's centre raised by half its height, so the scene rests on the top
    // face instead of inside the cube.
    EXPECT_EQ(f->m_FinishScenes->position(), (top->position() + Vector3{0, 0.5f * top->localScale().y, 0}));
    EXPECT_TRUE(f->m_ListHouse[0]->activeSelf());
    EXPECT_FALSE(f->m_ListHouseLeft[0]->activeSelf());
    EXPECT_EQ(audio->musicClip(), "RainCloudMusic");
    StepUntil([] { return RunDriver::Read().resultsShown; }, 600);
    EXPECT_EQ(RunDriver::Read().finishCube, 2);
    // The reward is the level plus (cube + 1) squared, here (2 + 1) squared = 9. The level is read
    // after the win, when it has already advanced.
    EXPECT_EQ(RunDriver::Read().banked, GameRes::Level() + 9);
}

TEST_F(FinishTest, FlyingPastTheTopGivesCube24AndAFiveHundredBonus) {
    StartRun(0);
    player->AddMoneyBonus(100);
    PlaceAfterLine(84);
    // Taken before CheckWin, so the check below isolates what the landing itself adds.
    int money = player->m_MoneyEarn;
    player->CheckWin();
    EXPECT_EQ(player->landedCube(), 24);
    EXPECT_EQ(player->m_MoneyEarn, money + 500);
    // The 100 given at the start and the 500 bonus make 600 money, which is 60 notes at ten each.
    EXPECT_EQ(Notes(), 60);
    StepUntil([&] { return player->m_IsFinish; }, 600);
    EXPECT_TRUE(Block()->m_ListHouse[5]->activeSelf());
    EXPECT_EQ(audio->musicClip(), "BgGarden2");
    EXPECT_EQ(gm->GetStateGame(), StateGame::GameWin);
}

TEST_F(FinishTest, TheStackAtTheLinePicksTheBillboardSetAndTheHouse) {
    struct Case {
        int notes;
        int set;
        bool house;
    };
    // The pairs sit on either side of two limits: the house lights up above 200 notes, and the
    // billboard set changes from 4 to 5 above 250.
    for (Case c : {Case{200, 4, false}, Case{201, 4, true}, Case{250, 4, true}, Case{251, 5, true}}) {
        StartRun(c.notes);
        StepUntil([&] { return player->m_IsWin; }, 60 * 30);
        ASSERT_TRUE(player->m_IsWin);
        EXPECT_EQ(player->lastAdMixFinish(), c.set) << c.notes;
        EXPECT_EQ(RunDriver::Read().moneyAtFinishLine, c.notes * 10) << c.notes;
        EXPECT_EQ(Block()->m_ListHouse[5]->activeSelf(), c.house) << c.notes;
        EXPECT_FLOAT_EQ(ui->barProgress, 1);
        EXPECT_EQ(player->m_VectorJump, (Vector3{0, 1.97f, 3.35f}));
        // The next pass starts another scene, so this one is ended first. After the last pass
        // SetUp leaves a live fixture for the normal teardown.
        StopGame();
        SetUp();
    }
}

TEST_F(FinishTest, AFinishFlightBurnsOneNotePerStepAndLandsWhereTheMoneyRanOut) {
    StartRun(60);
    StepUntil([&] { return player->m_IsWin; }, 60 * 30);
    int notes = Notes();
    // The stack must outlast the ten fixed steps below, or the count of burnt notes would stop
    // short of ten.
    ASSERT_GT(notes, 50);
    FixedSteps(10);
    EXPECT_EQ(notes - Notes(), 10);
    StepUntil([&] { return player->landed(); }, 60 * 10);
    ASSERT_TRUE(player->landed());
    // The money ran out about 0.335 units per note past the line.
    float d = 0.335f * notes;
    // For 60 notes d is 20.1, and (20.1 + 0.4393) / 3.498948 = 5.87 gives cube 5. The check allows
    // one cube either way because the distance per note is approximate.
    int expect = static_cast<int>((d + 0.4393f) / 3.498948f);
    EXPECT_NEAR(player->landedCube(), expect, 1);
    EXPECT_EQ(player->m_MoneyEarn, 0);
}

// Adds the companion meeting to the finish setup. Meet returns with the proposal only just
// triggered, so a test must step further to see its outcome.
class CompanionTest : public FinishTest {
protected:
    // The finish companion met and the proposal started, for a runner of `money`.
    OtherCharactor* Meet(int money) {
        StartRun(0);
        player->UpdateMoney(money);
        player->AddMoneyBonus(0);
        PlaceAfterLine(5);
        player->CheckWin();
        // The meeting starts only once the landing sequence has set m_IsFinish; the companion is
        // then expected to be active.
        StepUntil([&] { return player->m_IsFinish; }, 600);
        OtherCharactor* oc = Block()->m_OtherCharactor;
        EXPECT_TRUE(oc->gameObject->activeSelf());
        GameObject* meet = Trigger("Meet", "OtherCharactor", {1, 1, 1}, oc->transform);
        player->OnTriggerEnter(meet->GetComponent<Collider>());
        // Half a second passes between the two triggers, so the meeting is under way when the
        // proposal trigger is entered.
        Step(30);
        GameObject* propose = Trigger("Propose", "IsPropose", {1, 1, 1});
        player->OnTriggerEnter(propose->GetComponent<Collider>());
        return oc;
    }
};

TEST_F(CompanionTest, APoorRunnerIsTurnedAway) {
    OtherCharactor* oc = Meet(600);
    EXPECT_TRUE(oc->m_Touched);
    // Meet waited for this flag to become true, so finding it false shows that the encounter
    // cleared it.
    EXPECT_FALSE(player->m_IsFinish);
    Step(70);
    EXPECT_NEAR(oc->transform->eulerAngles().y, 180, 0.5f);
    EXPECT_NEAR(player->transform->eulerAngles().y, 180, 0.5f);
    EXPECT_FALSE(player->m_Animtor->GetBool("SadWalk"));
    // The heart may be null here, so the pointer is tested before it is asked whether it plays.
    EXPECT_FALSE(oc->m_Heart && oc->m_Heart->isPlaying());
}

TEST_F(CompanionTest, ADecentRunnerProposesAndIsKissed) {
    // Declared outside the block because the last check, after the turn has been verified, still
    // needs it.
    ParticleSystem* heart = nullptr;
    {
        OtherCharactor* oc = Meet(1200);
        heart = GameObject::Create("Heart", oc->transform)->AddComponent<ParticleSystem>();
        // With play on awake off, a playing heart can only come from the proposal and not from its
        // own creation.
        heart->playOnAwake = false;
        oc->m_Heart = heart;
        EXPECT_FALSE(oc->m_IsMan);
        Step(70);
        // A female companion turns to heading - 90; the runner to heading + 90.
        EXPECT_NEAR(oc->transform->eulerAngles().y, 270, 0.5f);
        EXPECT_NEAR(player->transform->eulerAngles().y, 90, 0.5f);
    }
    Step(200);
    EXPECT_TRUE(heart->isPlaying());
}

TEST_F(FinishTest, TheBillionaireTourEndsWithTheBonusBarAndSkipsTheLoveViewsWhenAsked) {
    struct Case {
        bool hideLove;
        float barAfter;  // seconds after the tour starts
    };
    // Hiding the love views brings the bar forward by 2.5 seconds, from 7.0 to 4.5.
    for (Case c : {Case{false, 7.0f}, Case{true, 4.5f}}) {
        WriteFile("sdk/remote_config.json", c.hideLove ? "{\"isHideLove\": 1}" : "{\"isHideLove\": 0}");
        ConfigureSdk(sdkOptions);
        StartRun(0);
        player->UpdateMoney(2500);
        player->ViewBillionaire();
        EXPECT_FALSE(ui->panelInGame->activeSelf());
        int frames = StepUntil([&] { return ui->powerBar->activeSelf(); }, 60 * 20);
        // StepUntil returns the frames it ran, so 420 frames are 7.0 seconds, and the tolerance
        // allows six frames either way.
        EXPECT_NEAR(frames / 60.0f, c.barAfter, 0.1f) << c.hideLove;
        EXPECT_EQ(player->cam->localPosition(), (Vector3{-0.79f, 21.48f, -17.97f}));
        StopGame();
        SetUp();
    }
}

TEST_F(FinishTest, BillionaireOptionsWinAndDressTheRunner) {
    StartRun(0);
    player->UpdateMoney(2500);
    // Fills slots 10 to 13 so that the choice of outfit can be observed: option 3 must show 11 and
    // leave 10 hidden.
    for (int i = 10; i < 14; ++i)
        player->m_ListModel[i] =
            GameObject::Create("Outfit" + std::to_string(i), player->transform)->transform();
    player->BillionaireAction(3);
    EXPECT_EQ(gm->GetStateGame(), StateGame::GameWin);
    EXPECT_TRUE(player->m_ListModel[11]->gameObject->activeSelf());
    EXPECT_FALSE(player->m_ListModel[10]->gameObject->activeSelf());
    EXPECT_EQ(audio->musicClip(), "SpaceLady");
}

TEST_F(FinishTest, OptionTwoOpensTheChooserAndAnActionWins) {
    StartRun(0);
    player->UpdateMoney(2500);
    player->BillionaireAction(2);
    // Option 2 does not win by itself; the win comes only after an action is picked in the
    // chooser.
    EXPECT_NE(gm->GetStateGame(), StateGame::GameWin);
    Step(60 * 6);
    EXPECT_TRUE(ui->chooseOt2->activeSelf());
    player->ActionChooseOpt2(1);
    Step(60 * 3);
    EXPECT_EQ(gm->GetStateGame(), StateGame::GameWin);
}

TEST_F(FinishTest, ABillionaireFinishPlaysThroughTheBarAndTheChooserToTheResults) {
    for (float stopAt : {-70.0f, 0.0f}) {  // option 1, then option 2 and a couple action
        StartRun(0);
        ui->powerBar->AddComponent<PowerBar>();
        player->UpdateMoney(2500);
        PlaceAfterLine(10);
        player->CheckWin();
        EXPECT_NE(gm->GetStateGame(), StateGame::GameWin);  // not yet for a billionaire
        StepUntil([] { return RunDriver::PendingChoice() == 1; }, 60 * 20);
        ASSERT_EQ(RunDriver::PendingChoice(), 1);
        PowerBar* bar = ui->powerBar->GetComponent<PowerBar>();
        // No frame is stepped between setting the pointer and stopping the bar, so it cannot drift
        // away from the chosen point.
        bar->currentPoint = stopAt;
        bar->isRight = true;
        RunDriver::StopBonusBar();
        // Waits for the bar's choice to clear first, so that the next wait sees the chooser and
        // not the bar.
        StepUntil([] { return RunDriver::PendingChoice() != 1; }, 120);
        if (stopAt == 0) {
            StepUntil([] { return RunDriver::PendingChoice() == 2; }, 60 * 10);
            ASSERT_EQ(RunDriver::PendingChoice(), 2);
            RunDriver::ChooseAction(5);
        }
        StepUntil([] { return RunDriver::Read().resultsShown; }, 60 * 20);
        RunState s = RunDriver::Read();
        EXPECT_TRUE(s.won);
        EXPECT_EQ(s.statusIndex, 4);
        EXPECT_EQ(s.finishCube, 2);
        EXPECT_EQ(s.statusName, "亿万富翁");
        StopGame();
        SetUp();
    }
}

}  // namespace
