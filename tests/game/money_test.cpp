/*
 * Checks how money, the stack of banknotes and the status shown to the player change together. The
 * table test calls the status function directly; the others run a character along a straight road
 * through items, or call the player's money methods themselves. Money and notes are two separate
 * amounts: ten units buy one note when money is added, but several losses take a different number
 * of notes than that rate gives. Frame counts rely on 60 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/PlayerPrefsUtil.h"
#include "game/player/StatusTable.h"
#include "tests/game/GameFixture.h"

namespace {

using namespace gamefix;

TEST(StatusTableTest, ThresholdsAndBarFills) {
    struct Case {
        int money, status;
        float fill;
    };
    // Each pair of values sits on both sides of a threshold. The fill is the share of the current
    // band already earned: 1578 lies in the band from 1052 to 1579, so it is (1578 - 1052) / (1579
    // - 1052) = 526 / 527. The top band starts at 2000, is full at 3000 and stays at 1 beyond
    // that.
    for (Case c :
         {Case{0, 0, 0}, Case{525, 0, 525 / 526.0f}, Case{526, 1, 0}, Case{1051, 1, 525 / 526.0f},
          Case{1052, 2, 0}, Case{1578, 2, 526 / 527.0f}, Case{1579, 3, 0}, Case{1999, 3, 420 / 421.0f},
          Case{2000, 4, 0}, Case{2500, 4, 0.5f}, Case{3000, 4, 1}, Case{9000, 4, 1}}) {
        StatusRow row = EvaluateStatus(c.money);
        EXPECT_EQ(row.status, c.status) << c.money;
        EXPECT_NEAR(row.fill, c.fill, 1e-6f) << c.money;
    }
    EXPECT_STREQ(EvaluateStatus(2200).changeSound, "ChangeBillionare");
    EXPECT_FLOAT_EQ(EvaluateStatus(1300).animSpeed, 1.25f);
    EXPECT_EQ(PlayerStatusName(PlayerStatus::土豪), "土豪");
}

// Supplies a long straight road with chosen items and a way to run past a given point.
class MoneyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Gives the maps an object whose tag has no effect on the runner, for the test that
        // touches one.
        TemplateRegistry::Global().Register("Weird", [] { return Trigger("Weird", "Obstacle", {8, 3, 1}); });
    }
    void StartRun(std::vector<std::string> extra, int notes) {
        WriteStraightLevel(1, 300, extra);
        StartScene();
        // The bonus is paid before the first press, so the run begins with exactly this many
        // notes. Releasing straight away leaves the character running on the ground, where flying
        // would spend some of them.
        if (notes > 0) player->AddMoneyBonus(notes * 10);
        Hold();
        Release();
    }
    // Runs until the runner is past z (and the notes it gained are on the stack).
    void RunPast(float z, int settleFrames = 60) {
        // A dead runner never reaches z, so the wait also ends on GameOver. The limit of 3600
        // frames, one minute, keeps a stuck runner from hanging the test.
        StepUntil(
            [&] { return player->transform->position().z > z || gm->GetStateGame() == StateGame::GameOver; },
            60 * 60);
        Settle(settleFrames);
    }
};

TEST_F(MoneyTest, TheStatusFollowsTheMoneyBothWays) {
    WriteStraightLevel(1, 60);
    StartScene();
    EXPECT_EQ(player->m_TextStatus->text, "拾荒者");
    // 526 is the first amount of the second band, so the status changes while its bar is still
    // empty.
    player->UpdateMoney(526);
    EXPECT_EQ(player->m_PlayerStatus, PlayerStatus::贫民);
    EXPECT_EQ(player->m_currentStatus, 1);
    EXPECT_EQ(player->m_TextStatus->text, "贫民");
    EXPECT_EQ(player->m_BarStatus->color, (Color{1, 0.4231318f, 0, 1}));
    EXPECT_FLOAT_EQ(player->m_BarStatus->fillAmount(), 0);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "ChangePoor"), 1u);
    EXPECT_TRUE(player->m_ListModel[1]->gameObject->activeSelf());
    // The old model has to be switched off when the new one appears, or two bodies would be drawn
    // at once.
    EXPECT_FALSE(player->m_ListModel[0]->gameObject->activeSelf());
    EXPECT_EQ(player->m_Animtor->runtimeAnimatorController->name.empty(), false);
    EXPECT_FLOAT_EQ(player->m_Animtor->GetFloat("AnimSpeed"), 1.15f);

    player->UpdateMoney(2000);  // 2526: billionaire, half a bar
    EXPECT_EQ(player->m_currentStatus, 4);
    // The bar shows (2526 - 2000) / 1000 = 0.526.
    EXPECT_FLOAT_EQ(player->m_BarStatus->fillAmount(), 0.526f);
    player->UpdateMoney(-5000);  // never below 0
    EXPECT_EQ(player->m_MoneyEarn, 0);
    EXPECT_EQ(player->m_currentStatus, 0);
    EXPECT_EQ(player->GetStatus(), "拾荒者");
}

TEST_F(MoneyTest, ItemsAddMoneyAndNotesOrTakeThem) {
    struct Case {
        const char* item;
        int notes;
        int expectNotes, expectMoney;
        bool dies;
    };
    // Money45 gives only four notes, as 45 / 10 is rounded down. Bad50 takes 50 money but four
    // notes, so ten notes become six. With three notes both amounts stop at 0 and the runner
    // lives; only a hit with nothing left is deadly.
    for (Case c :
         {Case{"Money45", 0, 4, 45, false}, Case{"Money50", 3, 8, 80, false}, Case{"Bad50", 10, 6, 50, false},
          Case{"Bad50", 3, 0, 0, false}, Case{"Bad50", 0, 0, 0, true}}) {
        StartRun({Obj(c.item, {0, 1, 10})}, c.notes);
        RunPast(12);
        EXPECT_EQ(Notes(), c.expectNotes) << c.item << " with " << c.notes;
        EXPECT_EQ(player->m_MoneyEarn, c.expectMoney) << c.item << " with " << c.notes;
        EXPECT_EQ(gm->GetStateGame() == StateGame::GameOver, c.dies) << c.item << " with " << c.notes;
        EXPECT_EQ(BoardPool().CountActive(c.item), 0);  // picked up
        // Money, notes and the road carry over from one case to the next, so each case gets a new
        // game. SetUp also registers the extra template again.
        StopGame();
        SetUp();
    }
}

TEST_F(MoneyTest, NotesAreLaidInRowsOfFive) {
    WriteStraightLevel(1, 60);
    StartScene();
    player->AddMoneyBonus(120);
    ASSERT_EQ(Notes(), 12);
    EXPECT_EQ(player->m_MoneyEarn, 120);
    for (int n = 0; n < 12; ++n) {
        Vector3 p = player->m_ListMoney[n]->localPosition();
        // The row is n / 5 and the place in it n % 5. Note 7 is in row 1 at place 2, so its x is
        // about -0.25 and its z lies between -0.61 and -0.55. The tolerances leave room for a
        // small random shift.
        EXPECT_NEAR(p.x, (n / 5) * -0.06f - 0.19f, 0.0301f) << n;
        EXPECT_NEAR(p.y, 0, 0.0301f) << n;
        EXPECT_GE(p.z, -1.01f + (n % 5) * 0.2f - 1e-5f) << n;
        EXPECT_LE(p.z, -0.95f + (n % 5) * 0.2f + 1e-5f) << n;
        EXPECT_EQ(player->m_ListMoney[n]->parent(), player->m_BoxMoney);
    }
}

TEST_F(MoneyTest, TheFirstCashMachineOfANewInstallationIsACoinTossAndTheSecondAlwaysTakes) {
    StartRun({Obj("ATM", {0, 0, 10}), Obj("ATM", {0, 0, 30})}, 30);
    RunPast(12);
    EXPECT_EQ(PlayerPrefsUtil::CountJackPot(), 1);
    int afterFirst = player->m_MoneyEarn;
    // The machine either takes 200, leaving 100, or pays at least 500, leaving 800 or more, so
    // this one amount tells the two outcomes apart.
    bool took = afterFirst == 100;
    if (!took) {
        EXPECT_GE(afterFirst, 300 + 500);
        EXPECT_LE(afterFirst, 300 + 690);
        EXPECT_EQ(Notes(), 30 + (afterFirst - 300) / 10);
    } else {
        // A machine that takes removes 19 notes, not 20: 30 - 19 = 11.
        EXPECT_EQ(Notes(), 11);
    }
    int notes = Notes();
    RunPast(32);
    EXPECT_EQ(PlayerPrefsUtil::CountJackPot(), 2);
    // If the first machine took as well, only 100 is left and 11 notes, so both amounts stop at 0
    // instead of going negative.
    EXPECT_EQ(player->m_MoneyEarn, std::max(0, afterFirst - 200));
    EXPECT_EQ(Notes(), std::max(0, notes - 19));
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "RemoveMoney"), took ? 2u : 1u);
}

TEST_F(MoneyTest, ACashMachineStopsTheRunnerForASecondAndIsRemoved) {
    // Pretends that one machine has been used already, which rules out the coin toss and makes
    // this one take.
    PlayerPrefsUtil::SetCountJackPot(1);
    StartRun({Obj("ATM", {0, 0, 10})}, 30);
    StepUntil([&] { return player->m_IsSlide; }, 600);
    ASSERT_TRUE(player->m_IsSlide);
    EXPECT_FALSE(player->m_IsRun);
    EXPECT_TRUE(player->m_Animtor->GetBool("Angry"));
    Step(10);
    float z = player->transform->position().z;
    // The runner stands half a unit in front of the machine. Forty frames later it must still be
    // there, since 50 frames are less than the one second of the stop.
    EXPECT_NEAR(z, 10 - 0.5f, 0.05f);
    Step(40);
    EXPECT_NEAR(player->transform->position().z, z, 1e-3f);
    StepUntil([&] { return player->m_IsRun; }, 120);
    EXPECT_EQ(BoardPool().CountActive("ATM"), 0);
    EXPECT_FALSE(player->m_Animtor->GetBool("Angry"));
}

TEST_F(MoneyTest, ATemptationTakes200AndNineteenNotes) {
    StartRun({Obj("HotBG", {0, 0, 10})}, 25);
    RunPast(12);
    // 250 - 200 leaves 50 money, and 25 - 19 leaves six notes.
    EXPECT_EQ(player->m_MoneyEarn, 50);
    EXPECT_EQ(Notes(), 6);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "GirlSmile"), 1u);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "huhMale"), 1u);
}

TEST_F(MoneyTest, WhileBoostedHarmfulThingsExplodeButADeadZoneStillKills) {
    StartRun({Obj("XnSpeed", {0, 0, 5}), Obj("Bad50", {0, 1, 12}), Obj("ATM", {0, 0, 18}),
              Obj("HotBG", {0, 0, 24}), Obj("Box", {0, 0, 30}), Obj("Dead", {0, 0, 40})},
             10);
    StepUntil([&] { return player->m_IsNotDead; }, 600);
    EXPECT_FLOAT_EQ(player->m_SpeedMovement, 15);
    EXPECT_TRUE(player->m_FxXnSpeed->activeSelf());
    // No settling time is allowed here. At speed 15 another 60 frames would carry the runner into
    // the dead zone at z = 40.
    RunPast(32, 0);
    EXPECT_TRUE(player->m_IsNotDead);
    EXPECT_EQ(player->m_MoneyEarn, 100);
    EXPECT_EQ(Notes(), 10);
    // One explosion each for Bad50, the ATM, HotBG and the box, and none of them costs money or
    // notes.
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "Explosion"), 4u);
    EXPECT_EQ(BoardPool().CountActive("Box"), 0);
    // The dead zone is 35 units past the pickup, about 2.3 seconds at speed 15, so the runner dies
    // while the boost of 2.5 seconds is still on.
    StepUntil([&] { return gm->GetStateGame() == StateGame::GameOver; }, 600);
    EXPECT_EQ(gm->GetStateGame(), StateGame::GameOver);
}

TEST_F(MoneyTest, TheBoostEndsAfterTwoAndAHalfSeconds) {
    StartRun({Obj("XnSpeed", {0, 0, 5})}, 0);
    StepUntil([&] { return player->m_IsNotDead; }, 600);
    // The boost lasts 150 frames: it must hold at 145 and be over at 155.
    Step(145);
    EXPECT_TRUE(player->m_IsNotDead);
    Step(10);
    EXPECT_FALSE(player->m_IsNotDead);
    EXPECT_FLOAT_EQ(player->m_SpeedMovement, 5);
    EXPECT_FALSE(player->m_FxXnSpeed->activeSelf());
}

TEST_F(MoneyTest, ASecondBoostDuringTheFirstDoesNotExtendIt) {
    StartRun({}, 0);
    player->PickXnSpeed(2.5f);
    Step(72);  // 1.2 s
    player->PickXnSpeed(2.5f);
    Step(75);  // 2.45 s after the first
    EXPECT_TRUE(player->m_IsNotDead);
    // 72 + 75 + 6 = 153 frames, just past the first pickup's 150. The second would have lasted
    // until frame 222, which the wait of 90 frames below passes.
    Step(6);  // the first pickup's 2.5 s end the boost
    EXPECT_FALSE(player->m_IsNotDead);
    EXPECT_FLOAT_EQ(player->m_SpeedMovement, 5);
    EXPECT_FALSE(player->m_FxXnSpeed->activeSelf());
    Step(90);  // past the second's end: nothing comes back
    EXPECT_FALSE(player->m_IsNotDead);
    // One picked after the boost ended has its own 2.5 s.
    player->PickXnSpeed(2.5f);
    Step(147);
    EXPECT_TRUE(player->m_IsNotDead);
    Step(6);
    EXPECT_FALSE(player->m_IsNotDead);
}

TEST_F(MoneyTest, ClothesPutOnTheirLookAndUnknownTagsDoNothing) {
    StartRun({Obj("Clothes3", {0, 1, 8}), Obj("Weird", {0, 0, 14})}, 5);
    RunPast(16);
    // Clothes change the look only. With 50 money the runner belongs to status 0, yet it wears
    // model 3 and its money stays as it was.
    EXPECT_EQ(player->m_currentStatus, 3);
    EXPECT_TRUE(player->m_ListModel[3]->gameObject->activeSelf());
    EXPECT_EQ(player->m_MoneyEarn, 50);
    EXPECT_EQ(Notes(), 5);
    EXPECT_EQ(gm->GetStateGame(), StateGame::InGame);
}

TEST_F(MoneyTest, ChooseHoboAndTheBonusAndTheBuildingJump) {
    WriteStraightLevel(1, 60);
    StartScene();
    player->ChooseHobo();  // nothing to give up
    EXPECT_EQ(player->m_MoneyEarn, 0);
    player->AddMoneyBonus(1000);
    EXPECT_EQ(Notes(), 100);
    EXPECT_EQ(player->m_MoneyEarn, 1000);
    player->AddMoneyBonus(5);  // below 10: money only
    EXPECT_EQ(Notes(), 100);
    EXPECT_EQ(player->m_MoneyEarn, 1005);

    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({5, 0, 5});
    // Remembered beforehand, because the call below takes this note off the end of the list and it
    // could not be found there afterwards.
    Transform* top = player->m_ListMoney.back();
    player->GenMoneyOnBuilding(target->transform());
    EXPECT_EQ(Notes(), 99);
    EXPECT_TRUE(player->CheckCountMoney());
    Step(60);
    // The note is switched off once its jump to the building is over.
    EXPECT_FALSE(top->gameObject->activeSelf());

    player->ChooseHobo();  // takes back a Decent start's bonus, and no more than there is
    EXPECT_EQ(Notes(), 0);
    EXPECT_EQ(player->m_MoneyEarn, 0);
    EXPECT_FALSE(player->CheckCountMoney());
}

}  // namespace
